// The nearest-endpoint snap: NP, the right mouse button, and the right button in every
// point dialogue.
#include <cmath>

#include "frame/interaction.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "snap/snap.h"
#include "view/view.h"

namespace {

constexpr float NoCandidate = 32000.0f;

struct Endpoint {
    bool found = false;
    float x = 0, y = 0;
};

// City-block distance in drawing units; ties keep the earlier line, and a line's first
// endpoint before its second. Hidden lines take no part.
Endpoint NearestEndpoint(const Program& p, float qx, float qy)
{
    const LineStore& ls = p.lines;
    float best = NoCandidate;
    Endpoint e;
    auto consider = [&](float x, float y, float layer) {
        float d = std::abs(qx - x) + std::abs(qy - y);
        if (d < best && layer > 0.0f) {
            best = d;
            e = {true, x, y};
        }
    };
    for (int i = 1; i <= ls.LineCount; ++i) {
        consider(ls.X1[i], ls.Y1[i], ls.Layer[i]);
        consider(ls.X2[i], ls.Y2[i], ls.Layer[i]);
    }
    return e;
}

// The typed form asks for the point first; false on Esc.
bool LocateNearestPoint(Program& p)
{
    const char* const prompt = "Locate nearest point";
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    PromptMessage(p, prompt, Colour::Yellow);
    bool clicked = WaitForSnapClick(p);
    PromptMessage(p, prompt, Colour::Black);
    return clicked;
}

// A point right of the drawing area would put the pointer on the side menu: the pointer
// stops 15 pixels inside the edge, while the loop's position keeps the point.
void MovePointerToPoint(Program& p)
{
    const int right = p.screen.DrawingRight;
    const LoopState& lp = p.loop;
    MovePointer(p.sys, lp.PointerX > right ? right - 15 : lp.PointerX, lp.PointerY);
}

}  // namespace

// With no visible line there is no endpoint: no point and no click, so the press is ignored.
void SnapNearestPoint(Program& p, bool showPrompt)
{
    if (showPrompt && !LocateNearestPoint(p)) {
        DeliverNoPoint(p);
        return;
    }
    WaitForRelease(p, p.loop.Buttons);
    const View& v = p.view;
    Endpoint e = NearestEndpoint(p, ToDrawingX(v, static_cast<float>(p.loop.PointerX)),
                                 ToDrawingY(v, static_cast<float>(p.loop.PointerY)));
    if (!e.found) {
        ClearPendingPoint(p);
        ClearClick(p);
        return;
    }
    DeliverSnappedPoint(p, ToScreenX(v, e.x), ToScreenY(v, e.y));
    MovePointerToPoint(p);
}

Outcome Cmd_NP(Program& p)
{
    SnapNearestPoint(p, /*showPrompt=*/p.loop.ClickState != ClickButton::Right);
    return Outcome::Done;
}
