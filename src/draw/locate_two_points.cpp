// The two-point pick shared by measuring, linear dimensions, the drawing resize and the
// angle commands: two points in drawing units, with commands typed meanwhile run as usual.
#include <cmath>
#include <functional>
#include <optional>

#include "draw/draw.h"
#include "frame/interaction.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

const char* FirstPrompt(TwoPointCaller caller)
{
    return caller == TwoPointCaller::Angle ? "Locate center point" : "Locate first point";
}

// A snap or a typed point run from the keys leaves its point prepared, with a click: it is
// taken as a click would be. False when the command left no point.
bool TakePreparedPoint(Program& p, float& x, float& y)
{
    LoopState& loop = p.loop;
    const bool pending = loop.PendingX != 0 || loop.PendingY != 0;
    if (loop.Buttons == 0 || (!pending && !loop.SnapActive)) {
        return false;
    }
    x = pending ? loop.PendingX : loop.SegmentX[2];
    y = pending ? loop.PendingY : loop.SegmentY[2];
    loop.PendingX = loop.PendingY = 0;
    loop.SnapActive = false;
    loop.Buttons = 0;
    return true;
}

// The running command's line, as it stood when the pick began.
struct CommandLine {
    std::string promptText, code;
};

void RestoreCommandLine(Program& p, const CommandLine& running)
{
    PromptState& ps = p.prompt;
    DrawPromptText(p, 0);
    ps.PromptText = running.promptText;
    ps.CommandCode = running.code;
    SetTextStyle(p.sys, 1, 1, WriteXor);
    DrawPromptText(p, 14);
}

// Runs a key typed during the pick as the command line would; once a command has run (or
// the code came to nothing) the running command's line and the pick's prompt come back.
void RunTypedKey(Program& p, const std::string& key, const char* prompt, const CommandLine& running)
{
    RunKeyInShell(p, UpperCase(key), p.loop.PointerX, p.loop.PointerY);
    if (p.prompt.CommandCode.size() == 1) {
        return;  // the first letter of a code: the second is still to come
    }
    RestoreCommandLine(p, running);
    PromptMessage(p, prompt, Colour::Yellow);
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
}

// One point in drawing units; false on Esc (the prompt is erased either way).
bool LocateOnePoint(Program& p, const char* prompt, float& x, float& y)
{
    const std::optional<ScreenPoint> at = LocatePickPoint(p, prompt);
    if (!at) {
        return false;
    }
    x = ToDrawingX(p.view, at->x);
    y = ToDrawingY(p.view, at->y);
    return true;
}

float MeasuredValue(TwoPointCaller caller, const TwoPoints& t)
{
    switch (caller) {
    case TwoPointCaller::Horizontal:
        return std::abs(t.x1 - t.x2);
    case TwoPointCaller::Vertical:
        return std::abs(t.y1 - t.y2);
    case TwoPointCaller::Distance:
    case TwoPointCaller::Angle:
        break;
    }
    return std::sqrt((t.x1 - t.x2) * (t.x1 - t.x2) + (t.y1 - t.y2) * (t.y1 - t.y2));
}

}  // namespace

std::optional<ScreenPoint> LocatePickPoint(Program& p, const char* prompt, const PointFollower& follow,
                                           const std::function<void(CommandTurn)>& around)
{
    const CommandLine running{p.prompt.PromptText, p.prompt.CommandCode};
    PromptMessage(p, prompt, Colour::Yellow);
    for (;;) {
        const LocatedAnswer at = LocateAnswer(p, prompt, TypedKey::Returned, follow);
        float sx = at.at.x, sy = at.at.y;
        if (at.outcome == Located::Cancelled) {
            PromptMessage(p, prompt, Colour::Black);
            return std::nullopt;
        }
        if (at.outcome == Located::Key) {
            if (around) {
                around(CommandTurn::Before);
            }
            RunTypedKey(p, at.text, prompt, running);
            if (around) {
                around(CommandTurn::After);
            }
            if (!TakePreparedPoint(p, sx, sy)) {
                continue;
            }
        }
        if (p.prompt.CommandCode != running.code) {
            RestoreCommandLine(p, running);  // a click after the first letter of a code
        }
        PromptMessage(p, prompt, Colour::Black);
        // A typed point after this one counts from it.
        p.loop.SegmentX[1] = sx;
        p.loop.SegmentY[1] = sy;
        return ScreenPoint{sx, sy};
    }
}

TwoPoints LocateTwoPoints(Program& p, TwoPointCaller caller)
{
    TwoPoints t;
    SetTextStyle(p.sys, 1, 1, WriteXor);
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    if (!LocateOnePoint(p, FirstPrompt(caller), t.x1, t.y1) ||
        !LocateOnePoint(p, "Locate second point", t.x2, t.y2)) {
        return t;
    }
    t.value = MeasuredValue(caller, t);
    t.cancelled = false;
    return t;
}
