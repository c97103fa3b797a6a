// The state of the mouse driver: position, buttons, ranges, shape and visibility.
#pragma once

#include <array>
#include <cstdint>

struct PointerShape {
    int hotX = 8, hotY = 7;
    std::array<std::uint16_t, 16> screenMask{};  // all ones: the shape is drawn over the screen
    std::array<std::uint16_t, 16> cursorMask{};  // bit 15 is the leftmost pixel of a row
};

struct PointerDriver {
    bool present = true;
    int x = 320, y = 200;
    int buttons = 0;                 // bit 0 left, bit 1 right, bit 2 middle
    int xMin = 0, xMax = 639, yMin = 0, yMax = 479;
    int showCount = -1;              // the pointer is visible while this is 0
    int speedThreshold = 64;
    PointerShape shape;
    long placements = 0;             // counts the program's own moves of the pointer
};

enum PointerAxis : int { AxisHorizontal = 0, AxisVertical = 1 };
enum Button : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
