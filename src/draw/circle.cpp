// CI: a whole circle in the circle table, its centre and radius given with the pointer or
// typed; and the radius step that polygons and arcs share with it.
#include <cmath>

#include "draw/draw.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr int RubberColour = 7;
constexpr int CircleColour = 7;

// The figure through the pointer, drawn again only after the pointer has moved.
struct RubberFigure {
    bool shown = false;
    float radius = 0;
    int pointerX = 0, pointerY = 0;
};

float Distance(float ax, float ay, float bx, float by)
{
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

void EraseFigure(RubberFigure& r, const std::function<void(float)>& preview)
{
    if (r.shown) {
        preview(r.radius);
        r.shown = false;
    }
}

void FollowPointer(Program& p, RubberFigure& r, float cx, float cy, const std::function<void(float)>& preview)
{
    const int x = p.loop.PointerX, y = p.loop.PointerY;
    if (x == r.pointerX && y == r.pointerY) {
        return;
    }
    EraseFigure(r, preview);
    r.pointerX = x;
    r.pointerY = y;
    r.radius = Distance(cx, cy, static_cast<float>(x), static_cast<float>(y));
    r.shown = true;
    preview(r.radius);
}

// The centre dot, in exclusive-or: drawn twice it is gone.
void DrawCentreDot(Program& p, float cx, float cy)
{
    const int x = ToPixel(cx), y = ToPixel(cy);
    HidePointer(p.sys);
    DrawLine(p.sys, x, y, x, y, RubberColour, 0);
    ShowPointer(p.sys);
}

void PreviewCircle(Program& p, float cx, float cy, float radius)
{
    HidePointer(p.sys);
    DrawCircle(p.sys, ToPixel(cx), ToPixel(cy), ToPixel(radius), RubberColour, 0);
    ShowPointer(p.sys);
}

// Drawn from the stored row as a redraw draws it: the circle and its centre point.
void DrawStoredCircle(Program& p, int c)
{
    const CircleTable& ct = p.circles;
    const View& v = p.view;
    const int x = ToPixel(ToScreenX(v, ct.CentreX[c])), y = ToPixel(ToScreenY(v, ct.CentreY[c]));
    HidePointer(p.sys);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawCircle(p.sys, x, y, ToPixel(ct.Radius[c] * v.ViewScale), CircleColour, 0);
    DrawLine(p.sys, x, y, x, y, CircleColour, 0);
    SetTextStyle(p.sys, 1, 1, WriteXor);
    ShowPointer(p.sys);
}

void ResetPointerAndViewport(Program& p)
{
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
}

}  // namespace

std::optional<ScreenPoint> LocateFigureCentre(Program& p, const std::string& prompt)
{
    SetTextStyle(p.sys, 1, 1, WriteXor);
    PromptMessage(p, prompt, Colour::Yellow);
    SetPointerRange(p.sys, AxisHorizontal, 1, p.screen.DrawingRight - 1);
    const LocatedAnswer answer = LocateAnswer(p, prompt, TypedKey::MovesPointer);
    PromptMessage(p, prompt, Colour::Black);
    if (answer.outcome == Located::Cancelled) {
        return std::nullopt;
    }
    return answer.at;
}

// A typed value too large for the stores beeps, and the wait goes on.
std::optional<float> LocateRadius(Program& p, const std::string& prompt, float cx, float cy,
                                  const std::function<void(float)>& preview)
{
    const std::string question = prompt + " ";
    SetTextStyle(p.sys, 1, 1, WriteXor);
    PromptMessage(p, question, Colour::Yellow);
    MovePointer(p.sys, ToPixel(cx), ToPixel(cy));
    SetViewport(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    RubberFigure rubber;
    rubber.pointerX = ToPixel(cx);
    rubber.pointerY = ToPixel(cy);
    const PointFollower follow = [&](Program&) { FollowPointer(p, rubber, cx, cy, preview); };
    for (;;) {
        const LocatedAnswer at = LocateAnswer(p, prompt, TypedKey::Value, follow);
        if (at.outcome == Located::Cancelled) {
            EraseFigure(rubber, preview);
            PromptMessage(p, question, Colour::Black);
            return std::nullopt;
        }
        float radius = Distance(cx, cy, at.at.x, at.at.y);
        if (at.outcome == Located::Value && Val(at.text) != 0) {
            radius = static_cast<float>(Val(at.text) * p.view.ViewScale);
        }
        if (std::isfinite(radius) && FitsDrawing(radius / p.view.ViewScale)) {
            EraseFigure(rubber, preview);
            PromptMessage(p, question, Colour::Black);
            return radius;
        }
        RefusalBeep(p.sys, BeepLength::Long);
    }
}

// 1-3 the centre (with its dot), 4-7 the radius, 8 the row, 9 the pointer and viewport back.
Outcome Cmd_CI(Program& p)
{
    EndRubberBand(p, p.prompt.callX, p.prompt.callY, /*bandShown=*/true);
    const std::optional<ScreenPoint> centre = LocateFigureCentre(p, "Locate center of circle");
    if (!centre) {
        ResetPointerAndViewport(p);
        return Outcome::Cancelled;
    }
    const float cx = centre->x, cy = centre->y;
    DrawCentreDot(p, cx, cy);
    const std::optional<float> radius = LocateRadius(
        p, "Enter radius of circle", cx, cy, [&p, cx, cy](float r) { PreviewCircle(p, cx, cy, r); });
    DrawCentreDot(p, cx, cy);
    if (radius) {
        const View& v = p.view;
        // A negative typed radius draws the same circle as its size.
        if (AddCircle(p, ToDrawingX(v, cx), ToDrawingY(v, cy), std::abs(*radius) / v.ViewScale,
                      static_cast<float>(p.current.CurrentLayer))) {
            DrawStoredCircle(p, p.circles.CircleCount);
        }
    }
    ResetPointerAndViewport(p);
    return radius ? Outcome::Done : Outcome::Cancelled;
}
