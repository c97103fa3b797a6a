// What a window takes: the window in drawing units and its three inside tests, and the
// window's outline on the screen.
#include <algorithm>

#include "edit/edit.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

Window WindowOfCorners(const View& v, float xa, float ya, float xb, float yb)
{
    Window w;
    w.xmin = ToDrawingX(v, std::min(xa, xb));
    w.xmax = ToDrawingX(v, std::max(xa, xb));
    w.ymin = ToDrawingY(v, std::min(ya, yb));
    w.ymax = ToDrawingY(v, std::max(ya, yb));
    return w;
}

bool EndInside(const Window& w, float x, float y, float layer)
{
    return layer > 0.0f && x > w.xmin && x < w.xmax && y > w.ymin && y < w.ymax;
}

// X1 and X2 are compared as stored: a stroke drawn right to left has its larger x tested
// against xmin.
bool LineInside(const Window& w, InsideTest test, float x1, float y1, float x2, float y2, float layer)
{
    if (layer <= 0.0f) {
        return false;
    }
    const float yLow = std::min(y1, y2), yHigh = std::max(y1, y2);
    switch (test) {
    case InsideTest::Strict:
        return x1 > w.xmin && x2 < w.xmax && yLow > w.ymin && yHigh < w.ymax;
    case InsideTest::Inclusive:
        return x1 >= w.xmin && x2 <= w.xmax && yLow >= w.ymin && yHigh <= w.ymax;
    case InsideTest::PerEnd:
        return EndInside(w, x1, y1, layer) && EndInside(w, x2, y2, layer);
    }
    return false;
}

bool CentreInside(const Window& w, InsideTest test, float cx, float cy, int layer)
{
    if (layer < 1) {
        return false;
    }
    if (test == InsideTest::Inclusive) {
        return cx >= w.xmin && cx <= w.xmax && cy >= w.ymin && cy <= w.ymax;
    }
    return cx > w.xmin && cx < w.xmax && cy > w.ymin && cy < w.ymax;
}

WindowOutline::WindowOutline(Program& program, const LocatedWindow& located)
    : p(program), x1(ToPixel(located.xa)), y1(ToPixel(located.ya)), x2(ToPixel(located.xb)), y2(ToPixel(located.yb))
{
    Draw();
}

WindowOutline::~WindowOutline()
{
    Remove();
}

void WindowOutline::Remove()
{
    if (shown) {
        Draw();
        shown = false;
    }
}

// The same four sides as the rubber rectangle of the corner dialogue, in exclusive-or
// whatever the write mode of the moment, which is left as it was.
void WindowOutline::Draw()
{
    Platform& sys = p.sys;
    const ViewportScope screen(sys, 0, 0, ScreenRight, ScreenBottom);
    const WriteModeScope exclusiveOr(sys, WriteXor);
    const HiddenPointer hidden(sys);
    DrawLine(sys, x1, y1, x1, y2, 7, 0);
    DrawLine(sys, x1, y2, x2, y2, 7, 0);
    DrawLine(sys, x2, y2, x2, y1, 7, 0);
    DrawLine(sys, x2, y1, x1, y1, 7, 0);
}
