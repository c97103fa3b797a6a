// WR: one copy of what a window holds, mirrored in the line through the midpoint of the
// reference point and the destination (or through the midpoint itself).
#include <cmath>

#include "edit/edit.h"
#include "numbers.h"
#include "program.h"
#include "store/store.h"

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

Outcome Cmd_WR(Program& p)
{
    const std::optional<LocatedWindow> located = LocateWindow(p);
    if (!located) {
        return Outcome::Cancelled;
    }
    WindowOutline outline(p, *located);
    const std::optional<WorldPoint> r = LocateReferencePoint(p);
    const std::optional<WorldPoint> d = r ? LocateDestination(p, "Locate copy destination", *r) : std::nullopt;
    if (!d) {
        return Outcome::Cancelled;
    }
    outline.Remove();
    RunCopy(p, located->window, {CopyKind::Mirror, *r, d->x - r->x, d->y - r->y, /*copies=*/1});
    return Outcome::Done;
}
