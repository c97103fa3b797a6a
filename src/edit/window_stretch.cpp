// WS: the end points inside a window moved by the offset; a record with both ends inside
// moves whole, one with one end inside stretches.
#include <cmath>

#include "edit/edit.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"

namespace {

enum class End { First, Second };

// The end is tested where it is now: the second end is tested after the first has moved.
void StretchEnd(Program& p, const Window& w, int i, End end, float dx, float dy, Pass pass)
{
    LineStore& ls = p.lines;
    std::vector<float>& xs = end == End::First ? ls.X1 : ls.X2;
    std::vector<float>& ys = end == End::First ? ls.Y1 : ls.Y2;
    if (!EndInside(w, xs[i], ys[i], ls.Layer[i]) || !AllFitDrawing({xs[i] + dx, ys[i] + dy})) {
        return;
    }
    ErasePassRecord(p, i);
    xs[i] += dx;
    ys[i] += dy;
    p.drawing.DrawingChanged = true;
    DrawPassRecord(p, i, pass);
}

}  // namespace

void StretchInside(Program& p, const Window& w, float dx, float dy, Pass pass)
{
    for (int i = 1; i <= p.lines.LineCount; ++i) {
        StretchEnd(p, w, i, End::First, dx, dy, pass);
        StretchEnd(p, w, i, End::Second, dx, dy, pass);
    }
}

void StretchCirclesInside(Program& p, const Window& w, float dx, float dy)
{
    MoveCirclesInside(p, w, dx, dy);
}

Outcome Cmd_WS(Program& p)
{
    WindowOperation op(p);
    if (!op.LocateWindowAndDestination("Locate copy destination")) {
        return Outcome::Cancelled;
    }
    op.RemoveOutline();
    const Window& w = op.window;
    const float dx = op.dx, dy = op.dy;
    OperationScope drawing(p);
    StretchInside(p, w, dx, dy, Pass::Lines);
    StretchCirclesInside(p, w, dx, dy);
    const TextPass strokes(p);
    StretchInside(p, w, dx, dy, Pass::Text);
    return Outcome::Done;
}
