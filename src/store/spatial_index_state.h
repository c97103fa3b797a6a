// The state of the spatial index over the line and stroke stores: a uniform grid of record
// bounds in drawing units per store, made lazily from a copy of the records it was made
// from, so that any change of the stores, by whatever path, is seen before it is used.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit_state.h"

// One store's grid. Records are numbered as in the store (1..count).
struct RecordGrid {
    bool built = false;
    int count = 0;
    std::vector<float> x1, y1, x2, y2;  // the records the grid was made from (0-based)
    // The expanded-memory handles the records were read from (0: the store's own arrays).
    // A handle's floats never change and its number is never given out again, so the same
    // handles hold the same records.
    int handles[4] = {0, 0, 0, 0};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the bounds of them all
    float cellWidth = 1, cellHeight = 1;
    int columns = 0, rows = 0;
    std::vector<int> cellStart;         // records of cell c: entries[cellStart[c] .. cellStart[c + 1])
    std::vector<int> entries;
    std::vector<std::uint64_t> chosen;  // one bit a record: the records a query found
};

struct SpatialIndex {
    RecordGrid lines, strokes;
    // Every redraw visits every record and swaps the strokes in from expanded memory, as
    // without the index (tests and benchmarks compare the two).
    bool plainScan = false;
    std::vector<int> found;  // the last query's records, kept to save an allocation a redraw
    std::vector<LineCall> calls;  // the last redraw's lines and strokes mapped to pixels, kept likewise
};
