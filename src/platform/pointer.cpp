// The mouse driver: it keeps the pointer inside its ranges, takes the user's moves from
// the host and remembers the shape the window host draws.
#include "platform/pointer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/dir.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {

void ClampToRanges(PointerDriver& d)
{
    d.x = std::clamp(d.x, d.xMin, d.xMax);
    d.y = std::clamp(d.y, d.yMin, d.yMax);
}

} // namespace

bool ResetPointer(Platform& sys)
{
    PointerDriver& d = sys.pointer;
    if (!d.present) {
        return false;
    }
    d.x = 320;
    d.y = 200;
    d.buttons = 0;
    d.xMin = 0;
    d.xMax = ScreenWidth - 1;
    d.yMin = 0;
    d.yMax = ScreenHeight - 1;
    d.showCount = -1;
    return true;
}

// Polls the host first; a new position from the user is clamped by the ranges, as a driver
// clamps the mouse's own travel. Without a driver the answer is all zeros.
void ReadPointer(Platform& sys, int& x, int& y, int& buttons)
{
    sys.host.Poll(sys, InputRead::Pointer);
    HostInput& in = sys.host.input;
    PointerDriver& d = sys.pointer;
    if (!d.present) {
        in.moved = false;
        x = y = buttons = 0;
        return;
    }
    if (in.moved) {
        d.x = in.moveX;
        d.y = in.moveY;
        ClampToRanges(d);
        in.moved = false;
    }
    d.buttons = in.buttons;
    x = d.x;
    y = d.y;
    buttons = d.buttons;
}

// The driver's visibility counter: each Hide needs a Show to undo it, and Show stops at 0.
void ShowPointer(Platform& sys)
{
    PointerDriver& d = sys.pointer;
    if (d.present && d.showCount < 0) {
        ++d.showCount;
    }
}

void HidePointer(Platform& sys)
{
    PointerDriver& d = sys.pointer;
    if (d.present) {
        --d.showCount;
    }
}

void MovePointer(Platform& sys, int x, int y)
{
    TraceCall(sys.trace, "MovePointer", {x, y});
    PointerDriver& d = sys.pointer;
    if (!d.present) {
        return;
    }
    d.x = x;
    d.y = y;
    ClampToRanges(d);
    ++d.placements;
}

void SetPointerShape(Platform& sys, int hotX, int hotY, const std::array<std::uint8_t, 64>& shape)
{
    if (sys.trace.On()) {
        std::string line = "SetPointerShape " + std::to_string(hotX) + " " + std::to_string(hotY) + " ";
        for (std::uint8_t byte : shape) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", byte);
            line += hex;
        }
        TraceLine(sys.trace, line);
    }
    PointerDriver& d = sys.pointer;
    if (!d.present) {
        return;
    }
    d.shape.hotX = hotX;
    d.shape.hotY = hotY;
    for (int k = 0; k < 32; ++k) {
        std::uint16_t word = static_cast<std::uint16_t>(shape[2 * k] | (shape[2 * k + 1] << 8));
        if (k < 16) {
            d.shape.screenMask[k] = word;
        } else {
            d.shape.cursorMask[k - 16] = word;
        }
    }
}

// A driver takes the two limits in either order; the pointer is pulled inside at once.
void SetPointerRange(Platform& sys, int axis, int min, int max)
{
    TraceCall(sys.trace, "SetPointerRange", {axis, min, max});
    PointerDriver& d = sys.pointer;
    if (!d.present) {
        return;
    }
    if (min > max) {
        std::swap(min, max);
    }
    if (axis == AxisHorizontal) {
        d.xMin = min;
        d.xMax = max;
    } else {
        d.yMin = min;
        d.yMax = max;
    }
    ClampToRanges(d);
}

void SetPointerSpeedThreshold(Platform& sys, int threshold)
{
    TraceCall(sys.trace, "SetPointerSpeedThreshold", {threshold});
    if (sys.pointer.present) {
        sys.pointer.speedThreshold = threshold;
    }
}

namespace {

// A plain crosshair around the hot spot (8, 7), used when "cross.mse" is missing.
const std::array<std::uint16_t, 16> PlainCrosshair = {
    0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0000, 0xFE3F,
    0x0000, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0000,
};

// The cursor-mask word of one line: "1" a set bit, the last character bit 0.
std::uint16_t ShapeWord(const std::string& line)
{
    std::uint16_t word = 0;
    for (size_t j = 0; j < line.size() && j < 16; ++j) {
        if (line[line.size() - 1 - j] == '1') {
            word = static_cast<std::uint16_t>(word | (1u << j));
        }
    }
    return word;
}

}  // namespace

// A file of fewer than 16 lines gives the plain crosshair, as a missing one does: half a
// shape would leave the hot spot without a mark.
std::array<std::uint8_t, 64> LoadPointerShape(Platform& sys, const std::string& name)
{
    std::array<std::uint16_t, 16> words{};
    std::ifstream in(DataFilePath(sys, name));
    int read = 0;
    for (std::string line; read < 16 && in && std::getline(in, line); ++read) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        words[read] = ShapeWord(line);
    }
    if (read < 16) {
        words = PlainCrosshair;
    }
    std::array<std::uint8_t, 64> shape;
    shape.fill(255);
    for (int k = 0; k < 16; ++k) {
        shape[32 + 2 * k] = static_cast<std::uint8_t>(words[k] & 0xFF);
        shape[33 + 2 * k] = static_cast<std::uint8_t>(words[k] >> 8);
    }
    return shape;
}
