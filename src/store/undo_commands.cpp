// UN takes back the last change to the drawing, UR does it again; both repaint the screen.
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "program.h"
#include "shared.h"
#include "store/history.h"
#include "store/store.h"
#include "view/view.h"

namespace {

// The beep, and the message on the prompt line until the next command: no key is waited for.
void SayNothing(Program& p, const char* message)
{
    RefusalBeep(p.sys);
    SayNotice(p, message);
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
