// OE: the picked line goes; the last line moves into its slot and the erased record waits
// just past the count, where UE finds it.
#include "program.h"
#include "edit/edit.h"

void Cmd_OE(Program& p)
{
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int i = PickLine(p, "Locate object to erase", 0, pickX, pickY, cancelled);
    if (cancelled || i == 0) {
        return;
    }
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawStoredLine(p, i, 0, 0);
    RemoveLine(p, i);
    DrawUsageStatus(p);
}
