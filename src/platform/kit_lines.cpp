// Lines: the Bresenham pixels of one canonical direction, clipped once by arithmetic, then
// walked through the framebuffer without a test per pixel.
#include <array>
#include <cstddef>
#include <cstdlib>

#include "platform/kit_raster.h"

namespace {

// ceil(a / b) for b > 0 and |a| < 2^56, from a floating-point estimate made exact (a 64-bit
// integer division costs several times as much).
long long CeilDiv(long long a, long long b)
{
    auto q = static_cast<long long>(static_cast<double>(a) / static_cast<double>(b));
    while (q * b < a) {
        q++;
    }
    while ((q - 1) * b >= a) {
        q--;
    }
    return q;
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
    if (mLo > 0) {
        t0 = std::max(t0, CeilDiv((2 * mLo - 1) * s.dMajor, 2 * s.dMinor));
    }
    if (mHi < s.dMinor) {
        t1 = std::min(t1, CeilDiv((2 * mHi + 1) * s.dMajor, 2 * s.dMinor) - 1);
    }
    return t0 <= t1;
}

// Across the major axis a walk keeps m(t) - m(t0) as a fixed-point sum whose start and
// slope are rounded up. With dMajor < 2^17 the excess stays below 2^18 units of 2^-Fraction,
// less than 1 / (2 dMajor), the smallest fraction m's exact quotient can have: the integer
// part is exact, and each pixel's address depends on the sum alone.
constexpr int Fraction = 37;

// ceil(2^Fraction / d) for the major lengths of lines on the screen. dMinor times it
// overshoots the slope by less than dMajor units a step, dMajor^2 + 1 units over the whole
// line, which for dMajor < 2^10 is again below 2^Fraction / (2 dMajor).
constexpr int ReciprocalCount = 1024;
constexpr std::array<std::uint64_t, ReciprocalCount> Reciprocals = [] {
    std::array<std::uint64_t, ReciprocalCount> table{};
    for (std::uint64_t d = 1; d < ReciprocalCount; d++) {
        table[d] = ((std::uint64_t{1} << Fraction) + d - 1) / d;
    }
    return table;
}();
static_assert(ScreenWidth < ReciprocalCount, "a line on the screen finds its reciprocal in the table");

std::uint64_t Slope(long long dMinor, long long dMajor)
{
    if (dMajor < ReciprocalCount) {
        return static_cast<std::uint64_t>(dMinor) * Reciprocals[static_cast<std::size_t>(dMajor)];
    }
    return static_cast<std::uint64_t>(CeilDiv(dMinor << Fraction, dMajor));
}

// The visible steps of a line: the first pixel, how the pointer moves along and across,
// the fixed-point sum, and the dash register with the first pixel's pattern bit on top.
struct Walk {
    std::uint8_t* start = nullptr;
    int count = 0;
    std::ptrdiff_t majorStep = 0, minorStep = 0;
    std::uint64_t minor = 0, slope = 0;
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
    w.count = static_cast<int>(t1 - t0 + 1);
    long long m0 = 0, remainder = s.dMajor;  // m(0) = 0 exactly
    if (s.dMajor > 0 && t0 > 0) {
        long long numerator = 2 * t0 * s.dMinor + s.dMajor;
        m0 = CeilDiv(numerator + 1, 2 * s.dMajor) - 1;  // the floor
        remainder = numerator - m0 * 2 * s.dMajor;
    }
    w.minor = t0 == 0 ? std::uint64_t{1} << (Fraction - 1)
                      : static_cast<std::uint64_t>(CeilDiv(remainder << Fraction, 2 * s.dMajor));
    w.slope = Slope(s.dMinor, s.dMajor);
    long long major = s.major0 + t0, minor = s.minor0 + s.minorSign * m0;
    w.start = s.xMajor ? r.At(major, minor) : r.At(minor, major);
    w.majorStep = s.xMajor ? 1 : ScreenWidth;
    w.minorStep = s.minorSign * (s.xMajor ? ScreenWidth : 1);
    long long dashIndex = s.reversed ? s.dMajor - t0 : t0;
    w.dash = RotateLeft8(static_cast<unsigned>(pattern), static_cast<int>(dashIndex & 7));
    w.dashTurn = s.reversed ? 7 : 1;
    return w;
}

// Horizontal and vertical runs.
template <bool Xor>
void SolidRun(const Walk& w, std::uint8_t colour)
{
    std::uint8_t* p = w.start;
    if (w.majorStep == 1) {
        PutRun<Xor>(p, static_cast<std::size_t>(w.count), colour);
        return;
    }
    for (int i = w.count; i > 0; i--, p += w.majorStep) {
        Put<Xor>(p, colour);
    }
}

// Lines up to this many pixels take one plain loop; longer ones four pixels a round.
constexpr int ShortWalk = 16;

// Any slope in any direction: every address comes from the step count and the fixed-point
// sum, so no pixel waits on the decision of the one before.
template <bool Xor>
[[gnu::always_inline]] inline void SolidSteps(std::uint8_t* p, int count, std::ptrdiff_t along, std::ptrdiff_t across,
                                              std::uint64_t minor, std::uint64_t slope, std::uint8_t colour)
{
    auto pixel = [&](std::ptrdiff_t offset, std::uint64_t sum) {
        Put<Xor>(p + offset + static_cast<std::ptrdiff_t>(sum >> Fraction) * across, colour);
    };
    int i = count;
    if (i > ShortWalk) {
        for (; i >= 4; i -= 4) {
            pixel(0, minor);
            pixel(along, minor + slope);
            pixel(2 * along, minor + 2 * slope);
            pixel(3 * along, minor + 3 * slope);
            p += 4 * along;
            minor += 4 * slope;
        }
    }
    for (; i > 0; i--) {
        pixel(0, minor);
        p += along;
        minor += slope;
    }
}

template <bool Xor>
void SolidWalk(const Walk& w, std::uint8_t colour)
{
    SolidSteps<Xor>(w.start, w.count, w.majorStep, w.minorStep, w.minor, w.slope, colour);
}

// A whole solid line inside the clip rectangle, the common case, set up with every choice
// made without a branch.
template <bool Xor>
void WholeLine(const Raster& r, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour)
{
    long long dx = x2 - x1, dy = y2 - y1;
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    bool xMajor = adx >= ady;
    bool reversed = xMajor ? dx < 0 : dy < 0;
    long long dMajor = xMajor ? adx : ady, dMinor = xMajor ? ady : adx;
    long long minorDelta = xMajor ? dy : dx;
    bool minorBack = reversed ? minorDelta > 0 : minorDelta < 0;
    std::ptrdiff_t minorUnit = xMajor ? ScreenWidth : 1;
    std::uint8_t* start = r.At(reversed ? x2 : x1, reversed ? y2 : y1);
    std::uint64_t slope = static_cast<std::uint64_t>(dMinor) * Reciprocals[static_cast<std::size_t>(dMajor)];
    if (slope == 0 && dMajor >= ShortWalk && xMajor) {
        PutRun<Xor>(start, static_cast<std::size_t>(dMajor + 1), colour);
        return;
    }
    SolidSteps<Xor>(start, static_cast<int>(dMajor + 1), xMajor ? 1 : ScreenWidth, minorBack ? -minorUnit : minorUnit,
                    std::uint64_t{1} << (Fraction - 1), slope, colour);
}

template <bool Xor>
void DashedWalk(const Walk& w, std::uint8_t colour)
{
    std::uint64_t minor = w.minor;
    std::uint8_t* p = w.start;
    unsigned dash = w.dash;
    for (int i = w.count; i > 0; i--) {
        if (dash & 0x80) {
            Put<Xor>(p + static_cast<std::ptrdiff_t>(minor >> Fraction) * w.minorStep, colour);
        }
        dash = RotateLeft8(dash, w.dashTurn);
        p += w.majorStep;
        minor += w.slope;
    }
}

template <bool Xor>
void DrawWalk(const Walk& w, std::uint8_t colour, bool dashed)
{
    if (dashed) {
        DashedWalk<Xor>(w, colour);
    } else if (w.slope == 0 && w.count > ShortWalk) {
        SolidRun<Xor>(w, colour);
    } else {
        SolidWalk<Xor>(w, colour);
    }
}

void DrawWalkInMode(const Raster& r, const Walk& w, std::uint8_t colour, bool dashed)
{
    if (r.xorMode) {
        DrawWalk<true>(w, colour, dashed);
    } else {
        DrawWalk<false>(w, colour, dashed);
    }
}

// Everything but a whole solid line: clipped, dashed, or with pixels left out at the ends.
[[gnu::noinline]] void ClippedLine(const Raster& r, long long x1, long long y1, long long x2, long long y2,
                                   std::uint8_t colour, int pattern, long long skipFirst, long long skipLast)
{
    if (r.Empty() || std::max(x1, x2) < r.left || std::min(x1, x2) > r.right || std::max(y1, y2) < r.top ||
        std::min(y1, y2) > r.bottom) {
        return;
    }
    LineSetup s = SetUpLine(x1, y1, x2, y2);
    long long t0 = s.reversed ? skipLast : skipFirst;
    long long t1 = s.dMajor - (s.reversed ? skipFirst : skipLast);
    if (!ClipSteps(r, s, t0, t1)) {
        return;
    }
    DrawWalkInMode(r, PlanWalk(r, s, t0, t1, pattern), colour, pattern != 0 && pattern != 0xFF);
}

// Draws the line when it is solid and wholly inside the clip rectangle, the common case;
// false, with nothing drawn, otherwise.
[[gnu::always_inline]] inline bool WholeSolidLine(const Raster& r, long long x1, long long y1, long long x2,
                                                  long long y2, std::uint8_t colour, int pattern)
{
    bool solid = (pattern & 0xFF) == 0 || (pattern & 0xFF) == 0xFF;
    if (!solid || !r.Inside(x1, y1) || !r.Inside(x2, y2)) {
        return false;
    }
    if (r.xorMode) {
        WholeLine<true>(r, x1, y1, x2, y2, colour);
    } else {
        WholeLine<false>(r, x1, y1, x2, y2, colour);
    }
    return true;
}

}  // namespace

void RasterLine(const Raster& r, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour,
                int pattern, long long skipFirst, long long skipLast)
{
    pattern &= 0xFF;
    if (skipFirst == 0 && skipLast == 0 && WholeSolidLine(r, x1, y1, x2, y2, colour, pattern)) {
        return;
    }
    ClippedLine(r, x1, y1, x2, y2, colour, pattern, skipFirst, skipLast);
}

// The common case is tried here first, so that it runs without a further call.
void DrawLine(Platform& sys, int x1, int y1, int x2, int y2, int colour, int pattern)
{
    if (sys.trace.On()) {
        TraceCall(sys.trace, "DrawLine", {x1, y1, x2, y2, colour, pattern});
    }
    Raster r = BeginDrawing(sys);
    long long ax = r.originX + Clamp16(x1), ay = r.originY + Clamp16(y1);
    long long bx = r.originX + Clamp16(x2), by = r.originY + Clamp16(y2);
    if (!WholeSolidLine(r, ax, ay, bx, by, ColourIndex(colour), pattern)) {
        ClippedLine(r, ax, ay, bx, by, ColourIndex(colour), pattern & 0xFF, 0, 0);
    }
}
