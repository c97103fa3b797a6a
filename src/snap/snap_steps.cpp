// Steps every snap shares: its question on the prompt lines, the waits for a click, and
// how a snapped point reaches the code waiting for a click.
#include "numbers.h"
#include "program.h"

void DrawSnapPrompt(Program& p, const std::string& text, int colour)
{
    HidePointer(p.sys);
    DrawText(p.sys, text, 10, p.screen.PromptY + 8, 0, colour);
    ShowPointer(p.sys);
}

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

// The position stays that of the press. With no button down (none was pressed, or the
// click was one the program made) there is nothing to wait for.
void WaitForSnapRelease(Program& p)
{
    const int pressed = p.sys.pointer.buttons;
    if (p.loop.Buttons == 0 || pressed == 0) {
        return;
    }
    int x = 0, y = 0, buttons = pressed;
    while (buttons == pressed) {
        ReadPointer(p.sys, x, y, buttons);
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
    LoopState& lp = p.loop;
    lp.PendingX = 0.0f;
    lp.PendingY = 0.0f;
    lp.Buttons = 0;
}

void ClearSnapFlags(Program& p)
{
    p.loop.SnapActive = false;
    p.loop.ContinueFromEnd = false;
}
