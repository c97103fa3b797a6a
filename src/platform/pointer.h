// The mouse driver: position, buttons, ranges that clamp, the pointer shape and its visibility.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/pointer_state.h"

struct Platform;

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
// The 64-byte pointer shape of a shape file among the data files: all-ones screen mask, then
// the cursor mask words of its 16 lines ("1" a set bit, the last character bit 0), low byte
// first. A missing or short file gives a plain crosshair.
std::array<std::uint8_t, 64> LoadPointerShape(Platform& sys, const std::string& name);
// Confines the pointer horizontally (axis 0) or vertically (axis 1).
void SetPointerRange(Platform& sys, int axis, int min, int max);
// The double-speed threshold; accepted and kept.
void SetPointerSpeedThreshold(Platform& sys, int threshold);

// The pointer hidden for the life of the object and shown again on every way out.
class HiddenPointer {
public:
    explicit HiddenPointer(Platform& sys) : sys_(sys) { HidePointer(sys_); }
    ~HiddenPointer() { ShowPointer(sys_); }
    HiddenPointer(const HiddenPointer&) = delete;
    HiddenPointer& operator=(const HiddenPointer&) = delete;

private:
    Platform& sys_;
};
