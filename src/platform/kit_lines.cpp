// Lines: the Bresenham pixels of one canonical direction, clipped once by arithmetic, then
// walked through the framebuffer without a test per pixel.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/kit.h"
#include "platform/kit_raster.h"
#include "platform/trace.h"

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

// Clipped walks up to this many pixels take one plain loop; longer ones FixedSteps.
constexpr int ShortWalk = 16;

// Any slope in any direction: every address comes from the fixed-point sum, so no pixel
// waits on the decision of the one before.
template <bool Xor>
void SolidWalk(const Walk& w, std::uint8_t colour)
{
    std::uint8_t* p = w.start;
    std::uint64_t minor = w.minor;
    for (int i = w.count; i > 0; i--) {
        Put<Xor>(p + static_cast<std::ptrdiff_t>(minor >> Fraction) * w.minorStep, colour);
        p += w.majorStep;
        minor += w.slope;
    }
}

// The value, unknown to the optimiser: it then neither turns a choice made by arithmetic
// back into a branch nor copies a loop for one particular step.
template <typename T>
[[gnu::always_inline]] inline T Opaque(T value)
{
    asm("" : "+r"(value));
    return value;
}

// A walk of at least four pixels with the steps fixed at compile time, so that no pixel
// needs a multiplication: Along is the major step, Unit the minor step's size. The signed
// sum counts down for a minor step backwards: for s >= 0, floor((-s - 1) / 2^Fraction) =
// -floor(s / 2^Fraction) - 1, which a start moved one Unit on makes good. Four pixels a
// round; the last four are written once more without a branch on the count, those drawn
// already with no effect (the same colour again, or exclusive-or with 0).
template <bool Xor, std::ptrdiff_t Along, std::ptrdiff_t Unit>
[[gnu::always_inline]] inline void FixedSteps(std::uint8_t* p, int count, std::int64_t sum, std::int64_t slope,
                                              std::uint8_t colour)
{
    auto pixel = [](std::uint8_t* at, std::int64_t atSum, std::uint8_t c) {
        Put<Xor>(at + (atSum >> Fraction) * Unit, c);
    };
    std::uint8_t* first = p;
    std::int64_t firstSum = sum;
    int left = count;
    for (; left >= 4; left -= 4) {
        pixel(p, sum, colour);
        pixel(p + Along, sum + slope, colour);
        pixel(p + 2 * Along, sum + 2 * slope, colour);
        pixel(p + 3 * Along, sum + 3 * slope, colour);
        p += 4 * Along;
        sum += 4 * slope;
    }
    int drawn = count - left, tail = Opaque(count - 4);
    std::uint8_t again = Xor ? 0 : colour;
#pragma GCC unroll 4
    for (int j = 0; j < 4; j++) {
        int k = tail + j;
        pixel(first + k * Along, firstSum + k * slope, k < drawn ? again : colour);
    }
}

// Moves a walk's start and sum so that FixedSteps steps the minor axis backwards: flip is
// -1 for that, 0 to leave them.
template <std::ptrdiff_t Unit>
[[gnu::always_inline]] inline void FlipMinor(std::int64_t flip, std::uint8_t*& start, std::int64_t& sum,
                                             std::int64_t& step)
{
    start += Unit & flip;
    sum ^= flip;                  // -sum - 1 when flipped
    step = (step ^ flip) - flip;  // -step when flipped
}

// A solid walk of at least four pixels through FixedSteps: minorBack when the minor step
// goes towards smaller coordinates, minor the fixed-point sum at the first pixel.
template <bool Xor>
void FixedWalk(std::uint8_t* start, int count, bool xMajor, bool minorBack, std::uint64_t minor, std::uint64_t slope,
               std::uint8_t colour)
{
    auto sum = static_cast<std::int64_t>(minor), step = static_cast<std::int64_t>(slope);
    std::int64_t flip = -static_cast<std::int64_t>(minorBack);
    if (xMajor) {
        FlipMinor<ScreenWidth>(flip, start, sum, step);
        FixedSteps<Xor, 1, ScreenWidth>(start, count, sum, step, colour);
    } else {
        FlipMinor<1>(flip, start, sum, step);
        FixedSteps<Xor, ScreenWidth, 1>(start, count, sum, step, colour);
    }
}

// A flat line's rows, drawn in replace mode. A row's pixels are the steps t with m(t) = r,
// from T(r) = ceil((2 r - 1) dMajor / (2 dMinor)) on (T(0) = 0): the floor of
// ((2 r - 1) dMajor + 2 dMinor - 1) / (2 dMinor), taken with the rounded-up reciprocal, which
// is exact while that numerator times 2 dMinor stays below 2^Fraction. Every row but the
// first and the last holds q or q + 1 pixels, q = dMajor / dMinor: with Word the widest of
// at most q bytes, two writes of a word, one at each end of the run, cover it.
struct RowWalk {
    std::uint8_t* row;
    std::ptrdiff_t rowStep;
    long long from;  // the run of the current row starts here
    std::uint64_t sum, step;
};

template <typename Word>
[[gnu::always_inline]] inline void InnerRows(RowWalk& w, long long rows, std::uint64_t colours)
{
    const auto word = static_cast<Word>(colours);
    std::uint8_t* row = w.row;
    long long from = w.from;
    std::uint64_t sum = w.sum;
    for (long long r = 0; r < rows; r++) {
        const auto to = static_cast<long long>(sum >> Fraction);
        std::memcpy(row + from, &word, sizeof word);
        std::memcpy(row + to - static_cast<long long>(sizeof word), &word, sizeof word);
        from = to;
        row += w.rowStep;
        sum += w.step;
    }
    w.row = row;
    w.from = from;
    w.sum = sum;
}

// Runs of at least 16 pixels: words along the run, the last one overlapping.
[[gnu::always_inline]] inline void LongRows(RowWalk& w, long long rows, std::uint64_t colours)
{
    for (long long r = 0; r < rows; r++) {
        const auto to = static_cast<long long>(w.sum >> Fraction);
        std::uint8_t* at = w.row + w.from;
        std::uint8_t* last = w.row + to - 8;
        for (; at < last; at += 8) {
            std::memcpy(at, &colours, sizeof colours);
        }
        std::memcpy(last, &colours, sizeof colours);
        w.from = to;
        w.row += w.rowStep;
        w.sum += w.step;
    }
}

// count >= 1 pixels of one colour from at, in two writes of a word or its half or quarter,
// or words along the run; colours holds the colour in every byte.
[[gnu::always_inline]] inline void PutShortRun(std::uint8_t* at, long long count, std::uint64_t colours)
{
    if (count >= 8) {
        std::uint8_t* last = at + count - 8;
        for (; at < last; at += 8) {
            std::memcpy(at, &colours, sizeof colours);
        }
        std::memcpy(last, &colours, sizeof colours);
    } else if (count >= 4) {
        const auto word = static_cast<std::uint32_t>(colours);
        std::memcpy(at, &word, sizeof word);
        std::memcpy(at + count - 4, &word, sizeof word);
    } else if (count >= 2) {
        const auto word = static_cast<std::uint16_t>(colours);
        std::memcpy(at, &word, sizeof word);
        std::memcpy(at + count - 2, &word, sizeof word);
    } else {
        *at = static_cast<std::uint8_t>(colours);
    }
}

// A whole x-major line in replace mode with 2 dMinor <= dMajor and dMinor > 0, from its
// canonical start, the rows going by rowStep.
[[gnu::noinline]] void FlatLine(std::uint8_t* start, long long dMajor, long long dMinor, std::ptrdiff_t rowStep,
                                std::uint8_t colour)
{
    const std::uint64_t colours = colour * 0x0101010101010101ULL;
    const auto twiceMinor = static_cast<std::uint64_t>(2 * dMinor);
    const std::uint64_t reciprocal = Reciprocals[twiceMinor];
    RowWalk w{start, rowStep, 0, (static_cast<std::uint64_t>(dMajor) + twiceMinor - 1) * reciprocal,
              2 * static_cast<std::uint64_t>(dMajor) * reciprocal};
    const auto first = static_cast<long long>(w.sum >> Fraction);
    PutShortRun(w.row, first, colours);
    w.from = first;
    w.row += rowStep;
    w.sum += w.step;
    // dMajor / dMinor, exact as the reciprocal is (dMajor dMinor < 2^Fraction).
    const long long inner = dMinor - 1;
    const auto q = static_cast<long long>(
        (static_cast<std::uint64_t>(dMajor) * Reciprocals[static_cast<std::size_t>(dMinor)]) >> Fraction);
    if (q >= 16) {
        LongRows(w, inner, colours);
    } else if (q >= 8) {
        InnerRows<std::uint64_t>(w, inner, colours);
    } else if (q >= 4) {
        InnerRows<std::uint32_t>(w, inner, colours);
    } else {
        InnerRows<std::uint16_t>(w, inner, colours);
    }
    PutShortRun(w.row + w.from, dMajor + 1 - w.from, colours);
}

// A whole solid line of more than ShortLine pixels, its major axis known.
template <bool Xor, bool XMajor>
[[gnu::noinline]] void LongLine(std::uint8_t* pixels, long long x1, long long y1, long long x2, long long y2,
                                std::uint8_t colour)
{
    constexpr std::ptrdiff_t Along = XMajor ? 1 : ScreenWidth, Unit = XMajor ? ScreenWidth : 1;
    long long majorDelta = XMajor ? x2 - x1 : y2 - y1, minorDelta = XMajor ? y2 - y1 : x2 - x1;
    long long reversed = Opaque(majorDelta >> 63);  // -1 or 0
    long long dMajor = (majorDelta ^ reversed) - reversed, dMinor = minorDelta < 0 ? -minorDelta : minorDelta;
    bool minorBack = (minorDelta ^ majorDelta) < 0 && minorDelta != 0;
    long long from = y1 * ScreenWidth + x1, to = y2 * ScreenWidth + x2;
    std::uint8_t* start = pixels + from + ((to - from) & reversed);
    std::uint64_t slope = static_cast<std::uint64_t>(dMinor) * Reciprocals[static_cast<std::size_t>(dMajor)];
    if (XMajor && slope == 0) {
        PutRun<Xor>(start, static_cast<std::size_t>(dMajor + 1), colour);
        return;
    }
    if (XMajor && !Xor && 2 * dMinor <= dMajor) {
        FlatLine(start, dMajor, dMinor, minorBack ? -ScreenWidth : ScreenWidth, colour);
        return;
    }
    auto sum = std::int64_t{1} << (Fraction - 1), step = static_cast<std::int64_t>(slope);
    FlipMinor<Unit>(-static_cast<std::int64_t>(minorBack), start, sum, step);
    FixedSteps<Xor, Along, Unit>(start, static_cast<int>(dMajor + 1), sum, step, colour);
}

// Whole lines of at most this many pixels are drawn with exactly this many writes, those past
// the line's end falling on its last pixel with no effect (the same colour again, or
// exclusive-or with 0), so that nothing branches on the length. Text strokes at the sizes a
// drawing shows them stay below it, so that their lengths do not choose between two paths
// (with 8, the strokes of 8..10 pixels along cost a mispredicted branch or more each).
constexpr int ShortLine = 12;

// The steps of a whole line by octant, index 4 xMajor + 2 (dx < 0) + (dy < 0): the walk
// goes from the canonical end (reversed when that is the caller's second point) along the
// major axis and across it, backwards when dx and dy differ in sign. A table, so that the
// set-up takes no branch.
struct OctantSteps {
    std::ptrdiff_t along, across;
    std::int64_t reversed;  // -1 or 0, a mask
};
constexpr OctantSteps Octants[8] = {
    {ScreenWidth, 1, 0},  {ScreenWidth, -1, -1}, {ScreenWidth, -1, 0}, {ScreenWidth, 1, -1},
    {1, ScreenWidth, 0},  {1, -ScreenWidth, 0},  {1, -ScreenWidth, -1}, {1, ScreenWidth, -1},
};

// The ShortLine writes of every short line, by octant, dMajor and dMinor: each one's offset
// from the canonical start, those past the line's end on its last pixel. The minor offsets
// come from the fixed-point sums of the long walks, worked out once, so that a short line
// costs a load and a write a pixel.
constexpr int ShortShapes = 8 * ShortLine * ShortLine;
using ShortOffsets = std::array<std::int16_t, ShortLine>;
constexpr std::array<ShortOffsets, ShortShapes> ShortLineOffsets = [] {
    std::array<ShortOffsets, ShortShapes> table{};
    for (int octant = 0; octant < 8; octant++) {
        for (int dMajor = 0; dMajor < ShortLine; dMajor++) {
            for (int dMinor = 0; dMinor <= dMajor; dMinor++) {
                const std::uint64_t slope =
                    static_cast<std::uint64_t>(dMinor) * Reciprocals[static_cast<std::size_t>(dMajor)];
                ShortOffsets& offsets =
                    table[static_cast<std::size_t>((octant * ShortLine + dMajor) * ShortLine + dMinor)];
                for (int k = 0; k < ShortLine; k++) {
                    const int t = std::min(k, dMajor);
                    const std::uint64_t sum =
                        (std::uint64_t{1} << (Fraction - 1)) + static_cast<std::uint64_t>(t) * slope;
                    offsets[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(
                        t * Octants[octant].along +
                        static_cast<std::ptrdiff_t>(sum >> Fraction) * Octants[octant].across);
                }
            }
        }
    }
    return table;
}();

template <bool Xor>
[[gnu::always_inline]] inline void ShortOffsetSteps(std::uint8_t* start, int last, const ShortOffsets& offsets,
                                                    std::uint8_t colour)
{
#pragma GCC unroll 12
    for (int k = 0; k < ShortLine; k++) {
        Put<Xor>(start + offsets[static_cast<std::size_t>(k)], Xor && k > last ? 0 : colour);
    }
}

// A whole solid line inside the clip rectangle, the common case. Short ones are set up
// and drawn without a branch; long ones take one on the major axis.
template <bool Xor>
void WholeLine(std::uint8_t* pixels, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour)
{
    long long dx = x2 - x1, dy = y2 - y1;
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    bool xMajor = Opaque(adx >= ady);
    long long dMajor = std::max(adx, ady), dMinor = adx + ady - dMajor;
    if (dMajor >= ShortLine) {
        if (xMajor) {
            LongLine<Xor, true>(pixels, x1, y1, x2, y2, colour);
        } else {
            LongLine<Xor, false>(pixels, x1, y1, x2, y2, colour);
        }
        return;
    }
    const int octant = 4 * xMajor + 2 * (dx < 0) + (dy < 0);
    const OctantSteps& o = Octants[octant];
    long long from = y1 * ScreenWidth + x1, to = y2 * ScreenWidth + x2;
    std::uint8_t* start = pixels + from + ((to - from) & o.reversed);
    const ShortOffsets& offsets =
        ShortLineOffsets[static_cast<std::size_t>((octant * ShortLine + dMajor) * ShortLine + dMinor)];
    ShortOffsetSteps<Xor>(start, static_cast<int>(dMajor), offsets, colour);
}

// A dashed walk with the steps fixed at compile time (as FixedSteps, the minor axis flipped
// the same way). The pattern repeats every eight pixels, so each of the eight phases that
// draws is walked on its own, eight pixels a step: only drawn pixels are visited and none
// waits on a branch. Each pixel has its own place along the major axis, so the order in
// which they are written changes nothing, in exclusive-or mode too.
template <bool Xor, std::ptrdiff_t Along, std::ptrdiff_t Unit>
[[gnu::always_inline]] inline void DashedSteps(std::uint8_t* start, int count, std::int64_t sum, std::int64_t slope,
                                               std::uint8_t colour, unsigned lit)
{
    for (int j = 0; j < 8 && j < count; j++) {
        if ((lit >> j & 1) == 0) {
            continue;
        }
        std::uint8_t* p = start + j * Along;
        std::int64_t at = sum + j * slope;
        for (int k = j; k < count; k += 8) {
            Put<Xor>(p + (at >> Fraction) * Unit, colour);
            p += 8 * Along;
            at += 8 * slope;
        }
    }
}

template <bool Xor>
void DashedWalk(const Walk& w, std::uint8_t colour)
{
    unsigned lit = 0;  // bit j: the walk's pixels j, j + 8, ... are drawn
    for (int j = 0; j < 8; j++) {
        lit |= ((RotateLeft8(w.dash, j * w.dashTurn) >> 7) & 1U) << j;
    }
    std::uint8_t* start = w.start;
    auto sum = static_cast<std::int64_t>(w.minor), step = static_cast<std::int64_t>(w.slope);
    std::int64_t flip = -static_cast<std::int64_t>(w.minorStep < 0);
    if (w.majorStep == 1) {
        FlipMinor<ScreenWidth>(flip, start, sum, step);
        DashedSteps<Xor, 1, ScreenWidth>(start, w.count, sum, step, colour, lit);
    } else {
        FlipMinor<1>(flip, start, sum, step);
        DashedSteps<Xor, ScreenWidth, 1>(start, w.count, sum, step, colour, lit);
    }
}

template <bool Xor>
void DrawWalk(const Walk& w, std::uint8_t colour, bool dashed)
{
    if (dashed) {
        DashedWalk<Xor>(w, colour);
    } else if (w.slope == 0 && w.count > ShortWalk) {
        SolidRun<Xor>(w, colour);
    } else if (w.count > ShortWalk) {
        bool xMajor = w.majorStep == 1;
        FixedWalk<Xor>(w.start, w.count, xMajor, w.minorStep < 0, w.minor, w.slope, colour);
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
    // Each test is one unsigned comparison, and they are joined without a branch (as 0 or 1,
    // so that & joins numbers, not truth values).
    auto within = [](long long value, int lo, int hi) -> unsigned {
        return static_cast<unsigned long long>(value - lo) <= static_cast<unsigned long long>(hi - lo);
    };
    const unsigned solid = ((pattern + 1) & 0xFF) <= 1;  // 0 or 0xFF
    if (!(solid & within(x1, r.left, r.right) & within(x2, r.left, r.right) & within(y1, r.top, r.bottom) &
          within(y2, r.top, r.bottom))) {
        return false;
    }
    if (r.xorMode) {
        WholeLine<true>(r.pixels, x1, y1, x2, y2, colour);
    } else {
        WholeLine<false>(r.pixels, x1, y1, x2, y2, colour);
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

namespace {

// Whether the four ends of a call lie inside the clip rectangle, which is given relative to
// the viewport's origin, bounds lo[k] <= end k <= hi[k] (x1, y1, x2, y2 in that order).
struct ListBounds {
    long long lo[4], hi[4];
};

[[gnu::always_inline]] inline bool EndsInside(const ListBounds& b, const LineCall& c)
{
    auto within = [](long long value, long long lo, long long hi) -> unsigned {
        return static_cast<unsigned long long>(value - lo) <= static_cast<unsigned long long>(hi - lo);
    };
    return (within(c.x1, b.lo[0], b.hi[0]) & within(c.y1, b.lo[1], b.hi[1]) & within(c.x2, b.lo[2], b.hi[2]) &
            within(c.y2, b.lo[3], b.hi[3])) != 0;
}

template <bool Xor>
void LinesOfList(const Raster& r, const LineCall* calls, std::size_t count)
{
    const long long left = r.left - static_cast<long long>(r.originX),
                    right = r.right - static_cast<long long>(r.originX);
    const long long top = r.top - static_cast<long long>(r.originY),
                    bottom = r.bottom - static_cast<long long>(r.originY);
    const ListBounds bounds{{left, top, left, top}, {right, bottom, right, bottom}};
#if defined(__SSE2__)
    // The four tests in one: the relative bounds fit 32 bits for any clip rectangle whose
    // origin is within 2^31 of the screen.
    const bool fits = std::min(left, top) >= INT32_MIN && std::max(right, bottom) <= INT32_MAX;
    const __m128i lo = _mm_setr_epi32(
        static_cast<int>(std::max<long long>(left, INT32_MIN)), static_cast<int>(std::max<long long>(top, INT32_MIN)),
        static_cast<int>(std::max<long long>(left, INT32_MIN)), static_cast<int>(std::max<long long>(top, INT32_MIN)));
    const __m128i hi = _mm_setr_epi32(static_cast<int>(std::min<long long>(right, INT32_MAX)),
                                      static_cast<int>(std::min<long long>(bottom, INT32_MAX)),
                                      static_cast<int>(std::min<long long>(right, INT32_MAX)),
                                      static_cast<int>(std::min<long long>(bottom, INT32_MAX)));
    static_assert(offsetof(LineCall, x1) == 0 && offsetof(LineCall, y2) == 6, "the four ends are one 8-byte word");
#endif
    for (std::size_t k = 0; k < count; k++) {
        const LineCall& c = calls[k];
        const std::uint8_t colour = ColourIndex(c.colour);
        const int pattern = c.pattern & 0xFF;
        const bool solid = ((pattern + 1) & 0xFF) <= 1;  // 0 or 0xFF
#if defined(__SSE2__)
        bool inside = false;
        if (fits) [[likely]] {
            const __m128i ends16 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&c));
            const __m128i ends = _mm_srai_epi32(_mm_unpacklo_epi16(ends16, ends16), 16);
            inside = _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(lo, ends), _mm_cmpgt_epi32(ends, hi))) == 0;
        } else {
            inside = EndsInside(bounds, c);
        }
#else
        const bool inside = EndsInside(bounds, c);
#endif
        long long ax = r.originX + c.x1, ay = r.originY + c.y1;
        long long bx = r.originX + c.x2, by = r.originY + c.y2;
        if (solid & inside) {
            WholeLine<Xor>(r.pixels, ax, ay, bx, by, colour);
        } else {
            ClippedLine(r, ax, ay, bx, by, colour, pattern, 0, 0);
        }
    }
}

}  // namespace

void DrawLineList(Platform& sys, const LineCall* calls, std::size_t count)
{
    if (sys.trace.On() || count == 0) {
        for (std::size_t k = 0; k < count; k++) {
            const LineCall& c = calls[k];
            DrawLine(sys, c.x1, c.y1, c.x2, c.y2, c.colour, c.pattern);
        }
        return;
    }
    const Raster r = BeginDrawing(sys);
    if (r.xorMode) {
        LinesOfList<true>(r, calls, count);
    } else {
        LinesOfList<false>(r, calls, count);
    }
}

// Everything DrawLine does not draw itself, with the surface made afresh.
[[gnu::noinline]] void DrawLineClipped(Platform& sys, long long ax, long long ay, long long bx, long long by,
                                       std::uint8_t colour, int pattern)
{
    ClippedLine(BeginDrawing(sys), ax, ay, bx, by, colour, pattern & 0xFF, 0, 0);
}

// The common case, a whole solid line, is drawn here with only the clip rectangle worked
// out; everything else is passed on.
void DrawLine(Platform& sys, int x1, int y1, int x2, int y2, int colour, int pattern)
{
    if (sys.trace.On()) [[unlikely]] {
        TraceCall(sys.trace, "DrawLine", {x1, y1, x2, y2, colour, pattern});
    }
    sys.screen.dirty = true;
    const Viewport& v = sys.kit.viewport;
    long long ax = v.x1 + Clamp16(x1), ay = v.y1 + Clamp16(y1);
    long long bx = v.x1 + Clamp16(x2), by = v.y1 + Clamp16(y2);
    int left = std::max(v.x1, 0), right = std::min(v.x2, ScreenWidth - 1);
    int top = std::max(v.y1, 0), bottom = std::min(v.y2, ScreenHeight - 1);
    auto within = [](long long value, int lo, int hi) -> unsigned {
        return static_cast<unsigned long long>(value - lo) <= static_cast<unsigned long long>(hi - lo);
    };
    const unsigned solid = ((pattern + 1) & 0xFF) <= 1;  // 0 or 0xFF
    if (solid & within(ax, left, right) & within(bx, left, right) & within(ay, top, bottom) &
        within(by, top, bottom)) {
        if (sys.kit.writeMode == WriteXor) {
            WholeLine<true>(sys.screen.pixels.data(), ax, ay, bx, by, ColourIndex(colour));
        } else {
            WholeLine<false>(sys.screen.pixels.data(), ax, ay, bx, by, ColourIndex(colour));
        }
        return;
    }
    DrawLineClipped(sys, ax, ay, bx, by, ColourIndex(colour), pattern);
}
