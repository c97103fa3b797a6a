// The state of the entity store: lines, text strokes, circles and the current attributes.
#pragma once

#include <cstdint>
#include <vector>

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
