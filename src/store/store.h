// The entity store: line records, text strokes and circles in parallel arrays indexed from 1;
// the current attributes; erase and unerase; layers, colours and line types.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/store_state.h"

struct Program;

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
// The first broken rule of the stores' shape (a count outside its capacity, an array shorter
// than its capacity, more than 299 circles, strokes left in the line arrays), then
// FirstUnfitValue; empty when all hold. The block directory has its own check
// (BlockStoreFault in blocks/blocks.h).
std::string FirstBrokenInvariant(Program& p);
// Decides on expanded memory at start-up and moves the text store there when used.
void DetectExpandedMemory(Program& p);
// Releases the expanded-memory pages of the text store (QU before the program ends).
void ReleaseExpandedText(Program& p);
// Expanded-memory mode: releases the text store and saves a fresh empty one (ResetStore).
void ResetExpandedText(Program& p);
// The text pass of a window operation: puts the strokes where the line records were, with
// the counts and capacities exchanged, so the line code works on them; EndTextPass undoes it.
// Prefer the TextPass scope below.
void BeginTextPass(Program& p);
void EndTextPass(Program& p);

// The text strokes where code can read and write them, for the life of the object. Only the
// store knows where they are: the text store's own arrays; in expanded-memory mode the line
// arrays, the strokes swapped in on construction and out again on every way out (unless
// they were in already); during a text pass the line arrays, where the pass put them.
// count is the number of strokes (slots 1..count).
class CurrentStrokes {
public:
    explicit CurrentStrokes(Program& p);
    ~CurrentStrokes();
    CurrentStrokes(const CurrentStrokes&) = delete;
    CurrentStrokes& operator=(const CurrentStrokes&) = delete;

private:
    Program& p_;
    bool swaps_;

public:
    std::vector<float>& X1;
    std::vector<float>& Y1;
    std::vector<float>& X2;
    std::vector<float>& Y2;
    std::vector<float>& Layer;
    int& count;
};

// A text pass for the life of the object (BeginTextPass, and EndTextPass on every way out).
class TextPass {
public:
    explicit TextPass(Program& p);
    ~TextPass();
    TextPass(const TextPass&) = delete;
    TextPass& operator=(const TextPass&) = delete;

private:
    Program& p_;
};
