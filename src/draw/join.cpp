// Making two lines meet: the end of a line moved to an intersection (shared by fillet,
// extend and trim), and the sharp corners that join the pairs of a double-line chain.
#include <utility>

#include "draw/draw.h"
#include "platform/kit.h"
#include "program.h"
#include "shared.h"
#include "snap/snap.h"
#include "store/store.h"

namespace {


// Which side of iy a vertical line's point lies on: -1 above, 0 level with it, 1 below.
int SideOf(float y, float iy)
{
    return y < iy ? -1 : (y > iy ? 1 : 0);
}

// Quadrant codes cannot tell the two ends of a vertical line apart (both are 0), so its
// ends are judged by y, with the same rule: when both lie below the point the upper (first)
// end moves, otherwise the second end moves when the pick is on the first end's side.
bool VerticalMovesSecond(const LineStore& ls, int i, float iy, float pickY)
{
    int a = SideOf(ls.Y1[i], iy);
    const int b = SideOf(ls.Y2[i], iy);
    if (a == b && a == 1) {
        a = -1;
    }
    return a == SideOf(pickY, iy);
}

bool MovesSecond(const LineStore& ls, int i, float ix, float iy, float pickX, float pickY)
{
    if (ls.X1[i] == ls.X2[i]) {
        return VerticalMovesSecond(ls, i, iy, pickY);
    }
    int a = QuadrantCode(ls.X1[i], ls.Y1[i], ix, iy);
    const int b = QuadrantCode(ls.X2[i], ls.Y2[i], ix, iy);
    const int picked = QuadrantCode(pickX, pickY, ix, iy);
    if (a == b) {
        if (a == 1) {
            a = 3;
        } else if (a == 4) {
            a = 2;
        }
    }
    return a == picked || (ls.Y1[i] == ls.Y2[i] && pickX < ix);
}

void Exchange(LineStore& ls, int i)
{
    std::swap(ls.X1[i], ls.X2[i]);
    std::swap(ls.Y1[i], ls.Y2[i]);
}

// A keeps its start and B its end (travel order); both end at their intersection. False,
// with the beep, when the lines do not meet within reach.
bool JoinTwo(Program& p, int a, int b)
{
    LineStore& ls = p.lines;
    float ix = 0, iy = 0;
    if (!IntersectLines(p, a, b, ix, iy)) {
        RefusalBeep(p.sys, BeepLength::Long);
        DrawLineInOwnPen(p, a);
        DrawLineInOwnPen(p, b);
        return false;
    }
    const float pickAX = ls.X1[a], pickAY = ls.Y1[a];
    const float pickBX = ls.X2[b], pickBY = ls.Y2[b];
    const bool exchangedA = OrderLine(p, a);
    const bool exchangedB = OrderLine(p, b);
    MeetAt(p, a, ix, iy, pickAX, pickAY);
    MeetAt(p, b, ix, iy, pickBX, pickBY);
    if (exchangedA) {
        Exchange(ls, a);
    }
    if (exchangedB) {
        Exchange(ls, b);
    }
    DrawLineInOwnPen(p, a);
    DrawLineInOwnPen(p, b);
    return true;
}

}  // namespace

void DrawLineInOwnPen(Program& p, int i)
{
    int colour = 0, lineType = 0;
    DecodePen(p.lines.Pen[i], colour, lineType);
    DrawStoredLine(p, i, colour, lineType);
}

int QuadrantCode(float x, float y, float cx, float cy)
{
    if (x > cx) {
        return y <= cy ? 1 : 4;
    }
    if (x < cx) {
        return y >= cy ? 3 : 2;
    }
    return 0;
}

bool OrderLine(Program& p, int i)
{
    LineStore& ls = p.lines;
    const bool exchange = ls.X1[i] > ls.X2[i] || (ls.X1[i] == ls.X2[i] && ls.Y1[i] > ls.Y2[i]);
    if (exchange) {
        Exchange(ls, i);
    }
    return exchange;
}

void MeetAt(Program& p, int i, float ix, float iy, float pickX, float pickY)
{
    LineStore& ls = p.lines;
    if (MovesSecond(ls, i, ix, iy, pickX, pickY)) {
        ls.X2[i] = ix;
        ls.Y2[i] = iy;
    } else {
        ls.X1[i] = ix;
        ls.Y1[i] = iy;
    }
    p.drawing.DrawingChanged = true;
}

// The last four records are the previous pair and the new one. The second lines are joined
// first, then the first lines; a failure ends the join (parallel segments fail both). Replace
// mode while the lines are redrawn.
void JoinDoubleLines(Program& p)
{
    const int n = p.lines.LineCount;
    if (n < 4) {
        return;  // the previous pair is gone (the drawing was erased meanwhile)
    }
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    if (JoinTwo(p, n - 2, n)) {
        JoinTwo(p, n - 3, n - 1);
    }
    SetTextStyle(p.sys, 1, 1, WriteXor);
}
