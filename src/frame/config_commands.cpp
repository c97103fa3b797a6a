// CS and CL: the settings written into "config.fil" and read back from it.
#include "files/files.h"
#include "frame/frame.h"
#include "frame/settings.h"
#include "numbers.h"
#include "program.h"
#include "view/view.h"

namespace {

constexpr const char* Question = "Y to accept, ESC to exit";

void DrawQuestion(Program& p, int colour)
{
    DrawText(p.sys, Question, 10, p.screen.PromptY + 16, 0, colour);
}

// Shows the question and reads keys until "Y" (true) or Esc (false: the question and the
// prompt are erased).
bool Confirmed(Program& p)
{
    DrawQuestion(p, 15);
    for (;;) {
        const std::string key = UpperCase(WaitKey(p.sys));
        if (key.size() == 1 && key[0] == KeyEsc) {
            DrawQuestion(p, 0);
            EndPrompt(p);
            return false;
        }
        if (key == "Y") {
            return true;
        }
    }
}

}  // namespace

void Cmd_CS(Program& p)
{
    if (!Confirmed(p)) {
        return;
    }
    const std::vector<std::string> old = ReadConfigLines(p);
    if (!ReplaceFile(HostPath(p.sys, "config.fil"), ConfigFileText(p, old))) {
        ReportSaveFailure(p, "config.fil");
    }
    DrawQuestion(p, 0);
    EndPrompt(p);
}

void Cmd_CL(Program& p)
{
    if (!Confirmed(p)) {
        return;
    }
    ApplyConfigLines(p, ReadConfigLines(p), ConfigRead::Reload);
    RedrawView(p, "RG");
    DrawQuestion(p, 0);
    EndPrompt(p);
}
