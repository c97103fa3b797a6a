// Point recording: DO, RS with a name that is no script, and the origin dialogue that data
// in shares. Points are written as offsets from the first one, y counting upwards.
#include "files/files.h"
#include "frame/locate_point.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

const char EscHintText[] = "Press esc to exit";
constexpr int PromptRowOffset = 10;
constexpr int HintRowOffset = 18;
constexpr int PromptColour = 15;

void ShowRecordingPrompts(Program& p, const std::string& prompt, EscHint hint, int colour)
{
    const HiddenPointer hidden(p.sys);
    DrawText(p.sys, prompt, 10, p.screen.PromptY + PromptRowOffset, 0, colour);
    if (hint == EscHint::Shown) {
        DrawText(p.sys, EscHintText, 10, p.screen.PromptY + HintRowOffset, 0, colour);
    }
}

}  // namespace

std::optional<ScriptPoint> LocateRecordedPoint(Program& p, const std::string& prompt, EscHint hint)
{
    ShowRecordingPrompts(p, prompt, hint, PromptColour);
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    const std::optional<ScreenPoint> point = LocatePoint(p, prompt);
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    ShowRecordingPrompts(p, prompt, hint, 0);
    if (!point) {
        return std::nullopt;
    }
    const View& v = p.view;
    return ScriptPoint{ToDrawingX(v, point->x), ToDrawingY(v, point->y)};
}

// 1 the file opened anew (beside the old one, which it replaces at the end), 2 the origin,
// 3 each point until Esc, 4 the file closed.
void RecordPoints(Program& p, const std::string& outputName)
{
    FileReplacement out;
    if (!out.Open(HostPath(p.sys, outputName))) {
        ReportSaveFailure(p, outputName, out.Result().error);
        return;
    }
    std::string prompt = "Locate orgin point";
    ScriptPoint origin;
    for (int n = 1;; ++n) {
        const std::optional<ScriptPoint> point = LocateRecordedPoint(p, prompt, EscHint::Shown);
        if (!point) {
            break;
        }
        if (n == 1) {
            origin = *point;
            out.Write(OriginLine(origin.x, origin.y) + "\r\n");
        }
        out.Write(OffsetLine(point->x, point->y, origin.x, origin.y) + "\r\n");
        prompt = "Locate point #" + FormatNumber(static_cast<float>(n + 1));
    }
    if (const SaveResult saved = out.Commit(); !saved) {
        ReportSaveFailure(p, outputName, saved.error);
    }
}

Outcome Cmd_DO(Program& p)
{
    PromptAnswer answer;
    answer.question = "Enter output file name ";
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled || answer.typed.empty()) {
        return Outcome::Cancelled;
    }
    std::string name = UpperCase(answer.typed);
    if (name.find('.') == std::string::npos) {
        name += ".DO";
    }
    RecordPoints(p, name);
    return Outcome::Done;
}
