// The spatial index: which line records and strokes may show in a rectangle of the drawing.
// It selects and never reorders: the records come back in store order.
#pragma once

#include <vector>

#include "store/spatial_index_state.h"

// A rectangle in drawing units, lo <= hi on both axes.
struct DrawingRect {
    float xlo, ylo, xhi, yhi;
};

// The records 1..count whose bounds meet the rectangle, in ascending order, into found (the
// pointers are to record 1: a store's arrays from slot 1, or an expanded-memory copy); the grid is made again first when the records
// differ from those it was made from. False, with found left alone, when the rectangle
// holds the bounds of all records, or of all those the grid was made from (every record is
// a candidate: the caller scans them all).
// handles: the expanded-memory handles of x1, y1, x2 and y2 when the records are read there
// (the comparison is then of the handles alone), or null.
bool RecordsMeeting(RecordGrid& grid, const float* x1, const float* y1, const float* x2, const float* y2, int count,
                    const DrawingRect& rect, std::vector<int>& found, const int* handles = nullptr);
