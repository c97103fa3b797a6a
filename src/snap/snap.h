// Picking lines and snapping points to existing geometry.
#pragma once

struct Program;

struct PickState {
    int lastX = 0, lastY = 0;  // pointer position of the previous pick, reused by an exclusion pick
};
