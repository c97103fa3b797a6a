// The mouse driver: position, buttons, ranges that clamp, the pointer shape and its visibility.
#pragma once

#include <array>
#include <cstdint>

struct Platform;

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

// Detects and resets the driver: pointer hidden, centred, full ranges. Returns whether one answers.
bool ResetPointer(Platform& sys);
// Position in screen pixels and the button bits.
void ReadPointer(Platform& sys, int& x, int& y, int& buttons);
void ShowPointer(Platform& sys);
void HidePointer(Platform& sys);
// Places the pointer (clamped to the ranges).
void MovePointer(Platform& sys, int x, int y);
// 64 bytes: 16 screen-mask words then 16 cursor-mask words, each low byte first.
void SetPointerShape(Platform& sys, int hotX, int hotY, const std::array<std::uint8_t, 64>& shape);
// Confines the pointer horizontally (axis 0) or vertically (axis 1).
void SetPointerRange(Platform& sys, int axis, int min, int max);
// The double-speed threshold; accepted and kept.
void SetPointerSpeedThreshold(Platform& sys, int threshold);
