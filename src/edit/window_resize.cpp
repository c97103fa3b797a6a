// WZ: what a window holds scaled about the reference point, each axis by its own factor.
#include <cmath>

#include "edit/edit.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"

// The end points keep their order, so a negative x factor can leave X1 > X2.
void ScaleInside(Program& p, const Window& w, WorldPoint r, float sx, float sy, Pass pass)
{
    LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (!LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
            continue;
        }
        const float x1 = r.x + (ls.X1[i] - r.x) * sx, x2 = r.x + (ls.X2[i] - r.x) * sx;
        const float y1 = r.y + (ls.Y1[i] - r.y) * sy, y2 = r.y + (ls.Y2[i] - r.y) * sy;
        if (!AllFitDrawing({x1, x2, y1, y2})) {
            continue;
        }
        ErasePassRecord(p, i);
        ls.X1[i] = x1;
        ls.Y1[i] = y1;
        ls.X2[i] = x2;
        ls.Y2[i] = y2;
        p.drawing.DrawingChanged = true;
        DrawPassRecord(p, i, pass);
    }
}

// The centre is scaled as any point; the radius takes the size of the x factor, so that it
// never turns negative.
void ScaleCirclesInside(Program& p, const Window& w, WorldPoint r, float sx, float sy)
{
    CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (!CentreInside(w, InsideTest::Strict, ct.CentreX[c], ct.CentreY[c], ct.Layer[c])) {
            continue;
        }
        const float cx = r.x + (ct.CentreX[c] - r.x) * sx, cy = r.y + (ct.CentreY[c] - r.y) * sy;
        const float radius = ct.Radius[c] * std::fabs(sx);
        if (!AllFitDrawing({cx, cy, radius})) {
            continue;
        }
        DrawCircleRow(p, c, 0);
        ct.CentreX[c] = cx;
        ct.CentreY[c] = cy;
        ct.Radius[c] = radius;
        p.drawing.DrawingChanged = true;
        DrawCircleRow(p, c, 7);
    }
}

// A factor 0 for x means 1; a factor 0 for y means the x factor.
Outcome Cmd_WZ(Program& p)
{
    WindowOperation op(p);
    const bool located = op.LocateWindowAndReference();
    const std::optional<double> xFactor = located ? AskValue(p, "Input x scale factor ") : std::nullopt;
    const std::optional<double> yFactor = xFactor ? AskValue(p, "Input y scale factor ") : std::nullopt;
    if (!yFactor) {
        return Outcome::Cancelled;
    }
    op.RemoveOutline();
    float sx = static_cast<float>(*xFactor), sy = static_cast<float>(*yFactor);
    sx = sx == 0.0f ? 1.0f : sx;
    sy = sy == 0.0f ? sx : sy;
    const Window& w = op.window;
    const WorldPoint r = op.reference;
    OperationScope drawing(p);
    ScaleInside(p, w, r, sx, sy, Pass::Lines);
    ScaleCirclesInside(p, w, r, sx, sy);
    const TextPass strokes(p);
    ScaleInside(p, w, r, sx, sy, Pass::Text);
    return Outcome::Done;
}
