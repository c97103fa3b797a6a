// Reading DXF files written by other drafting programs (ASCII form, release 12 and later)
// into plain geometry in this program's drawing units, y downwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Everything the reader found, in file order within each kind. Colours are screen colours
// (1..15), dashed means the pattern of the dashed line type, layer is this program's layer
// number and negative for a layer that was off or frozen (a hidden record).
struct DxfSegment {
    float x1, y1, x2, y2;
    int colour;
    bool dashed;
    int layer;
};
struct DxfRound {
    float cx, cy, radius;
    int layer;
};
// An arc from startAngle counter-clockwise (as the user sees it) by sweep degrees.
struct DxfArc {
    float cx, cy, radius;
    float startAngle, sweep;
    int colour;
    bool dashed;
    int layer;
};
// One line of text at its insertion point (the left end of the baseline).
struct DxfText {
    float x, y, height, angle;
    std::string text;
    int layer;
};

enum class DxfStatus {
    Read,       // the file was read to its end
    Binary,     // the binary form, which this reader does not take
    Damaged,    // a group code that is no number, a value missing, or no end of file
};

struct DxfContent {
    DxfStatus status = DxfStatus::Read;
    std::vector<DxfSegment> segments;
    std::vector<DxfRound> circles;
    std::vector<DxfArc> arcs;
    std::vector<DxfText> texts;
};

// Reads the whole file. Lines, circles, arcs, light-weight and old-style polylines (bulges
// become arcs), TEXT and MTEXT, and INSERTs of blocks (their contents placed by the insert's
// point, scale and rotation) are taken; everything else is skipped. Layer names of the
// form "N" and "N-HIDDEN" (1 <= N <= 99) keep their numbers; other names take the next free
// numbers up to 99, and later ones share layer 99. Values that are not finite or lie beyond
// the drawing's limit (FitsDrawing) are skipped with their entity. A file that is not read
// to its end gives no geometry at all.
DxfContent ReadDxfText(std::string_view text);
// The screen colour nearest to a DXF colour index (1..255), never black.
int ScreenColourOfIndex(int index);
