// WO: what a window holds, edges included, turned about the reference point.
#include <cmath>
#include <utility>

#include "edit/edit.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"

// Turns lines, circles and text strokes about a reference point by a typed angle. Cmd_WO gathers
// the window, point and angle first, and cancelling any of them leaves the records untouched.
// RotateInside then runs twice, for lines and for text strokes, with the circles between. Each
// record is tested, turned, checked for fit, erased, stored and redrawn, in that order, because
// erasing and drawing both read the stored coordinates.
void RotateInside(Program& p, const Window& w, WorldPoint r, float degrees, Pass pass)
{
    LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (!LineInside(w, InsideTest::Inclusive, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
            continue;
        }
        WorldPoint a = RotatePoint(r.x, r.y, ls.X1[i], ls.Y1[i], degrees);
        WorldPoint b = RotatePoint(r.x, r.y, ls.X2[i], ls.Y2[i], degrees);
        if (!AllFitDrawing({a.x, a.y, b.x, b.y})) {
            continue;
        }
        // Whole points are swapped to keep X1 <= X2, which LineInside relies on when it compares
        // x1 with xmin and x2 with xmax. Turned 180 degrees about (0,0), ends (1,0) and (3,0)
        // become x -1 and -3, stored as -3 and -1.
        if (a.x > b.x) {
            std::swap(a, b);
        }
        ErasePassRecord(p, i);
        ls.X1[i] = a.x;
        ls.Y1[i] = a.y;
        ls.X2[i] = b.x;
        ls.Y2[i] = b.y;
        p.drawing.DrawingChanged = true;
        DrawPassRecord(p, i, pass);
    }
}

// Turning moves only the centre, so the radius is kept.
void RotateCirclesInside(Program& p, const Window& w, WorldPoint r, float degrees)
{
    CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (!CentreInside(w, InsideTest::Inclusive, ct.CentreX[c], ct.CentreY[c], ct.Layer[c])) {
            continue;
        }
        const WorldPoint centre = RotatePoint(r.x, r.y, ct.CentreX[c], ct.CentreY[c], degrees);
        if (!AllFitDrawing({centre.x, centre.y})) {
            continue;
        }
        DrawCircleRow(p, c, 0);
        ct.CentreX[c] = centre.x;
        ct.CentreY[c] = centre.y;
        p.drawing.DrawingChanged = true;
        DrawCircleRow(p, c, 7);
    }
}

Outcome Cmd_WO(Program& p)
{
    WindowOperation op(p);
    const bool located = op.LocateWindowAndReference();
    const std::optional<double> angle = located ? AskValue(p, "Input angle to rotate ") : std::nullopt;
    if (!angle) {
        return Outcome::Cancelled;
    }
    op.RemoveOutline();
    const Window& w = op.window;
    const WorldPoint r = op.reference;
    const float degrees = static_cast<float>(*angle);
    OperationScope drawing(p);
    RotateInside(p, w, r, degrees, Pass::Lines);
    RotateCirclesInside(p, w, r, degrees);
    // Declared after the drawing scope, this is destroyed before it, so the pass over the strokes
    // has ended when the usage status is drawn.
    const TextPass strokes(p);
    RotateInside(p, w, r, degrees, Pass::Text);
    return Outcome::Done;
}
