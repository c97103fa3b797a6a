// What the window operations share: the one prologue (the window with its outline, the
// reference point, the destination) and the copying of WC, WR and WX.
#include <cmath>
#include <utility>

#include "edit/edit.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"

bool WindowOperation::LocateWindowAndReference()
{
    const std::optional<LocatedWindow> located = LocateWindow(p);
    if (!located) {
        return false;
    }
    window = located->window;
    outline.emplace(p, *located);
    const std::optional<WorldPoint> r = LocateReferencePoint(p);
    if (!r) {
        return false;
    }
    reference = *r;
    return true;
}

bool WindowOperation::LocateWindowAndDestination(const std::string& prompt)
{
    if (!LocateWindowAndReference()) {
        return false;
    }
    const std::optional<WorldPoint> d = LocateDestination(p, prompt, reference);
    if (!d) {
        return false;
    }
    dx = d->x - reference.x;
    dy = d->y - reference.y;
    return true;
}

void WindowOperation::RemoveOutline()
{
    if (outline) {
        outline->Remove();
    }
}

float CutToThousandths(float d)
{
    return std::floor(d * 1000.0f) / 1000.0f;
}

float MirrorValue(float source, float copy, float reference, float offset)
{
    const float cut = CutToThousandths(offset);
    if (cut == 0.0f) {
        return copy;
    }
    const float middle = reference + cut / 2.0f;
    return 2.0f * middle - source;
}

// Every copy is joined to the source itself, not to the copy before it.
void JoinCopyToSource(Program& p, int copy, int source)
{
    LineStore& ls = p.lines;
    const float pen = ls.Pen[source], layer = ls.Layer[source];
    if (AddLine(p, ls.X1[copy], ls.Y1[copy], ls.X1[source], ls.Y1[source], pen, layer)) {
        DrawPassRecord(p, ls.LineCount, Pass::Lines);
    }
    if (AddLine(p, ls.X2[copy], ls.Y2[copy], ls.X2[source], ls.Y2[source], pen, layer)) {
        DrawPassRecord(p, ls.LineCount, Pass::Lines);
    }
}

namespace {

struct Ends {
    float x1, y1, x2, y2;
};

// Copy k of record i: shifted by k x offset, and for a mirror reflected on each axis whose
// cut offset is not 0, then put in X1 <= X2 order.
Ends CopyEnds(const LineStore& ls, int i, const CopyPlan& plan, int k)
{
    const float ox = static_cast<float>(k) * plan.dx, oy = static_cast<float>(k) * plan.dy;
    Ends e{ls.X1[i] + ox, ls.Y1[i] + oy, ls.X2[i] + ox, ls.Y2[i] + oy};
    if (plan.kind != CopyKind::Mirror) {
        return e;
    }
    const WorldPoint r = plan.reference;
    e.x1 = MirrorValue(ls.X1[i], e.x1, r.x, plan.dx);
    e.x2 = MirrorValue(ls.X2[i], e.x2, r.x, plan.dx);
    e.y1 = MirrorValue(ls.Y1[i], e.y1, r.y, plan.dy);
    e.y2 = MirrorValue(ls.Y2[i], e.y2, r.y, plan.dy);
    if (e.x1 > e.x2) {
        std::swap(e.x1, e.x2);
        std::swap(e.y1, e.y2);
    }
    return e;
}

}  // namespace

// Only the records present at the start are sources. Once the store refuses a copy it
// refuses every later one too, so the copying ends there; with nothing inside there is
// nothing to repeat.
void CopyInside(Program& p, const Window& w, const CopyPlan& plan, Pass pass)
{
    LineStore& ls = p.lines;
    const int present = ls.LineCount;
    for (int k = 1; k <= plan.copies; ++k) {
        bool anyInside = false;
        for (int i = 1; i <= present; ++i) {
            if (!LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
                continue;
            }
            anyInside = true;
            const Ends e = CopyEnds(ls, i, plan, k);
            if (!AllFitDrawing({e.x1, e.y1, e.x2, e.y2})) {
                continue;
            }
            const float pen = pass == Pass::Lines ? ls.Pen[i] : 0.0f;
            if (!AddLine(p, e.x1, e.y1, e.x2, e.y2, pen, ls.Layer[i])) {
                return;
            }
            const int copy = ls.LineCount;
            DrawPassRecord(p, copy, pass);
            if (plan.kind == CopyKind::Extend && pass == Pass::Lines) {
                JoinCopyToSource(p, copy, i);
            }
        }
        if (!anyInside) {
            return;
        }
    }
}

void CopyCirclesInside(Program& p, const Window& w, const CopyPlan& plan)
{
    CircleTable& ct = p.circles;
    const int present = ct.CircleCount;
    const WorldPoint r = plan.reference;
    for (int k = 1; k <= plan.copies; ++k) {
        for (int c = 1; c <= present; ++c) {
            if (!CentreInside(w, InsideTest::Strict, ct.CentreX[c], ct.CentreY[c], ct.Layer[c])) {
                continue;
            }
            float cx = ct.CentreX[c] + static_cast<float>(k) * plan.dx;
            float cy = ct.CentreY[c] + static_cast<float>(k) * plan.dy;
            if (plan.kind == CopyKind::Mirror) {
                cx = MirrorValue(ct.CentreX[c], cx, r.x, plan.dx);
                cy = MirrorValue(ct.CentreY[c], cy, r.y, plan.dy);
            }
            if (!AllFitDrawing({cx, cy})) {
                continue;
            }
            if (!AddCircle(p, cx, cy, ct.Radius[c], ct.Layer[c])) {
                return;
            }
            DrawCircleRow(p, ct.CircleCount, 7);
        }
    }
}

void RunCopy(Program& p, const Window& w, const CopyPlan& plan)
{
    OperationScope drawing(p);
    CopyInside(p, w, plan, Pass::Lines);
    CopyCirclesInside(p, w, plan);
    const TextPass strokes(p);
    CopyInside(p, w, plan, Pass::Text);
}
