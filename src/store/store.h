// The entity store: line records, text strokes and circles in parallel arrays indexed from 1;
// the current attributes; erase and unerase; layers, colours and line types.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Program;

inline constexpr int InitialLineCapacity = 12000;
inline constexpr int InitialTextCapacity = 1000;
inline constexpr int CircleSlots = 300;   // rows 1..299 can hold circles
inline constexpr int StoreStep = 250;     // slots moved between the line and text stores at a time
inline constexpr int ExpandedTextPages = 35;  // free 16 KB pages needed to keep the text there

// Line records: slots 1..LineCount; block definitions sit at the top end (BlockSlots of them).
struct LineStore {
    int LineCount = 0;
    int LineCapacity = InitialLineCapacity;
    int BlockSlots = 0;
    int BlocksLoaded = 0;
    // Set while a window operation has the text strokes in the line arrays: removals and
    // appends then leave Pen alone and an append grows the text store.
    bool TextExchanged = false;
    std::vector<float> X1, Y1, X2, Y2, Pen, Layer;   // capacity + 1 slots each
};

// Text strokes: slots 1..TextCount. In expanded-memory mode the strokes live in expanded
// memory and the arrays here hold one slot.
struct TextStore {
    int TextCount = 0;
    int TextCapacity = InitialTextCapacity;
    bool ExpandedText = false;
    int handles[5] = {0, 0, 0, 0, 0};       // expanded-memory copies of X1, Y1, X2, Y2, Layer
    int lineHandles[6] = {0, 0, 0, 0, 0, 0}; // the line arrays while the strokes are swapped in
    bool swappedIn = false;
    std::vector<float> X1, Y1, X2, Y2, Layer;
};

// Circles: rows 1..CircleCount of centre, radius and a 16-bit layer.
struct CircleTable {
    int CircleCount = 0;
    std::vector<float> CentreX, CentreY, Radius;
    std::vector<std::int16_t> Layer;
};

// The attributes given to new records.
struct Attributes {
    int CurrentColour = 15;
    int CurrentLineType = 0;   // 0 solid, 204 dashed
    int CurrentLayer = 1;
};

// Sizes every array for the initial capacities, Layer 1 in every slot.
void CreateStores(Program& p);
// The pen of a new line: colour + line type / 1000.
float MakePen(int colour, int lineType);
// Colour and line type of a pen (each rounded to nearest, halves to even).
void DecodePen(float pen, int& colour, int& lineType);
// Appends a line record; false (nothing stored) when the store is full and cannot grow, or
// when a value of the record does not fit the drawing (FitsDrawing).
bool AddLine(Program& p, float x1, float y1, float x2, float y2, float pen, float layer);
// Appends a text stroke; when the store is full shows "Out of memory for text" and returns
// false. A stroke whose values do not fit the drawing is refused without a word.
bool AddTextStroke(Program& p, float x1, float y1, float x2, float y2, float layer);
// Appends a circle; false when the table holds 299 or a value does not fit the drawing.
bool AddCircle(Program& p, float cx, float cy, float radius, float layer);
// Moves 250 slots from the text store to the line store and claims the first new slot.
bool GrowLineStore(Program& p);
// Moves 250 slots from the line store to the text store.
bool GrowTextStore(Program& p);
// Removes a record by exchange with the last one; the removed record lands past the count.
void RemoveLine(Program& p, int i);
void RemoveTextStroke(Program& p, int i);
// Drops the last line (it stays in the slot past the count).
void EraseLast(Program& p);
// Takes the line past the count back; false when there is none to take.
bool Unerase(Program& p);
// Empties every store, restores the initial capacities, solid line type, view 1 / 0 / 0.
void ResetStore(Program& p);
// Expanded-memory mode only: brings the text strokes into the line arrays and back.
void SwapTextIn(Program& p);
void SwapTextOut(Program& p);
// Draws line i through the view in the given colour and pattern and the current write mode.
void DrawStoredLine(Program& p, int i, int colour, int pattern);
// "lines " p "% Text" q "%".
std::string UsageText(const Program& p);
// The first kept value that breaks the rule of FitsDrawing (or, for the view, of ViewFits),
// named like "line 3 X1" or "view": the stores' records, the view and the settings the
// drawing is made with; empty when every one fits. The fuzz targets and the tests check it
// after every run.
std::string FirstUnfitValue(Program& p);
// Decides on expanded memory at start-up and moves the text store there when used.
void DetectExpandedMemory(Program& p);
// Releases the expanded-memory pages of the text store (QU before the program ends).
void ReleaseExpandedText(Program& p);
// Expanded-memory mode: releases the text store and saves a fresh empty one (ResetStore).
void ResetExpandedText(Program& p);
// The text pass of a window operation: puts the strokes where the line records were, with
// the counts and capacities exchanged, so the line code works on them; EndTextPass undoes it.
void BeginTextPass(Program& p);
void EndTextPass(Program& p);
