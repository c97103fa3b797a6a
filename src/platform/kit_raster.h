// The kit's drawing surface: the clip rectangle and origin of the viewport in force, and
// the one pixel write every primitive goes through (replace or exclusive-or).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"

// Where the current call may draw, in absolute screen pixels. The clip rectangle is the
// viewport cut to the screen, inclusive; it is empty when left > right or top > bottom.
struct Raster {
    std::uint8_t* pixels = nullptr;
    int left = 0, top = 0, right = -1, bottom = -1;
    int originX = 0, originY = 0;
    bool xorMode = false;

    bool Empty() const { return left > right || top > bottom; }
    bool Inside(long long x, long long y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    std::uint8_t* At(long long x, long long y) const { return pixels + y * ScreenWidth + x; }
};

// The surface for one drawing call under the kit's viewport and write mode; marks the screen changed.
inline Raster BeginDrawing(Platform& sys)
{
    sys.screen.dirty = true;
    const Viewport& v = sys.kit.viewport;
    Raster r;
    r.pixels = sys.screen.pixels.data();
    r.originX = v.x1;
    r.originY = v.y1;
    r.left = std::max(v.x1, 0);
    r.top = std::max(v.y1, 0);
    r.right = std::min(v.x2, ScreenWidth - 1);
    r.bottom = std::min(v.y2, ScreenHeight - 1);
    r.xorMode = sys.kit.writeMode == WriteXor;
    return r;
}

// The same surface with the whole screen as clip rectangle and a zero origin.
inline Raster WholeScreen(Platform& sys)
{
    Raster r = BeginDrawing(sys);
    r.originX = r.originY = 0;
    r.left = r.top = 0;
    r.right = ScreenWidth - 1;
    r.bottom = ScreenHeight - 1;
    return r;
}

// Coordinates reach the kit as 16-bit values; anything beyond is held at the range's ends.
inline int Clamp16(int value)
{
    return std::clamp(value, -32768, 32767);
}

// Palette indices are four bits; the upper bits of a colour are dropped as the planes would.
inline std::uint8_t ColourIndex(int colour)
{
    return static_cast<std::uint8_t>(colour & 0x0F);
}

// The one pixel write: replace, or exclusive-or of the palette index.
template <bool Xor>
inline void Put(std::uint8_t* pixel, std::uint8_t colour)
{
    if constexpr (Xor) {
        *pixel ^= colour;
    } else {
        *pixel = colour;
    }
}

// The same write for a run of pixels along a row.
template <bool Xor>
inline void PutRun(std::uint8_t* first, std::size_t count, std::uint8_t colour)
{
    if constexpr (Xor) {
        for (std::size_t i = 0; i < count; i++) {
            first[i] ^= colour;
        }
    } else {
        std::memset(first, colour, count);
    }
}

// Clips and writes one pixel at absolute screen coordinates.
inline void Plot(const Raster& r, long long x, long long y, std::uint8_t colour)
{
    if (!r.Inside(x, y)) {
        return;
    }
    if (r.xorMode) {
        Put<true>(r.At(x, y), colour);
    } else {
        Put<false>(r.At(x, y), colour);
    }
}

// Fills the rectangle (absolute, inclusive corners in any order) cut to the clip rectangle.
void FillRectangle(const Raster& r, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour);

// Draws the line between two absolute points, pattern as DrawLine's (0 solid), leaving out
// the first skipFirst and the last skipLast pixels of the caller's order; the dash pattern
// keeps the phase it has on the whole line.
void RasterLine(const Raster& r, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour,
                int pattern, long long skipFirst = 0, long long skipLast = 0);
