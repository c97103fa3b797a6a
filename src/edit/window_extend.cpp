// WX: copies of what a window holds, each line copy joined to its source by two lines.
#include "edit/edit.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"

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

Outcome Cmd_WX(Program& p)
{
    const std::optional<LocatedWindow> located = LocateWindow(p);
    if (!located) {
        return Outcome::Cancelled;
    }
    WindowOutline outline(p, *located);
    const std::optional<WorldPoint> r = LocateReferencePoint(p);
    const std::optional<WorldPoint> d = r ? LocateDestination(p, "Locate copy destination", *r) : std::nullopt;
    const std::optional<double> n = d ? AskValue(p, "Enter Number of copies ") : std::nullopt;
    if (!n) {
        return Outcome::Cancelled;
    }
    outline.Remove();
    RunCopy(p, located->window, {CopyKind::Extend, *r, d->x - r->x, d->y - r->y, CopyCount(*n)});
    return Outcome::Done;
}
