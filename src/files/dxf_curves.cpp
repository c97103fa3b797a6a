// Curves of DXF entities as points: elliptic arcs, B-splines by de Boor's evaluation, and
// curves through fit points.
#include <algorithm>
#include <cmath>

#include "draw/draw.h"
#include "files/dxf_parts.h"
#include "shared.h"

namespace {

// Turns analytic curves into lists of points that callers can join with straight chords. All four
// public functions are stateless and get their chord counts from ArcChordCount: arcs and ellipses
// pass it their sweep, while splines and fitted curves estimate one for each span from how far its
// control points turn. Both ends of a curve are in the list, so n chords give n + 1 points.
// Unusable spline data gives an empty list.
constexpr double Pi = 3.14159265358979323846;
constexpr int MostSplineChords = 4096;

// How far the legs between points turn, in degrees: the sweep that a span of a curve drawn
// near them goes through, so that it takes the chords of an arc of that sweep.
double Turning(const DxfPoint* p, int count)
{
    // The cross and dot products of two legs give the signed angle between them through atan2. For
    // (0,0), (1,0), (1,1) they are 1 and 0, so the turn is 90 degrees. A leg of no length has no
    // direction and is passed over.
    double sum = 0.0;
    for (int i = 2; i < count; ++i) {
        const double ax = p[i - 1].x - p[i - 2].x, ay = p[i - 1].y - p[i - 2].y;
        const double bx = p[i].x - p[i - 1].x, by = p[i].y - p[i - 1].y;
        if ((ax != 0.0 || ay != 0.0) && (bx != 0.0 || by != 0.0)) {
            sum += std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by));
        }
    }
    return std::min(sum * 180.0 / Pi, 360.0);
}

// The chords of one span: as an arc of its turning, within the whole curve's share.
int SpanChords(const DxfPoint* p, int count, int spans)
{
    // Ten spans get at most 409 chords each. Above 4096 spans the division gives 0, which is
    // raised to 1 so that each span still reaches its end.
    const int share = std::max(1, MostSplineChords / std::max(1, spans));
    return std::max(1, std::min(ArcChordCount(static_cast<float>(Turning(p, count))), share));
}

}  // namespace

std::vector<DxfPoint> ArcPoints(double cx, double cy, double radius, double startAngle, double sweep)
{
    const int n = ArcChordCount(static_cast<float>(sweep));
    const double step = sweep / n;
    std::vector<DxfPoint> points;
    points.reserve(static_cast<size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double angle = (startAngle + k * step) * DegreesToRadians;
        // Sine is subtracted because y grows downwards: at 90 degrees the point lies above the
        // centre, at cy - radius.
        points.push_back({cx + radius * std::cos(angle), cy - radius * std::sin(angle)});
    }
    return points;
}

// Here t0 and sweep are in radians, unlike the degrees of ArcPoints. Both axes are vectors from
// the centre: t = 0 gives c + major, a quarter turn c + minor.
std::vector<DxfPoint> EllipsePoints(DxfPoint c, DxfPoint major, DxfPoint minor, double t0, double sweep)
{
    const int n = ArcChordCount(static_cast<float>(sweep * 180.0 / Pi));
    std::vector<DxfPoint> points;
    points.reserve(static_cast<size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double t = t0 + sweep * k / n;
        points.push_back({c.x + major.x * std::cos(t) + minor.x * std::sin(t),
                          c.y + major.y * std::cos(t) + minor.y * std::sin(t)});
    }
    return points;
}

std::vector<DxfPoint> SplinePoints(int degree, const std::vector<double>& knots, const std::vector<DxfPoint>& control,
                                   const std::vector<double>& weights)
{
    const int n = static_cast<int>(control.size());
    // A cubic with 4 control points needs exactly 8 knots; the evaluation's indexing relies on
    // this count.
    if (degree < 1 || degree > 10 || n <= degree || static_cast<int>(knots.size()) != n + degree + 1) {
        return {};
    }
    for (size_t i = 1; i < knots.size(); ++i) {
        // Written as a negation so that a NaN knot is refused along with a falling one.
        if (!(knots[i] >= knots[i - 1])) {
            return {};
        }
    }
    const bool rational = static_cast<int>(weights.size()) == n;
    // Homogeneous control points: x w, y w, w.
    struct H {
        double x, y, w;
    };
    std::vector<H> d(static_cast<size_t>(degree) + 1);
    auto evaluate = [&](int span, double t) {
        for (int j = 0; j <= degree; ++j) {
            const DxfPoint& p = control[static_cast<size_t>(span - degree + j)];
            // A weight that is not positive counts as 1, which keeps the final division by h.w
            // away from zero.
            const double w = rational && weights[static_cast<size_t>(span - degree + j)] > 0
                                 ? weights[static_cast<size_t>(span - degree + j)]
                                 : 1.0;
            d[static_cast<size_t>(j)] = {p.x * w, p.y * w, w};
        }
        for (int r = 1; r <= degree; ++r) {
            // Runs downwards because each entry needs its lower neighbour from the previous round,
            // which an upward loop would already have overwritten.
            for (int j = degree; j >= r; --j) {
                const double left = knots[static_cast<size_t>(j + span - degree)];
                const double right = knots[static_cast<size_t>(j + 1 + span - r)];
                const double alpha = right > left ? (t - left) / (right - left) : 0.0;
                H& a = d[static_cast<size_t>(j)];
                const H& b = d[static_cast<size_t>(j - 1)];
                a = {(1 - alpha) * b.x + alpha * a.x, (1 - alpha) * b.y + alpha * a.y, (1 - alpha) * b.w + alpha * a.w};
            }
        }
        const H& h = d[static_cast<size_t>(degree)];
        return DxfPoint{h.x / h.w, h.y / h.w};
    };
    // Repeated knots make empty spans, which take no share of the chords: the cubic knots
    // 0,0,0,0,1,2,2,2,2 have two real spans.
    int spans = 0;
    for (int span = degree; span < n; ++span) {
        spans += knots[static_cast<size_t>(span + 1)] > knots[static_cast<size_t>(span)] ? 1 : 0;
    }
    std::vector<DxfPoint> points;
    for (int span = degree; span < n; ++span) {
        const double a = knots[static_cast<size_t>(span)], b = knots[static_cast<size_t>(span + 1)];
        if (!(b > a)) {
            continue;
        }
        // The span lies within the hull of its degree + 1 control points.
        const int perSpan = SpanChords(&control[static_cast<size_t>(span - degree)], degree + 1, spans);
        // Later spans skip k = 0, the parameter at which the span before ended.
        for (int k = points.empty() ? 0 : 1; k <= perSpan; ++k) {
            points.push_back(evaluate(span, a + (b - a) * k / perSpan));
        }
    }
    return points;
}

std::vector<DxfPoint> CurveThrough(const std::vector<DxfPoint>& given, bool closed)
{
    if (given.size() < 3) {
        std::vector<DxfPoint> points = given;
        if (closed && given.size() == 2) {
            points.push_back(given.front());
        }
        return points;
    }
    const int n = static_cast<int>(given.size());
    auto at = [&](int i) {
        if (closed) {
            // The remainder of a negative index is negative in C++, so n is added: with n = 4,
            // index -1 becomes 3.
            return given[static_cast<size_t>((i % n + n) % n)];
        }
        // An open curve repeats its end points as the missing outer neighbours.
        return given[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int spans = closed ? n : n - 1;
    std::vector<DxfPoint> points{given.front()};
    for (int i = 0; i < spans; ++i) {
        const DxfPoint p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const DxfPoint around[] = {p0, p1, p2, p3};
        const int perSpan = SpanChords(around, 4, spans);
        for (int k = 1; k <= perSpan; ++k) {
            const double t = static_cast<double>(k) / perSpan, t2 = t * t, t3 = t2 * t;
            auto blend = [&](double a, double b, double c, double d) {
                // A Catmull-Rom cubic: t = 0 gives b and t = 1 gives c, so the curve passes
                // through each given point. For 0, 0, 10, 0 at t = 0.5 it gives 5.625.
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
            };
            points.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return points;
}
