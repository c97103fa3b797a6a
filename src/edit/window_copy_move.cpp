// WC and WM: records inside a window copied at multiples of an offset (the copying of
// window_operation.cpp), or moved by it.
#include "edit/edit.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"

// A record keeps its slot, pen and layer.
void MoveInside(Program& p, const Window& w, float dx, float dy, Pass pass)
{
    LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (!LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
            continue;
        }
        // The fit is tested before anything is erased, so a record whose moved ends would not fit
        // stays drawn where it was while the others still move.
        if (!AllFitDrawing({ls.X1[i] + dx, ls.Y1[i] + dy, ls.X2[i] + dx, ls.Y2[i] + dy})) {
            continue;
        }
        // The erase redraws the record in colour 0 from its stored ends, so it must come before
        // they change or the old image would stay on the screen.
        ErasePassRecord(p, i);
        ls.X1[i] += dx;
        ls.Y1[i] += dy;
        ls.X2[i] += dx;
        ls.Y2[i] += dy;
        p.drawing.DrawingChanged = true;
        DrawPassRecord(p, i, pass);
    }
}

// Only the centre decides: a circle reaching past the window moves if its centre is strictly
// inside, and the radius plays no part in the fit test.
void MoveCirclesInside(Program& p, const Window& w, float dx, float dy)
{
    CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (!CentreInside(w, InsideTest::Strict, ct.CentreX[c], ct.CentreY[c], ct.Layer[c]) ||
            !AllFitDrawing({ct.CentreX[c] + dx, ct.CentreY[c] + dy})) {
            continue;
        }
        DrawCircleRow(p, c, 0);
        ct.CentreX[c] += dx;
        ct.CentreY[c] += dy;
        p.drawing.DrawingChanged = true;
        DrawCircleRow(p, c, 7);
    }
}

Outcome Cmd_WC(Program& p)
{
    WindowOperation op(p);
    const bool located = op.LocateWindowAndDestination("Locate copy destination");
    const std::optional<double> n = located ? AskValue(p, "Enter Number of copies ") : std::nullopt;
    if (!n) {
        return Outcome::Cancelled;
    }
    op.RemoveOutline();
    // CopyCount turns a typed value below 0.5 into 0; the copy loops then run no times, yet the
    // command still ends as Done.
    RunCopy(p, op.window, {CopyKind::Copy, op.reference, op.dx, op.dy, CopyCount(*n)});
    return Outcome::Done;
}

Outcome Cmd_WM(Program& p)
{
    WindowOperation op(p);
    if (!op.LocateWindowAndDestination("Locate move destination")) {
        return Outcome::Cancelled;
    }
    // The outline is exclusive-or, so it is drawn away before records are redrawn across its
    // pixels.
    op.RemoveOutline();
    const Window& w = op.window;
    const float dx = op.dx, dy = op.dy;
    OperationScope drawing(p);
    MoveInside(p, w, dx, dy, Pass::Lines);
    MoveCirclesInside(p, w, dx, dy);
    const TextPass strokes(p);
    MoveInside(p, w, dx, dy, Pass::Text);
    return Outcome::Done;
}
