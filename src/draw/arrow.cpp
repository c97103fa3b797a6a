// Arrowheads: two barbs at the first endpoint of a line, pointing along it; AP puts one on
// the next segment of the line sequence.
#include <cmath>
#include <utility>

#include "draw/draw.h"
#include "frame/outcome.h"
#include "numbers.h"
#include "platform/kit.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr double RadiansToDegrees = 57.29577951307855;
constexpr int DimensionPen = 7;

// The line's direction from P = (X1, Y1) towards Q = (X2, Y2), degrees counter-clockwise as
// seen on the screen (world y grows downwards).
double DirectionAngle(float x1, float y1, float x2, float y2)
{
    if (x1 != x2) {
        return -std::atan((y1 - y2) / (x1 - x2)) * RadiansToDegrees;
    }
    return y1 >= y2 ? 90.0 : -90.0;
}

struct Barb {
    float x1, y1, x2, y2;
};

// The barb from P to (px + u, py - v) turned about P by a degrees counter-clockwise on the
// screen, with its endpoints in X1 <= X2 order.
Barb TurnedBarb(float px, float py, double u, double v, double a)
{
    const double c = std::cos(a * DegreesToRadians);
    const double s = std::sin(a * DegreesToRadians);
    Barb b{px, py, static_cast<float>(px + u * c - v * s), static_cast<float>(py - (u * s + v * c))};
    if (b.x1 > b.x2) {
        std::swap(b.x1, b.x2);
        std::swap(b.y1, b.y2);
    }
    return b;
}

}  // namespace

void ArrowHead(Program& p, int i, ArrowPen pen)
{
    const LineStore& ls = p.lines;
    const float px = ls.X1[i], py = ls.Y1[i];
    const double s = p.textSettings.TextSize;
    const double a = DirectionAngle(px, py, ls.X2[i], ls.Y2[i]);
    const double side = ls.X1[i] > ls.X2[i] ? -1.0 : 1.0;
    if (!MakeRoomForLines(p, 2)) {
        return;
    }
    const int colour = pen == ArrowPen::Dimension ? DimensionPen : p.current.CurrentColour;
    const float layer = static_cast<float>(p.current.CurrentLayer);
    const Barb barbs[2] = {TurnedBarb(px, py, 6 * side * s, 2 * s, a), TurnedBarb(px, py, 6 * side * s, -2 * s, a)};
    if (!AllFitDrawing({barbs[0].x2, barbs[0].y2, barbs[1].x2, barbs[1].y2, barbs[0].x1, barbs[0].y1, barbs[1].x1, barbs[1].y1})) {
        RefusalBeep(p.sys);  // barbs too long for the drawing: no arrowhead
        return;
    }
    {
        const WriteModeScope replace(p.sys, WriteReplace);
        for (const Barb& b : barbs) {
            if (AddLine(p, b.x1, b.y1, b.x2, b.y2, MakePen(colour, 0), layer)) {
                DrawStoredLine(p, p.lines.LineCount, colour, 0);
            }
        }
    }
    DrawUsageStatus(p);
}

void AttachArmedArrow(Program& p, int i)
{
    if (i == 0 || !p.loop.ArrowRequest) {
        return;
    }
    ArrowHead(p, i, ArrowPen::Current);
    p.loop.ArrowRequest = false;
}

Outcome Cmd_AP(Program& p)
{
    p.loop.ArrowRequest = true;
    return Outcome::Done;
}
