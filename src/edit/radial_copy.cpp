// RC: copies of what a window holds turned about the reference point in equal steps.
#include <cmath>
#include <utility>

#include "edit/edit.h"
#include "frame/prompt_line.h"
#include "platform/kit.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "numbers.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"

namespace {

constexpr float FullTurn = 360.0f;

// The message goes below the prompt line, outside the drawing area the pass is clipped to.
void ShowOutOfMemory(Program& p, Pass pass)
{
    const ViewportScope screen(p.sys, 0, 0, ScreenRight, ScreenBottom);
    PromptMessage(p, pass == Pass::Lines ? "Out of memory for lines" : "Out of memory for text", Colour::White,
                  PromptRow::Memory);
}

}  // namespace

// A full turn is shared with the source, which keeps the place at 0 degrees: 3 copies through 360
// (or a typed 0) give 360 / 4 = 90, so they land at 90, 180 and 270. For a part turn the last copy
// lands on the typed angle: 3 copies through 90 give 30, 60 and 90.
float RadialStep(int n, float degrees)
{
    const float turn = degrees == 0.0f ? FullTurn : degrees;
    if (turn == FullTurn) {
        return FullTurn / static_cast<float>(n + 1);
    }
    return turn / static_cast<float>(n);
}

// A store that refuses one copy refuses the rest as well: the message is shown once and the
// copying ends.
bool RadialCopyInside(Program& p, const Window& w, WorldPoint r, int n, float step, Pass pass)
{
    LineStore& ls = p.lines;
    // Taken before the first copy is added, because AddLine raises LineCount: copies that fall
    // inside the window are not copied again.
    const int present = ls.LineCount;
    for (int k = 1; k <= n; ++k) {
        // Each angle is counted from the source rather than from the copy before, so rounding does
        // not build up from copy to copy.
        const float angle = static_cast<float>(k) * step;
        for (int i = 1; i <= present; ++i) {
            if (!LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
                continue;
            }
            WorldPoint a = RotatePoint(r.x, r.y, ls.X1[i], ls.Y1[i], angle);
            WorldPoint b = RotatePoint(r.x, r.y, ls.X2[i], ls.Y2[i], angle);
            // A copy beyond the drawing is left out on its own; later records and angles are still
            // tried.
            if (!AllFitDrawing({a.x, a.y, b.x, b.y})) {
                continue;
            }
            // A turn can reverse the ends: x from 1 to 2 turned by 180 about 0 becomes -1 to -2,
            // stored as -2 to -1. LineInside relies on this order, testing X1 against xmin and X2
            // against xmax.
            if (a.x > b.x) {
                std::swap(a, b);
            }
            const float pen = pass == Pass::Lines ? ls.Pen[i] : 0.0f;
            if (!AddLine(p, a.x, a.y, b.x, b.y, pen, ls.Layer[i])) {
                ShowOutOfMemory(p, pass);
                return false;
            }
            DrawPassRecord(p, ls.LineCount, pass);
        }
    }
    return true;
}

// Copies are made while the table keeps two rows free.
void RadialCopyCirclesInside(Program& p, const Window& w, WorldPoint r, int n, float step)
{
    CircleTable& ct = p.circles;
    const int present = ct.CircleCount;
    for (int k = 1; k <= n; ++k) {
        // The count is read again for each row since AddCircle raises it, while present keeps the
        // scan to the source circles.
        for (int c = 1; c <= present && ct.CircleCount + 2 < CircleSlots; ++c) {
            if (!CentreInside(w, InsideTest::Strict, ct.CentreX[c], ct.CentreY[c], ct.Layer[c])) {
                continue;
            }
            const WorldPoint centre = RotatePoint(r.x, r.y, ct.CentreX[c], ct.CentreY[c], static_cast<float>(k) * step);
            if (AllFitDrawing({centre.x, centre.y}) && AddCircle(p, centre.x, centre.y, ct.Radius[c], ct.Layer[c])) {
                DrawCircleRow(p, ct.CircleCount, 7);
            }
        }
    }
}

Outcome Cmd_RC(Program& p)
{
    const std::optional<LocatedWindow> located = LocateWindow(p);
    if (!located) {
        return Outcome::Cancelled;
    }
    WindowOutline outline(p, *located);
    const std::optional<WorldPoint> r = LocateReferencePoint(p);
    // Esc at one question leaves an empty value that skips those after it, so the single test of
    // turn covers all three.
    const std::optional<double> count = r ? AskValue(p, "Enter Number of copies ") : std::nullopt;
    const std::optional<double> turn = count ? AskValue(p, "Thru how many degrees (360) ") : std::nullopt;
    if (!turn) {
        return Outcome::Cancelled;
    }
    // The exclusive-or outline has to go before the copies are drawn, as redrawing it over changed
    // pixels would leave traces.
    outline.Remove();
    const int n = CopyCount(*count);
    const float step = RadialStep(n, static_cast<float>(*turn));
    const Window& w = located->window;
    OperationScope drawing(p);
    // The result is not used: a full line store still lets the circles and the strokes have their
    // turn.
    RadialCopyInside(p, w, *r, n, step, Pass::Lines);
    RadialCopyCirclesInside(p, w, *r, n, step);
    // From here p.lines holds the strokes, so the line pass has to come first. Declared after
    // drawing, this object ends before it.
    const TextPass strokes(p);
    RadialCopyInside(p, w, *r, n, step, Pass::Text);
    return Outcome::Done;
}
