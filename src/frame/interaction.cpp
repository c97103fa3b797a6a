// The named resets of the main loop's interaction state, and the hook into the shell.
#include "frame/interaction.h"
#include "platform/plandor_assert.h"
#include "program.h"

void ClearPendingPoint(Program& p)
{
    // Both must go to zero: TakeClickedPoint takes a pending point when either one is nonzero.
    p.loop.PendingX = 0.0f;
    p.loop.PendingY = 0.0f;
}

void ClearSnapFlags(Program& p)
{
    p.loop.SnapActive = false;
    p.loop.ContinueFromEnd = false;
}

void ClearPreparedPoint(Program& p)
{
    ClearPendingPoint(p);
    ClearSnapFlags(p);
}

void ClearClick(Program& p)
{
    p.loop.ClickState = ClickButton::None;
    p.loop.Buttons = 0;
}

void EndChain(Program& p)
{
    // FinishCommand reads both values to decide whether to erase the band, so it draws over the
    // band before it gets here.
    p.loop.ClickCount = 0;
    p.loop.RubberBandShown = false;
}

void RunKeyInShell(Program& p, const std::string& key, int x, int y)
{
    PLANDOR_ASSERT(p.shell.runKey != nullptr, "start-up installs the shell's key runner");
    p.shell.runKey(p, key, x, y);
}
