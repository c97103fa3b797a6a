// The state of picking: where the previous pick was.
#pragma once

struct PickState {
    int lastX = 0, lastY = 0;  // pointer position of the previous pick, reused by an exclusion pick
};
