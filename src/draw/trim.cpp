// TR: any number of picked lines cut back, or lengthened, to one cutting line.
#include "draw/draw.h"
#include "platform/kit.h"
#include "program.h"
#include "shared.h"
#include "snap/snap.h"
#include "store/store.h"

namespace {

constexpr int HighlightColour = 15;

// One picked line brought to the cutting line e; false (with the beep) when the two do not
// meet within reach, which ends the command. The line is drawn again either way.
bool TrimOne(Program& p, int e, int t, PickPoint pick)
{
    DrawStoredLine(p, t, 0, 0);
    float ix = 0, iy = 0;
    const bool meets = IntersectLines(p, t, e, ix, iy);
    if (meets) {
        MeetPicked(p, t, ix, iy, pick);
    } else {
        RefusalBeep(p.sys, BeepLength::Long);
    }
    DrawLineInOwnPen(p, t);
    return meets;
}

}  // namespace

// Lines trimmed before an Esc or a failure stay trimmed. The cutting line keeps the X1 <= X2
// order it is put in.
Outcome Cmd_TR(Program& p)
{
    bool cancelled = false;
    PickPoint pick;
    const int e = PickLine(p, "Locate trim to object", 0, pick.x, pick.y, cancelled);
    if (cancelled) {
        return Outcome::Cancelled;
    }
    if (e == 0) {
        return Outcome::Done;
    }
    OrderLine(p, e);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawStoredLine(p, e, HighlightColour, 0);
    for (;;) {
        const int t = PickLine(p, "Object(s) to trim (esc% to exit)", 0, pick.x, pick.y, cancelled);
        if (cancelled || t == e) {
            break;
        }
        SetTextStyle(p.sys, 1, 1, WriteReplace);
        if (t != 0 && !TrimOne(p, e, t, pick)) {
            break;
        }
    }
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawLineInOwnPen(p, e);
    SetTextStyle(p.sys, 1, 1, WriteXor);
    return Outcome::Done;
}
