// WE and EW: everything inside a window removed, lines and circles, and for EW the text too.
#include "edit/edit.h"
#include "numbers.h"
#include "platform/plandor_assert.h"
#include "program.h"
#include "store/store.h"

namespace {

// The erase of the lines and circles inside, and with text the strokes after them.
enum class WithText { No, Yes };

Outcome EraseWindow(Program& p, WithText text)
{
    const std::optional<LocatedWindow> located = LocateWindow(p);
    if (!located) {
        return Outcome::Cancelled;
    }
    const Window& w = located->window;
    OperationScope drawing(p);
    EraseInside(p, w);
    EraseCirclesInside(p, w);
    if (text == WithText::Yes) {
        const TextPass strokes(p);
        EraseInside(p, w);
    }
    return Outcome::Done;
}

}  // namespace

// A removal puts the last record into slot i, which is tested next.
void EraseInside(Program& p, const Window& w)
{
    LineStore& ls = p.lines;
    int i = 1;
    while (i <= ls.LineCount) {
        if (LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
            ErasePassRecord(p, i);
            RemoveLine(p, i);
        } else {
            i += 1;
        }
    }
}

void EraseCirclesInside(Program& p, const Window& w)
{
    CircleTable& ct = p.circles;
    int c = 1;
    while (c <= ct.CircleCount) {
        if (CentreInside(w, InsideTest::Strict, ct.CentreX[c], ct.CentreY[c], ct.Layer[c])) {
            DrawCircleRow(p, c, 0);
            RemoveCircleRow(p, c);
        } else {
            c += 1;
        }
    }
}

void RemoveCircleRow(Program& p, int c)
{
    CircleTable& ct = p.circles;
    PLANDOR_ASSERT(c >= 1 && c <= ct.CircleCount, "a circle in use is removed");
    for (int row = c; row < ct.CircleCount; ++row) {
        ct.CentreX[row] = ct.CentreX[row + 1];
        ct.CentreY[row] = ct.CentreY[row + 1];
        ct.Radius[row] = ct.Radius[row + 1];
        ct.Layer[row] = ct.Layer[row + 1];
    }
    ct.CircleCount -= 1;
    p.drawing.DrawingChanged = true;
}

Outcome Cmd_WE(Program& p)
{
    return EraseWindow(p, WithText::No);
}

Outcome Cmd_EW(Program& p)
{
    return EraseWindow(p, WithText::Yes);
}
