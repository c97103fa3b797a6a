// Steps every snap shares: the wait for a click, and
// how a snapped point reaches the code waiting for a click.
#include "frame/interaction.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program.h"
#include "snap/snap.h"

bool WaitForSnapClick(Program& p)
{
    LoopState& lp = p.loop;
    for (;;) {
        ReadPointer(p.sys, lp.PointerX, lp.PointerY, lp.Buttons);
        if (InKey(p.sys) == std::string(1, KeyEsc)) {
            return false;
        }
        if (lp.Buttons != 0) {
            return true;
        }
    }
}

void DeliverSnappedPoint(Program& p, float x, float y)
{
    LoopState& lp = p.loop;
    lp.PendingX = x;
    lp.PendingY = y;
    lp.PointerX = ToPixel(x);
    lp.PointerY = ToPixel(y);
    lp.Buttons = ButtonLeft;
}

void DeliverNoPoint(Program& p)
{
    ClearPendingPoint(p);
    p.loop.Buttons = 0;
}
