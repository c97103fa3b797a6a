// Lines: integer Bresenham in one canonical direction, clipped once by arithmetic, then
// walked with a pointer through the framebuffer.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/kit_raster.h"
#include "platform/platform.h"

namespace {

long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

long long CeilDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// A line from its canonical start, the end point with the smaller coordinate along the
// major axis. Pixel t (0..dMajor) sits at major0 + t along the major axis and at
// minor0 + minorSign * m(t) across it, m(t) = floor((2 t dMinor + dMajor) / (2 dMajor)):
// the nearest pixel, halves rounded towards the canonical end. The pixels therefore do not
// depend on which end the caller named first.
struct LineSetup {
    bool xMajor = true;
    long long major0 = 0, minor0 = 0;
    long long dMajor = 0, dMinor = 0;
    int minorSign = 1;
    bool reversed = false;  // the caller's first point is the canonical end
};

LineSetup SetUpLine(long long x1, long long y1, long long x2, long long y2)
{
    LineSetup s;
    long long adx = std::llabs(x2 - x1), ady = std::llabs(y2 - y1);
    s.xMajor = adx >= ady;
    s.reversed = s.xMajor ? x2 < x1 : y2 < y1;
    long long sx = s.reversed ? x2 : x1, sy = s.reversed ? y2 : y1;
    long long ex = s.reversed ? x1 : x2, ey = s.reversed ? y1 : y2;
    s.major0 = s.xMajor ? sx : sy;
    s.minor0 = s.xMajor ? sy : sx;
    s.dMajor = s.xMajor ? adx : ady;
    s.dMinor = s.xMajor ? ady : adx;
    long long minorEnd = s.xMajor ? ey : ex;
    s.minorSign = minorEnd < s.minor0 ? -1 : 1;
    return s;
}

// Narrows the steps [t0, t1] to those whose pixels lie inside the clip rectangle. False when none do.
bool ClipSteps(const Raster& r, const LineSetup& s, long long& t0, long long& t1)
{
    long long majorLo = s.xMajor ? r.left : r.top, majorHi = s.xMajor ? r.right : r.bottom;
    long long minorLo = s.xMajor ? r.top : r.left, minorHi = s.xMajor ? r.bottom : r.right;
    t0 = std::max(t0, majorLo - s.major0);
    t1 = std::min(t1, majorHi - s.major0);
    long long mLo = s.minorSign > 0 ? minorLo - s.minor0 : s.minor0 - minorHi;
    long long mHi = s.minorSign > 0 ? minorHi - s.minor0 : s.minor0 - minorLo;
    if (s.dMinor == 0) {
        return mLo <= 0 && 0 <= mHi && t0 <= t1;
    }
    // m(t) >= mLo  <=>  t >= (2 mLo - 1) dMajor / (2 dMinor); m(t) <= mHi  <=>  t < (2 mHi + 1) dMajor / (2 dMinor).
    t0 = std::max(t0, CeilDiv((2 * mLo - 1) * s.dMajor, 2 * s.dMinor));
    t1 = std::min(t1, CeilDiv((2 * mHi + 1) * s.dMajor, 2 * s.dMinor) - 1);
    return t0 <= t1;
}

// The walk of the visible steps: where it starts, how the pointer moves, the error term
// and the dash register with the pattern bit of the first pixel in its top bit.
struct Walk {
    std::uint8_t* start = nullptr;
    int count = 0;
    std::ptrdiff_t majorStep = 0, minorStep = 0;
    int error = 0;  // in [-2 dMajor, 0): a minor step is due when it reaches 0
    int twoMinor = 0, twoMajor = 0;
    unsigned dash = 0xFF;
    int dashTurn = 1;  // rotation of the dash register per pixel: 1 forwards, 7 backwards
};

unsigned RotateLeft8(unsigned bits, int by)
{
    by &= 7;
    return ((bits << by) | (bits >> (8 - by))) & 0xFF;
}

Walk PlanWalk(const Raster& r, const LineSetup& s, long long t0, long long t1, int pattern)
{
    Walk w;
    long long m0 = s.dMajor == 0 ? 0 : FloorDiv(2 * t0 * s.dMinor + s.dMajor, 2 * s.dMajor);
    long long major = s.major0 + t0, minor = s.minor0 + s.minorSign * m0;
    w.start = s.xMajor ? r.At(major, minor) : r.At(minor, major);
    w.count = static_cast<int>(t1 - t0 + 1);
    w.majorStep = s.xMajor ? 1 : ScreenWidth;
    w.minorStep = s.minorSign * (s.xMajor ? ScreenWidth : 1);
    w.twoMajor = static_cast<int>(2 * s.dMajor);
    w.twoMinor = static_cast<int>(2 * s.dMinor);
    if (s.dMajor > 0) {
        long long remainder = (2 * t0 * s.dMinor + s.dMajor) - m0 * 2 * s.dMajor;
        w.error = static_cast<int>(remainder - 2 * s.dMajor);
    }
    long long dashIndex = s.reversed ? s.dMajor - t0 : t0;
    w.dash = RotateLeft8(static_cast<unsigned>(pattern), static_cast<int>(dashIndex & 7));
    w.dashTurn = s.reversed ? 7 : 1;
    return w;
}

template <bool Xor>
void SolidRun(const Walk& w, std::uint8_t colour)
{
    std::uint8_t* p = w.start;
    if (w.majorStep == 1) {
        if constexpr (Xor) {
            for (int i = 0; i < w.count; i++) {
                p[i] ^= colour;
            }
        } else {
            std::memset(p, colour, static_cast<std::size_t>(w.count));
        }
        return;
    }
    for (int i = w.count; i > 0; i--, p += w.majorStep) {
        Put<Xor>(p, colour);
    }
}

template <bool Xor>
void SolidDiagonal(const Walk& w, std::uint8_t colour)
{
    std::uint8_t* p = w.start;
    std::ptrdiff_t step = w.majorStep + w.minorStep;
    for (int i = w.count; i > 0; i--, p += step) {
        Put<Xor>(p, colour);
    }
}

// The general solid line, branch-free: the minor step is masked in when the error turns over.
template <bool Xor>
void SolidBresenham(const Walk& w, std::uint8_t colour)
{
    std::uint8_t* p = w.start;
    int error = w.error;
    for (int i = w.count; i > 0; i--) {
        Put<Xor>(p, colour);
        error += w.twoMinor;
        int due = -static_cast<int>(error >= 0);
        p += w.majorStep + (w.minorStep & due);
        error -= w.twoMajor & due;
    }
}

template <bool Xor>
void DashedBresenham(const Walk& w, std::uint8_t colour)
{
    std::uint8_t* p = w.start;
    int error = w.error;
    unsigned dash = w.dash;
    for (int i = w.count; i > 0; i--) {
        if (dash & 0x80) {
            Put<Xor>(p, colour);
        }
        dash = RotateLeft8(dash, w.dashTurn);
        p += w.majorStep;
        error += w.twoMinor;
        if (error >= 0) {
            p += w.minorStep;
            error -= w.twoMajor;
        }
    }
}

template <bool Xor>
void DrawWalk(const Walk& w, const LineSetup& s, std::uint8_t colour, bool dashed)
{
    if (dashed) {
        DashedBresenham<Xor>(w, colour);
    } else if (s.dMinor == 0) {
        SolidRun<Xor>(w, colour);
    } else if (s.dMinor == s.dMajor) {
        SolidDiagonal<Xor>(w, colour);
    } else {
        SolidBresenham<Xor>(w, colour);
    }
}

}  // namespace

void RasterLine(const Raster& r, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour,
                int pattern, long long skipFirst, long long skipLast)
{
    pattern &= 0xFF;
    bool dashed = pattern != 0 && pattern != 0xFF;
    LineSetup s = SetUpLine(x1, y1, x2, y2);
    long long t0 = s.reversed ? skipLast : skipFirst;
    long long t1 = s.dMajor - (s.reversed ? skipFirst : skipLast);
    if (r.Empty() || !ClipSteps(r, s, t0, t1)) {
        return;
    }
    Walk w = PlanWalk(r, s, t0, t1, pattern);
    if (r.xorMode) {
        DrawWalk<true>(w, s, colour, dashed);
    } else {
        DrawWalk<false>(w, s, colour, dashed);
    }
}

void DrawLine(Platform& sys, int x1, int y1, int x2, int y2, int colour, int pattern)
{
    TraceCall(sys.trace, "DrawLine", {x1, y1, x2, y2, colour, pattern});
    Raster r = BeginDrawing(sys);
    RasterLine(r, r.originX + Clamp16(x1), r.originY + Clamp16(y1), r.originX + Clamp16(x2),
               r.originY + Clamp16(y2), ColourIndex(colour), pattern);
}
