// UN takes back the last change to the drawing, UR does it again; both repaint the screen.
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "platform/clock.h"
#include "program.h"
#include "shared.h"
#include "store/history.h"
#include "store/store.h"
#include "view/view.h"

namespace {

// The beep, and the message on the prompt line for a second.
void SayNothing(Program& p, const char* message)
{
    RefusalBeep(p.sys);
    PromptMessage(p, message, Colour::Yellow);
    Pause(p.sys, 1.0);
    PromptMessage(p, message, Colour::Black);
}

}  // namespace

Outcome Cmd_UN(Program& p)
{
    if (!UndoStep(p)) {
        SayNothing(p, "Nothing to undo");
        return Outcome::Cancelled;
    }
    RedrawView(p, Repaint::WholeScreen);
    return Outcome::Done;
}

Outcome Cmd_UR(Program& p)
{
    if (!RedoStep(p)) {
        SayNothing(p, "Nothing to redo");
        return Outcome::Cancelled;
    }
    RedrawView(p, Repaint::WholeScreen);
    return Outcome::Done;
}
