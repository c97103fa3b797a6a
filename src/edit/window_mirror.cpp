// WR: one copy of what a window holds, mirrored in the line through the midpoint of the
// reference point and the destination (or through the midpoint itself).
#include "edit/edit.h"
#include "program.h"

Outcome Cmd_WR(Program& p)
{
    WindowOperation op(p);
    if (!op.LocateWindowAndDestination("Locate copy destination")) {
        return Outcome::Cancelled;
    }
    op.RemoveOutline();
    RunCopy(p, op.window, {CopyKind::Mirror, op.reference, op.dx, op.dy, /*copies=*/1});
    return Outcome::Done;
}
