// OE: the picked line goes; the last line moves into its slot and the erased record waits
// just past the count, where UE finds it.
#include "edit/edit.h"
#include "platform/kit.h"
#include "program.h"
#include "snap/snap.h"
#include "store/store.h"
#include "view/view.h"

Outcome Cmd_OE(Program& p)
{
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int i = PickLine(p, "Locate object to erase", 0, pickX, pickY, cancelled);
    if (cancelled || i == 0) {
        return cancelled ? Outcome::Cancelled : Outcome::Done;
    }
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawStoredLine(p, i, 0, 0);
    RemoveLine(p, i);
    DrawUsageStatus(p);
    return Outcome::Done;
}
