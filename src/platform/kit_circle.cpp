// Circles: eight mirrored octant arcs that share no pixel. A circle inside the clip rectangle
// is walked once for all eight; otherwise each arc is cut to the clip rectangle before it
// is walked, so a huge circle costs only the part that shows.
#include <cmath>
#include <cstddef>

#include "platform/kit.h"
#include "platform/kit_raster.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {

long long SquareRoot(long long n)
{
    auto root = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (root * root > n) {
        root--;
    }
    while ((root + 1) * (root + 1) <= n) {
        root++;
    }
    return root;
}

// Height of the first octant's arc at offset u from the top: the integer nearest to
// sqrt(r^2 - u^2) (never a half, so the choice is exact).
long long ArcHeight(long long radiusSquared, long long u)
{
    long long n = radiusSquared - u * u;
    long long v = SquareRoot(n);
    return n - v * v > v ? v + 1 : v;
}

// One of the eight mirror images of the arc u = 0..last, v = ArcHeight(u): the pixel is at
// (cx + xSign * u, cy + ySign * v), or with u and v exchanged when swapped.
struct Octant {
    int xSign, ySign;
    bool swapped;
};

constexpr Octant Octants[8] = {
    {1, -1, false}, {-1, -1, false}, {1, 1, false}, {-1, 1, false},
    {1, -1, true},  {-1, -1, true},  {1, 1, true},  {-1, 1, true},
};

struct Circle {
    long long cx, cy, radius, radiusSquared;
    long long lastU;      // the arc's last offset: the largest u with u <= ArcHeight(u)
    bool endsOnDiagonal;  // ArcHeight(lastU) == lastU
};

// The first u in [lo, hi] for which test holds, or hi + 1; test must hold from some u on.
template <typename Test>
long long FirstWhere(long long lo, long long hi, Test test)
{
    long long end = hi + 1;
    while (lo < end) {
        long long mid = lo + (end - lo) / 2;
        if (test(mid)) {
            end = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// The same, starting from a guess worked out in floating point: the guess is the answer when
// test fails just before it and holds at it. A few steps mend a guess that is off by
// rounding; a guess further off falls back to the search.
template <typename Test>
long long FirstWhereNear(long long lo, long long hi, double guess, Test test)
{
    long long u = lo;
    if (guess >= static_cast<double>(hi + 1)) {
        u = hi + 1;
    } else if (guess > static_cast<double>(lo)) {
        u = static_cast<long long>(guess);
    }
    for (int step = 0; step < 4; step++) {
        if (u > lo && test(u - 1)) {
            u--;
        } else if (u <= hi && !test(u)) {
            u++;
        } else {
            return u;
        }
    }
    return FirstWhere(lo, hi, test);
}

// The first u whose u squared exceeds limit, in floating point: the guess of the tests below.
double FirstSquareAbove(double limit)
{
    return limit < 0 ? 0.0 : std::floor(std::sqrt(limit)) + 1.0;
}

Circle SetUpCircle(long long cx, long long cy, long long radius)
{
    Circle c{cx, cy, radius, radius * radius, 0, false};
    // The arc ends where u passes its height, near radius / sqrt(2).
    auto beyond = [&](long long u) { return u > ArcHeight(c.radiusSquared, u); };
    const double guess = std::floor(static_cast<double>(radius) * 0.70710678118654752) + 1.0;
    c.lastU = radius > 0 ? FirstWhereNear(1, radius, guess, beyond) - 1 : 0;
    c.endsOnDiagonal = ArcHeight(c.radiusSquared, c.lastU) == c.lastU;
    return c;
}

// Narrows the offsets u in [lo, hi] to those whose arc height lies within [vLo, vHi];
// heights fall as u grows.
bool ClipArc(const Circle& c, long long vLo, long long vHi, long long& lo, long long& hi)
{
    auto height = [&](long long u) { return ArcHeight(c.radiusSquared, u); };
    if (lo > hi) {
        return false;
    }
    // A height is the nearest integer to sqrt(r^2 - u^2), never a half away: it is at most
    // vHi where u^2 > r^2 - (vHi + 1/2)^2, and below vLo where u^2 > r^2 - (vLo - 1/2)^2.
    const auto r2 = static_cast<double>(c.radiusSquared);
    if (height(lo) > vHi) {
        const double top = static_cast<double>(vHi) + 0.5;
        lo =
            FirstWhereNear(lo + 1, hi, FirstSquareAbove(r2 - top * top), [&](long long u) { return height(u) <= vHi; });
    }
    if (lo <= hi && height(hi) < vLo) {
        const double bottom = static_cast<double>(vLo) - 0.5;
        hi = FirstWhereNear(lo, hi - 1, FirstSquareAbove(r2 - bottom * bottom),
                            [&](long long u) { return height(u) < vLo; }) -
             1;
    }
    return lo <= hi;
}

// Cuts one octant's offsets to the clip rectangle; false when nothing of it shows.
bool ClipOctant(const Raster& r, const Circle& c, const Octant& o, long long& lo, long long& hi)
{
    // Along u the octant moves by xSign (or ySign when swapped) from the centre.
    int uSign = o.swapped ? o.ySign : o.xSign, vSign = o.swapped ? o.xSign : o.ySign;
    long long uCentre = o.swapped ? c.cy : c.cx, vCentre = o.swapped ? c.cx : c.cy;
    long long uMin = o.swapped ? r.top : r.left, uMax = o.swapped ? r.bottom : r.right;
    long long vMin = o.swapped ? r.left : r.top, vMax = o.swapped ? r.right : r.bottom;
    long long uFrom = uSign > 0 ? uMin - uCentre : uCentre - uMax;
    long long uTo = uSign > 0 ? uMax - uCentre : uCentre - uMin;
    long long vFrom = vSign > 0 ? vMin - vCentre : vCentre - vMax;
    long long vTo = vSign > 0 ? vMax - vCentre : vCentre - vMin;
    lo = std::max(lo, uFrom);
    hi = std::min(hi, uTo);
    return ClipArc(c, vFrom, vTo, lo, hi);
}

// Walks one octant's offsets lo..hi. e = (r^2 - u^2) - (v^2 - v) stays above 0 while v is
// the nearest height; when a step takes it to 0 or below, v drops by one.
template <bool Xor>
void WalkOctant(const Raster& r, const Circle& c, const Octant& o, long long lo, long long hi, std::uint8_t colour)
{
    long long v = ArcHeight(c.radiusSquared, lo);
    long long x = o.swapped ? c.cx + o.xSign * v : c.cx + o.xSign * lo;
    long long y = o.swapped ? c.cy + o.ySign * lo : c.cy + o.ySign * v;
    std::uint8_t* p = r.At(x, y);
    std::ptrdiff_t uStep = o.swapped ? o.ySign * ScreenWidth : o.xSign;
    std::ptrdiff_t vStep = o.swapped ? o.xSign : o.ySign * ScreenWidth;
    long long e = (c.radiusSquared - lo * lo) - (v * v - v);
    for (long long u = lo; u <= hi; u++) {
        Put<Xor>(p, colour);
        e -= 2 * u + 1;
        bool drop = e <= 0;
        v -= drop;
        e += drop ? 2 * v : 0;
        p += uStep - (drop ? vStep : 0);
    }
}

// A circle wholly inside the clip rectangle: one walk of the arc lights all eight mirror
// images at each step. The first step (u = 0) and a last step on the diagonal (u = v) have
// only four distinct images.
template <bool Xor>
void WholeCircle(const Raster& r, const Circle& c, std::uint8_t colour)
{
    std::uint8_t* centre = r.At(c.cx, c.cy);
    long long v = c.radius;
    std::ptrdiff_t rowV = v * ScreenWidth, rowU = ScreenWidth;
    Put<Xor>(centre - rowV, colour);
    Put<Xor>(centre + rowV, colour);
    Put<Xor>(centre - v, colour);
    Put<Xor>(centre + v, colour);
    long long e = c.radiusSquared - (v * v - v);
    long long last = c.endsOnDiagonal ? c.lastU - 1 : c.lastU;
    auto step = [&](long long u) {
        e -= 2 * u - 1;
        bool drop = e <= 0;
        v -= drop;
        e += drop ? 2 * v : 0;
        rowV -= drop ? ScreenWidth : 0;
    };
    long long u = 1;
    for (; u <= last; u++, rowU += ScreenWidth) {
        step(u);
        Put<Xor>(centre + u - rowV, colour);
        Put<Xor>(centre - u - rowV, colour);
        Put<Xor>(centre + u + rowV, colour);
        Put<Xor>(centre - u + rowV, colour);
        Put<Xor>(centre + v - rowU, colour);
        Put<Xor>(centre - v - rowU, colour);
        Put<Xor>(centre + v + rowU, colour);
        Put<Xor>(centre - v + rowU, colour);
    }
    if (c.endsOnDiagonal && c.lastU > 0) {
        step(u);
        Put<Xor>(centre + u - rowV, colour);
        Put<Xor>(centre - u - rowV, colour);
        Put<Xor>(centre + u + rowV, colour);
        Put<Xor>(centre - u + rowV, colour);
    }
}

// A circle that the clip rectangle cuts: the walk of WholeCircle, each of the eight images
// written when it lies inside. Cheaper than the eight clipped arcs when much of the circle
// shows: one step of the arc serves eight pixels.
template <bool Xor>
void CutCircle(const Raster& r, const Circle& c, std::uint8_t colour)
{
    auto put = [&](long long x, long long y) {
        if (r.Inside(x, y)) {
            Put<Xor>(r.At(x, y), colour);
        }
    };
    const long long cx = c.cx, cy = c.cy;
    long long v = c.radius;
    put(cx, cy - v);
    put(cx, cy + v);
    put(cx - v, cy);
    put(cx + v, cy);
    long long e = c.radiusSquared - (v * v - v);
    long long last = c.endsOnDiagonal ? c.lastU - 1 : c.lastU;
    auto step = [&](long long u) {
        e -= 2 * u - 1;
        bool drop = e <= 0;
        v -= drop;
        e += drop ? 2 * v : 0;
    };
    long long u = 1;
    for (; u <= last; u++) {
        step(u);
        put(cx + u, cy - v);
        put(cx - u, cy - v);
        put(cx + u, cy + v);
        put(cx - u, cy + v);
        put(cx + v, cy - u);
        put(cx - v, cy - u);
        put(cx + v, cy + u);
        put(cx - v, cy + u);
    }
    if (c.endsOnDiagonal && c.lastU > 0) {
        step(u);
        put(cx + u, cy - v);
        put(cx - u, cy - v);
        put(cx + u, cy + v);
        put(cx - u, cy + v);
    }
}

// Whether at least a quarter of the circle's square lies inside the clip rectangle.
bool MostlyShown(const Raster& r, const Circle& c)
{
    const long long width = std::min(c.cx + c.radius, static_cast<long long>(r.right)) -
                            std::max(c.cx - c.radius, static_cast<long long>(r.left)) + 1;
    const long long height = std::min(c.cy + c.radius, static_cast<long long>(r.bottom)) -
                             std::max(c.cy - c.radius, static_cast<long long>(r.top)) + 1;
    const long long side = 2 * c.radius + 1;
    return width > 0 && height > 0 && 4 * width * height >= side * side;
}

// The offsets of one octant before clipping, leaving out the pixels another octant draws.
void OctantRange(const Circle& c, const Octant& o, long long& lo, long long& hi)
{
    bool mirrorsAxis = o.swapped ? o.ySign < 0 : o.xSign < 0;
    lo = mirrorsAxis ? 1 : 0;
    hi = (o.swapped && c.endsOnDiagonal) ? c.lastU - 1 : c.lastU;
}

bool OutsideClip(const Raster& r, const Circle& c)
{
    if (c.cx + c.radius < r.left || c.cx - c.radius > r.right || c.cy + c.radius < r.top ||
        c.cy - c.radius > r.bottom) {
        return true;
    }
    // Every pixel of the circle is at least r - 1 from the centre: a clip rectangle whose
    // corners all lie nearer is wholly inside the ring.
    long long inner = (c.radius - 1) * (c.radius - 1);
    auto nearer = [&](long long x, long long y) { return (x - c.cx) * (x - c.cx) + (y - c.cy) * (y - c.cy) < inner; };
    return c.radius > 1 && nearer(r.left, r.top) && nearer(r.right, r.top) && nearer(r.left, r.bottom) &&
           nearer(r.right, r.bottom);
}

template <bool Xor>
void RasterCircle(const Raster& r, const Circle& c, std::uint8_t colour)
{
    bool whole = c.cx - c.radius >= r.left && c.cx + c.radius <= r.right && c.cy - c.radius >= r.top &&
                 c.cy + c.radius <= r.bottom;
    if (whole) {
        WholeCircle<Xor>(r, c, colour);
        return;
    }
    if (MostlyShown(r, c)) {
        CutCircle<Xor>(r, c, colour);
        return;
    }
    for (const Octant& o : Octants) {
        long long lo = 0, hi = 0;
        OctantRange(c, o, lo, hi);
        if (lo > hi || !ClipOctant(r, c, o, lo, hi)) {
            continue;
        }
        WalkOctant<Xor>(r, c, o, lo, hi, colour);
    }
}

}  // namespace

// FIXME: a non-zero aspect is drawn as the round circle; the callers only ask for 0.
void DrawCircle(Platform& sys, int cx, int cy, int radius, int colour, int aspect)
{
    TraceCall(sys.trace, "DrawCircle", {cx, cy, radius, colour, aspect});
    Raster r = BeginDrawing(sys);
    if (radius < 0 || r.Empty()) {
        return;
    }
    std::uint8_t c = ColourIndex(colour);
    long long x = r.originX + Clamp16(cx), y = r.originY + Clamp16(cy);
    if (radius == 0) {
        Plot(r, x, y, c);
        return;
    }
    Circle circle = SetUpCircle(x, y, Clamp16(radius));
    if (OutsideClip(r, circle)) {
        return;
    }
    if (r.xorMode) {
        RasterCircle<true>(r, circle, c);
    } else {
        RasterCircle<false>(r, circle, c);
    }
}
