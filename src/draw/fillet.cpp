// FR and CH set the corner value; FL brings two picked lines to their corner (rounded or cut
// for a horizontal and a vertical line), XT brings the first picked line to the second.
#include <cmath>
#include <string>
#include <utility>

#include "draw/draw.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "snap/snap.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr int HighlightColour = 15;
constexpr int ValueColour = 15;

// The corner value the next fillet uses, as FL shows it; empty for a sharp corner.
std::string CornerValueText(float v)
{
    if (v == 0.0f) {
        return {};
    }
    if (v < 0.0f) {
        return "Chamfer distance =" + FormatNumber(-v);
    }
    return "Fillet Radius =" + FormatNumber(v);
}

void ShowCornerValue(Program& p, const std::string& text, int colour)
{
    if (!text.empty()) {
        PromptMessage(p, text, colour, PromptRow::Memory);
    }
}


// The rounded or cut corner of a horizontal line h and a vertical line w that MeetAt brought
// to the corner (ix, iy): both corner ends are set back, then the chords are stored. A corner
// whose chords do not fit the store, or whose set-back ends do not fit the drawing, stays sharp.
void RoundCorner(Program& p, int h, int w, float ix, float iy, float cornerValue)
{
    LineStore& ls = p.lines;
    const bool hFirstAtCorner = ls.X1[h] == ix && ls.Y1[h] == iy;
    const bool wFirstAtCorner = ls.X1[w] == ix && ls.Y1[w] == iy;
    const float hOtherX = hFirstAtCorner ? ls.X2[h] : ls.X1[h];
    const float wOtherY = wFirstAtCorner ? ls.Y2[w] : ls.Y1[w];
    const CornerArc arc = CornerArcOf(hOtherX, wOtherY, ix, iy, cornerValue);
    const int chords = FilletChordCount(cornerValue);
    if (!arc.fits || !MakeRoomForLines(p, chords)) {
        return;
    }
    (hFirstAtCorner ? ls.X1[h] : ls.X2[h]) = arc.horizontalEndX;
    (wFirstAtCorner ? ls.Y1[w] : ls.Y2[w]) = arc.verticalEndY;
    const View& v = p.view;
    GenerateArc(p, ToScreenX(v, arc.horizontalEndX), ToScreenY(v, arc.verticalEndY),
                std::abs(cornerValue) * v.ViewScale, arc.start, arc.sweep, chords, ArcKind::Fillet);
    DrawUsageStatus(p);
}

bool Horizontal(const LineStore& ls, int i)
{
    return ls.Y1[i] == ls.Y2[i] && ls.X1[i] != ls.X2[i];
}

bool Vertical(const LineStore& ls, int i)
{
    return ls.X1[i] == ls.X2[i] && ls.Y1[i] != ls.Y2[i];
}

// A picked pair of lines is highlighted, changed and redrawn in its own pens. Esc and lines
// that do not meet cancel the command; a pick of nothing or of one line twice changes nothing.
Outcome BringToCorner(Program& p, Meeting meeting)
{
    EndRubberBand(p, p.prompt.callX, p.prompt.callY, /*bandShown=*/true);
    const std::string value = meeting == Meeting::Fillet ? CornerValueText(p.draw.CornerValue) : std::string();
    ShowCornerValue(p, value, ValueColour);
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    bool cancelled = false;
    float pickAX = 0, pickAY = 0, pickBX = 0, pickBY = 0;
    const int a = PickLine(p, "Locate first object", 0, pickAX, pickAY, cancelled);
    int b = 0;
    if (!cancelled && a != 0) {
        SetTextStyle(p.sys, 1, 1, WriteReplace);
        DrawStoredLine(p, a, HighlightColour, 0);
        b = PickLine(p, "Locate second object", 0, pickBX, pickBY, cancelled);
    }
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    float ix = 0, iy = 0;
    const bool meets = !cancelled && a != 0 && b != 0 && b != a && IntersectLines(p, a, b, ix, iy);
    if (meets) {
        MakeLinesMeet(p, a, b, ix, iy, {pickAX, pickAY}, {pickBX, pickBY}, meeting);
    } else if (!cancelled && b != 0 && b != a) {
        RefusalBeep(p.sys, BeepLength::Long);
    }
    if (a != 0) {
        DrawLineInOwnPen(p, a);
    }
    if (b != 0 && b != a) {
        DrawLineInOwnPen(p, b);
    }
    SetTextStyle(p.sys, 1, 1, WriteXor);
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
    ShowCornerValue(p, value, 0);
    const bool changedNothing = !cancelled && (a == 0 || b == 0 || b == a);
    return meets || changedNothing ? Outcome::Done : Outcome::Cancelled;
}

}  // namespace

CornerArc CornerArcOf(float hOtherX, float vOtherY, float ix, float iy, float cornerValue)
{
    const double d = std::abs(static_cast<double>(cornerValue));
    const bool horizontalLeft = hOtherX < ix;
    const bool verticalBelow = vOtherY > iy;
    const double hx = horizontalLeft ? ix - d : ix + d;
    const double vy = verticalBelow ? iy + d : iy - d;
    CornerArc arc;
    arc.fits = FitsDrawing(hx) && FitsDrawing(vy);
    arc.horizontalEndX = static_cast<float>(hx);
    arc.verticalEndY = static_cast<float>(vy);
    arc.start = horizontalLeft ? 0.0f : 180.0f;
    arc.sweep = verticalBelow ? 90.0f : -90.0f;
    if (arc.start == 180.0f) {
        arc.sweep = -arc.sweep;
    }
    return arc;
}

// Lines of a running double-line chain are in travel order: each goes back to it afterwards.
void MeetPicked(Program& p, int i, float ix, float iy, PickPoint pick)
{
    LineStore& ls = p.lines;
    const bool exchanged = OrderLine(p, i);
    MeetAt(p, i, ix, iy, pick.x, pick.y);
    if (exchanged && p.loop.DoubleLineMode) {
        std::swap(ls.X1[i], ls.X2[i]);
        std::swap(ls.Y1[i], ls.Y2[i]);
    }
}

void MakeLinesMeet(Program& p, int a, int b, float ix, float iy, PickPoint pickA, PickPoint pickB, Meeting meeting)
{
    DrawStoredLine(p, a, 0, 0);
    MeetPicked(p, a, ix, iy, pickA);
    if (meeting == Meeting::Extend) {
        return;
    }
    DrawStoredLine(p, b, 0, 0);
    MeetPicked(p, b, ix, iy, pickB);
    const float v = p.draw.CornerValue;
    const LineStore& ls = p.lines;
    if (v == 0.0f || p.loop.DoubleLineMode) {
        return;
    }
    if (Horizontal(ls, a) && Vertical(ls, b)) {
        RoundCorner(p, a, b, ix, iy, v);
    } else if (Vertical(ls, a) && Horizontal(ls, b)) {
        RoundCorner(p, b, a, ix, iy, v);
    }
}

Outcome Cmd_FR(Program& p)
{
    return AskKeptValue(p, "Enter Fillet Radius ", p.draw.CornerValue) ? Outcome::Done : Outcome::Cancelled;
}

Outcome Cmd_CH(Program& p)
{
    float distance = 0;
    if (!AskKeptValue(p, "Enter Chamfer cut distance ", distance)) {
        return Outcome::Cancelled;
    }
    p.draw.CornerValue = -distance;
    return Outcome::Done;
}

Outcome Cmd_FL(Program& p)
{
    return BringToCorner(p, Meeting::Fillet);
}

Outcome Cmd_XT(Program& p)
{
    return BringToCorner(p, Meeting::Extend);
}
