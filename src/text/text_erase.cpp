// TE: the text strokes inside a window go; lines and circles stay. The inside test is the
// strict one of the window operations.
#include "draw/draw.h"
#include "edit/edit.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

// A removed stroke's slot takes the last one, which is tested in its turn.
int EraseTextInWindow(Program& p, const Window& w)
{
    TextPass pass(p);
    LineStore& ls = p.lines;
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    int removed = 0;
    for (int i = 1; i <= ls.LineCount;) {
        if (LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
            DrawStoredLine(p, i, 0, 0);
            RemoveLine(p, i);
            removed += 1;
        } else {
            i += 1;
        }
    }
    return removed;
}

Outcome Cmd_TE(Program& p)
{
    float xa = 0, ya = 0, xb = 0, yb = 0;
    if (!LocateTwoCorners(p, xa, ya, xb, yb)) {
        return Outcome::Cancelled;
    }
    const Window w = WindowOfCorners(p.view, xa, ya, xb, yb);
    HidePointer(p.sys);
    EraseTextInWindow(p, w);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    ShowPointer(p.sys);
    p.loop.Buttons = 0;
    DrawUsageStatus(p);
    return Outcome::Done;
}
