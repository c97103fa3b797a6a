// CS and CL: the settings written into "config.fil" and read back from it.
#include "files/files.h"
#include "frame/prompt_line.h"
#include "frame/settings.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "program.h"
#include "view/view.h"

namespace {

constexpr const char* Question = "Y to accept, ESC to exit";

void DrawQuestion(Program& p, int colour)
{
    PromptMessage(p, Question, colour, PromptRow::Refusal);
}

// Shows the question and reads keys until "Y" (true) or Esc (false: the question erased).
bool Confirmed(Program& p)
{
    DrawQuestion(p, 15);
    for (;;) {
        const std::string key = UpperCase(WaitKey(p.sys));
        if (key.size() == 1 && key[0] == KeyEsc) {
            DrawQuestion(p, 0);
            return false;
        }
        if (key == "Y") {
            return true;
        }
    }
}

}  // namespace

Outcome Cmd_CS(Program& p)
{
    if (!Confirmed(p)) {
        return Outcome::Cancelled;
    }
    const std::vector<std::string> old = ReadConfigLines(p);
    if (const SaveResult saved = ReplaceFile(HostPath(p.sys, "config.fil"), ConfigFileText(p, old)); !saved) {
        ReportSaveFailure(p, "config.fil", saved.error);
    }
    DrawQuestion(p, 0);
    return Outcome::Done;
}

Outcome Cmd_CL(Program& p)
{
    if (!Confirmed(p)) {
        return Outcome::Cancelled;
    }
    ApplyConfigLines(p, ReadConfigLines(p), ConfigRead::Reload);
    RedrawView(p, Repaint::WholeScreen);
    DrawQuestion(p, 0);
    return Outcome::Done;
}
