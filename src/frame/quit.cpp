// QU: offers to save the drawing, then ends the run or goes back to the command line.
#include "files/files.h"
#include "frame/frame.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/ems.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "program.h"
#include "shared.h"

namespace {

// Shows the question on the prompt's second line and waits for one key, upper-cased.
std::string AskKey(Program& p, const char* question)
{
    PromptMessage(p, question, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    return UpperCase(WaitKey(p.sys));
}

void EraseQuestion(Program& p, const char* question)
{
    PromptMessage(p, question, Colour::Black, PromptRow::Question, PointerAround::Keep);
}

// Saves the drawing exactly as DS would. An Esc in the save's dialogue ends the save, not
// the quit: the command line keeps its code.
void SaveDrawing(Program& p)
{
    PromptState& ps = p.prompt;
    const std::string code = ps.CommandCode;
    Cmd_DS(p);
    ps.CommandCode = code;
}

// Back to the text screen: the expanded-memory pages of the text store go back to the manager.
[[noreturn]] void EndRun(Program& p)
{
    TextStore& ts = p.text;
    if (ts.ExpandedText) {
        for (int& handle : ts.handles) {
            if (handle != 0) {
                FreeExpanded(p.sys, handle);
                handle = 0;
            }
        }
    }
    SetVideoMode(p.sys, 3);
    throw RunEnded{0};
}

// While QU asks, a request to close the window is already being answered.
struct QuitAsking {
    explicit QuitAsking(Program& p) : input(p.sys.host.input) { input.quitAsking = true; }
    ~QuitAsking() { input.quitAsking = false; }
    QuitAsking(const QuitAsking&) = delete;
    QuitAsking& operator=(const QuitAsking&) = delete;
    HostInput& input;
};

}  // namespace

Outcome Cmd_QU(Program& p)
{
    const QuitAsking asking(p);
    const char* saveFirst = "QUIT!!  Save drawing first?";
    const std::string save = AskKey(p, saveFirst);
    EraseQuestion(p, saveFirst);
    if (save == "Y") {
        SaveDrawing(p);
    }
    const char* quitOrContinue = "(Q)uit or (C)ontinue";
    if (AskKey(p, quitOrContinue) == "Q") {
        EndRun(p);
    }
    EraseQuestion(p, quitOrContinue);
    p.prompt.CommandCode = "QU";
    return Outcome::Done;
}
