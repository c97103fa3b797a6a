// The state of the graphics kit: write modes, the viewport, text style and saved blocks.
#pragma once

#include <cstdint>
#include <vector>

enum WriteMode : int { WriteReplace = 0, WriteXor = 2 };

struct Viewport {
    int x1 = 0, y1 = 0, x2 = 639, y2 = 479;
};

struct KitState {
    Viewport viewport;
    int writeMode = WriteReplace;
    int xmag = 1, ymag = 1;
    int background = 0;     // colour of the cells of opaque text; set by ClearArea
    int videoMode = 3;      // 3 text screen, 18 graphics
};

// One line of a list the kit draws in one call: end points relative to the viewport, in
// the 16 bits the kit holds every coordinate to, the colour and the pattern as DrawLine's.
struct LineCall {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0, pattern = 0;
};

// One saved screen rectangle (the caller's block buffer of 4623 words holds one at a time).
struct BlockBuffer {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};
