// The idle blank: after a long time without input the screen goes black until the pointer
// moves or a key is pressed, and is then regenerated.
#include "frame/frame.h"
#include "frame/prompt_line.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

// Polls until the pointer leaves the position the main loop last read or a key arrives
// (the key is taken: it only wakes the screen).
void WaitForActivity(Program& p)
{
    Platform& sys = p.sys;
    for (;;) {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(sys, x, y, buttons);
        if (x != p.loop.PointerX || y != p.loop.PointerY) {
            return;
        }
        if (!InKey(sys).empty()) {
            return;
        }
    }
}

}  // namespace

void IdleBlank(Program& p)
{
    Platform& sys = p.sys;
    HidePointer(sys);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    ClearArea(sys, 0, 0);
    WaitForActivity(p);
    p.loop.IdleSince = Timer(sys);
    ShowPointer(sys);
    if (p.menus.SideMenuShown) {
        LoadSideMenu(p);
    }
    RedrawView(p, Repaint::WholeScreen);
    DrawEnterCommand(p);
}
