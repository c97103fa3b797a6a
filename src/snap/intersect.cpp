// Where two lines meet: the intersection snap and the commands that join or cut lines
// share it, with the same failures.
#include <cmath>

#include "numbers.h"
#include "program.h"
#include "snap/snap.h"

namespace {

constexpr double ScreenLimit = 32000.0;

struct Segment {
    double x1, y1, x2, y2;
    bool Vertical() const { return x1 == x2; }
    bool Horizontal() const { return y1 == y2; }
    double Slope() const { return (y2 - y1) / (x2 - x1); }
    // The y of the line (not vertical) at x.
    double YAt(double x) const { return y1 + Slope() * (x - x1); }
};

Segment Record(const LineStore& ls, int i)
{
    return {ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]};
}

// False for two vertical, two horizontal or two parallel lines.
bool MeetingPoint(const Segment& a, const Segment& b, double& x, double& y)
{
    if ((a.Vertical() && b.Vertical()) || (a.Horizontal() && b.Horizontal())) {
        return false;
    }
    if (a.Vertical()) {
        x = a.x1;
        y = b.Horizontal() ? b.y1 : b.YAt(x);
        return true;
    }
    if (b.Vertical()) {
        x = b.x1;
        y = a.Horizontal() ? a.y1 : a.YAt(x);
        return true;
    }
    double ma = a.Slope(), mb = b.Slope();
    if (ma == mb) {
        return false;
    }
    x = (b.y1 - a.y1 + ma * a.x1 - mb * b.x1) / (ma - mb);
    y = a.YAt(x);
    return true;
}

bool OnScreenGrid(const View& v, double x, double y)
{
    return std::abs((x + v.ViewOffsetX) * v.ViewScale) <= ScreenLimit &&
           std::abs((y + v.ViewOffsetY) * v.ViewScale) <= ScreenLimit;
}

// Every endpoint of both lines and the meeting point must lie within 32000 pixels of the
// screen's origin.
bool WithinScreenRange(const View& v, const Segment& a, const Segment& b, double x, double y)
{
    return OnScreenGrid(v, a.x1, a.y1) && OnScreenGrid(v, a.x2, a.y2) && OnScreenGrid(v, b.x1, b.y1) &&
           OnScreenGrid(v, b.x2, b.y2) && OnScreenGrid(v, x, y);
}

}  // namespace

// Leaves x and y alone when it fails.
bool IntersectLines(Program& p, int a, int b, float& x, float& y)
{
    const LineStore& ls = p.lines;
    if (a < 1 || a > ls.LineCount || b < 1 || b > ls.LineCount) {
        return false;  // a pick of nothing
    }
    Segment first = Record(ls, a), second = Record(ls, b);
    double mx = 0, my = 0;
    // A view zoomed far out reaches farther than the drawing can hold: a meeting point out
    // there is no point to join at either.
    if (!MeetingPoint(first, second, mx, my) || !WithinScreenRange(p.view, first, second, mx, my) ||
        !AllFitDrawing({mx, my})) {
        return false;
    }
    x = static_cast<float>(mx);
    y = static_cast<float>(my);
    return true;
}
