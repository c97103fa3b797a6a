// WX: copies of what a window holds, each line copy joined to its source by two lines (the
// copying of window_operation.cpp).
#include "edit/edit.h"
#include "program.h"

Outcome Cmd_WX(Program& p)
{
    WindowOperation op(p);
    const bool located = op.LocateWindowAndDestination("Locate copy destination");
    const std::optional<double> n = located ? AskValue(p, "Enter Number of copies ") : std::nullopt;
    if (!n) {
        return Outcome::Cancelled;
    }
    op.RemoveOutline();
    RunCopy(p, op.window, {CopyKind::Extend, op.reference, op.dx, op.dy, CopyCount(*n)});
    return Outcome::Done;
}
