// The point snaps on picked lines and circles: midpoint, intersection, circle centre, and
// the parallel and perpendicular ends of the running segment. Each leaves its point as
// the pending point with a left click, for the line chain or the command waiting for one.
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

constexpr int NoCentre = 32000;

enum class Along { Parallel, Perpendicular };

// Esc at a snap's own question: no point; the dispatcher ends the chain and the command
// line with the common finish.
Outcome CancelSnap(Program& p)
{
    ClearSnapFlags(p);
    DeliverNoPoint(p);
    return Outcome::Cancelled;
}

// The centre nearest the pointer in whole screen pixels, whatever the circle's layer; 0
// when every centre is 32000 pixels away or more. Far zoom puts centres beyond any
// 16-bit distance: those saturate and never win.
int NearestCentre(const Program& p, int x, int y)
{
    const CircleTable& ct = p.circles;
    const View& v = p.view;
    long best = NoCentre;
    int found = 0;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        double dx = static_cast<double>(ToScreenX(v, ct.CentreX[c])) - x;
        double dy = static_cast<double>(ToScreenY(v, ct.CentreY[c])) - y;
        long d = ToPixel(std::hypot(dx, dy));
        if (d < best) {
            best = d;
            found = c;
        }
    }
    return found;
}

// Asks for the clicked end C; the right button takes the nearest line endpoint as C.
// False on Esc.
bool LocateEndPoint(Program& p, float& cx, float& cy)
{
    const char* const prompt = "Locate end point";
    LoopState& lp = p.loop;
    PromptMessage(p, prompt, Colour::Yellow);
    for (;;) {
        if (!WaitForSnapClick(p)) {
            PromptMessage(p, prompt, Colour::Black);
            return false;
        }
        if ((lp.Buttons & ButtonRight) == 0) {
            WaitForRelease(p, p.loop.Buttons);
            cx = static_cast<float>(lp.PointerX);
            cy = static_cast<float>(lp.PointerY);
            break;
        }
        SnapNearestPoint(p, /*showPrompt=*/false);
        if (lp.Buttons != 0) {
            cx = lp.PendingX;
            cy = lp.PendingY;
            break;
        }
    }
    PromptMessage(p, prompt, Colour::Black);
    return true;
}

// The end of the segment from the chain's start S that runs along line i (parallel) or at
// right angles to it, at the clicked x, or at the clicked y where the result is vertical.
void EndAlongLine(Program& p, int i, Along along, float cx, float cy, float& ex, float& ey)
{
    const LineStore& ls = p.lines;
    const float sx = p.loop.SegmentX[1], sy = p.loop.SegmentY[1];
    if (ls.X1[i] == ls.X2[i]) {
        ex = along == Along::Parallel ? sx : cx;
        ey = along == Along::Parallel ? cy : sy;
        return;
    }
    const float m = (ls.Y1[i] - ls.Y2[i]) / (ls.X2[i] - ls.X1[i]) * 12.0f;
    if (along == Along::Parallel) {
        ex = cx;
        ey = sy - (cx - sx) * m / 12.0f;
    } else if (m != 0.0f) {
        const float across = -144.0f / m;
        ex = cx;
        ey = sy - (cx - sx) * across / 12.0f;
    } else {
        ex = sx;
        ey = cy;
    }
}

// S= and S+: pick the line, click the end, and the pending point completes the segment.
Outcome SnapAlongLine(Program& p, Along along, const char* name, const char* prompt)
{
    PromptState& ps = p.prompt;
    ps.PromptText += name;
    DrawPromptText(p, 14);
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int line = PickLine(p, prompt, 0, pickX, pickY, cancelled);
    if (cancelled) {
        return CancelSnap(p);
    }
    float cx = 0, cy = 0;
    if (line != 0 && !LocateEndPoint(p, cx, cy)) {
        return CancelSnap(p);
    }
    if (line != 0) {
        float ex = 0, ey = 0;
        EndAlongLine(p, line, along, cx, cy, ex, ey);
        p.loop.PendingX = ex;
        p.loop.PendingY = ey;
        p.loop.Buttons = ButtonLeft;
    }
    return Outcome::Done;
}

}  // namespace

Outcome Cmd_SM(Program& p)
{
    const char* const prompt = "Snap Midpoint, locate object";
    PromptMessage(p, prompt, Colour::Yellow);
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int line = PickLine(p, "", 0, pickX, pickY, cancelled);
    PromptMessage(p, prompt, Colour::Black);
    if (cancelled) {
        return CancelSnap(p);
    }
    if (line != 0) {
        const LineStore& ls = p.lines;
        DeliverSnappedPoint(p, ToScreenX(p.view, (ls.X1[line] + ls.X2[line]) * 0.5f),
                            ToScreenY(p.view, (ls.Y1[line] + ls.Y2[line]) * 0.5f));
    }
    return Outcome::Done;
}

// The second line is the best other line at the same pick position: one click picks both.
// Esc leaves the chain running: only the prompt goes.
Outcome Cmd_SI(Program& p)
{
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int first = PickLine(p, "Locate Intersection Point", 0, pickX, pickY, cancelled);
    if (cancelled) {
        ClearSnapFlags(p);
        return Outcome::Cancelled;
    }
    const int second = first != 0 ? PickLine(p, "", first, pickX, pickY, cancelled) : 0;
    float x = 0, y = 0;
    if (first != 0 && second != 0 && IntersectLines(p, first, second, x, y)) {
        DeliverSnappedPoint(p, ToScreenX(p.view, x), ToScreenY(p.view, y));
    } else {
        if (second != 0) {
            RefusalBeep(p.sys, BeepLength::Long);
        }
        DeliverNoPoint(p);
    }
    return Outcome::Done;
}

// Esc leaves the chain running: only the prompt goes.
Outcome Cmd_SC(Program& p)
{
    const char* const prompt = "Locate nearest center point";
    LoopState& lp = p.loop;
    if (p.circles.CircleCount < 1) {
        return Outcome::Done;
    }
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    PromptMessage(p, prompt, Colour::Yellow);
    if (!WaitForSnapClick(p)) {
        PromptMessage(p, prompt, Colour::Black);
        return Outcome::Cancelled;
    }
    WaitForRelease(p, p.loop.Buttons);
    const int c = NearestCentre(p, lp.PointerX, lp.PointerY);
    if (c != 0) {
        DeliverSnappedPoint(p, ToScreenX(p.view, p.circles.CentreX[c]), ToScreenY(p.view, p.circles.CentreY[c]));
        MovePointer(p.sys, lp.PointerX, lp.PointerY);
    } else {
        DeliverNoPoint(p);
    }
    PromptMessage(p, prompt, Colour::Black);
    return Outcome::Done;
}

Outcome Cmd_S_Equals(Program& p)
{
    return SnapAlongLine(p, Along::Parallel, "-Snap Parallel", "Snap parallel to what object");
}

Outcome Cmd_S_Plus(Program& p)
{
    return SnapAlongLine(p, Along::Perpendicular, "-Snap Perpendicular", "Snap perpendicular to what object");
}
