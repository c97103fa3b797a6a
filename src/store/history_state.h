// The state of the undo history: the stores as last recorded, and the steps between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "blocks/blocks_state.h"
#include "store/store_state.h"

inline constexpr std::size_t HistoryStepLimit = 100;              // the oldest step goes first
inline constexpr std::size_t HistoryByteLimit = 16u * 1024 * 1024; // for the steps together

// The changed slots of one array: the sizes before and after, and each changed slot with its
// value before and after (slots past the shorter size hold the one value they have).
template <typename T>
struct ArrayChange {
    int oldSize = 0, newSize = 0;
    std::vector<int> slot;
    std::vector<T> before, after;
    bool Empty() const { return oldSize == newSize && slot.empty(); }
};

// The counts, capacities, attributes and directory that go with the arrays.
struct StoreScalars {
    int LineCount = 0, LineCapacity = 0, BlockSlots = 0, BlocksLoaded = 0;
    int TextCount = 0, TextCapacity = 0, CircleCount = 0;
    Attributes current;
    float BlockAngle = 0.0f;
    std::vector<Block> blocks;
};

// What one command changed in the stores.
struct HistoryStep {
    long id = 0;  // the state after the step
    bool segment = false;  // a stored segment of a line chain
    ArrayChange<float> lines[6];    // X1, Y1, X2, Y2, Pen, Layer
    ArrayChange<float> strokes[5];  // X1, Y1, X2, Y2, Layer
    ArrayChange<float> circles[3];  // CentreX, CentreY, Radius
    ArrayChange<std::int16_t> circleLayer;
    bool scalarsChanged = false;
    StoreScalars scalarsBefore, scalarsAfter;
    std::size_t bytes = 0;
};

// The copy of the stores as they were at the last record point.
struct StoreCopy {
    std::vector<float> lines[6];
    std::vector<float> strokes[5];
    std::vector<float> circles[3];
    std::vector<std::int16_t> circleLayer;
    StoreScalars scalars;
};

struct History {
    bool started = false;
    StoreCopy last;
    std::deque<HistoryStep> steps;  // oldest first
    std::size_t applied = 0;        // steps[0 .. applied) are done; the rest can be redone
    std::size_t bytes = 0;          // of all steps
    long nextId = 0;
    long baseId = 0;                // the state before steps[0]
    long savedId = 0;               // the state last saved or loaded (-1: no longer reachable)
};
