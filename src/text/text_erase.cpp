// TE: the text strokes inside a window go; lines and circles stay. The inside test is the
// strict one of the window operations.
#include <algorithm>

#include "draw/draw.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

// The window of the two-corner dialogue in drawing units; false on Esc.
bool LocateWindow(Program& p, DrawingWindow& w)
{
    float xa = 0, ya = 0, xb = 0, yb = 0;
    if (!LocateTwoCorners(p, xa, ya, xb, yb)) {
        return false;
    }
    const View& v = p.view;
    w.xmin = ToDrawingX(v, std::min(xa, xb));
    w.xmax = ToDrawingX(v, std::max(xa, xb));
    w.ymin = ToDrawingY(v, std::min(ya, yb));
    w.ymax = ToDrawingY(v, std::max(ya, yb));
    return true;
}

}  // namespace

bool StrictlyInside(const DrawingWindow& w, float x1, float y1, float x2, float y2, float layer)
{
    const float low = std::min(y1, y2), high = std::max(y1, y2);
    return x1 > w.xmin && x2 < w.xmax && low > w.ymin && high < w.ymax && layer > 0;
}

// A removed stroke's slot takes the last one, which is tested in its turn.
int EraseTextInWindow(Program& p, const DrawingWindow& w)
{
    TextPass pass(p);
    LineStore& ls = p.lines;
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    int removed = 0;
    for (int i = 1; i <= ls.LineCount;) {
        if (StrictlyInside(w, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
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
    DrawingWindow w;
    if (!LocateWindow(p, w)) {
        return Outcome::Cancelled;
    }
    HidePointer(p.sys);
    EraseTextInWindow(p, w);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    ShowPointer(p.sys);
    p.loop.Buttons = 0;
    DrawUsageStatus(p);
    return Outcome::Done;
}
