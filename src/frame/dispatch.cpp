// The dispatcher: keys become two-letter codes that run their commands, or open typed
// point entry; and the two common ends of a command.
#include "draw/draw.h"
#include "frame/commands.h"
#include "frame/frame.h"
#include "frame/help.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/plandor_assert.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/history.h"
#include "view/view.h"

namespace {

constexpr std::string_view EnterCommand = "Enter Command ";

bool IsKey(const std::string& key, char c)
{
    return key.size() == 1 && key[0] == c;
}

// "-", ".", "/" and the digits start a typed point.
bool StartsTypedPoint(const std::string& key)
{
    return key.size() == 1 && key[0] > 44 && key[0] < 58;
}

struct ArrowMove {
    Arrow arrow = Arrow::None;
    const char* question = "";
};

// The move of an arrow key; Arrow::None when the key is no arrow.
ArrowMove ArrowOfKey(const std::string& key)
{
    if (key.size() != 2 || key[0] != 0) {
        return {};
    }
    switch (key[1]) {
    case ScanUp:
        return {Arrow::Up, "up "};
    case ScanLeft:
        return {Arrow::Left, "left "};
    case ScanRight:
        return {Arrow::Right, "right "};
    case ScanDown:
        return {Arrow::Down, "down "};
    default:
        return {};
    }
}

void EnterPointFromKey(Program& p, const std::string& key, const std::string& question, Arrow arrow)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = question;
    answer.arrow = arrow;
    PromptInput(p, answer);
}

// The command line shows the code as it now stands; a code that changed under the letters
// already shown (a restart, a repeat) is drawn on a cleared line.
void ShowCode(Program& p, bool overwrites)
{
    PromptState& ps = p.prompt;
    if (overwrites) {
        DrawPromptText(p, 0);
    }
    ps.PromptText = std::string(EnterCommand) + ps.CommandCode;
    DrawPromptText(p, 14);
}

// Ctrl+Z and Ctrl+Y run undo and redo whatever letter of a code was typed before them.
const char* ControlKeyCode(const std::string& key)
{
    if (key.size() != 1) {
        return nullptr;
    }
    switch (key[0]) {
    case 'Z' - '@':
        return "UN";
    case 'Y' - '@':
        return "UR";
    default:
        return nullptr;
    }
}

// The key joins the code being typed; a third character starts a new code with the key.
void AccumulateKey(Program& p, const std::string& key)
{
    PromptState& ps = p.prompt;
    ps.CommandCode += key;
    const bool restarts = ps.CommandCode.size() > 2;
    if (restarts) {
        ps.CommandCode = key;
    }
    ShowCode(p, restarts);
}

// Runs the row of CommandCode. A code outside the table beeps and loses its prompt; one
// whose row cannot run now (nothing to erase) only loses its prompt.
void RunCode(Program& p, int x, int y)
{
    const CommandRow* row = FindCommand(p, p.prompt.CommandCode);
    if (row == nullptr) {
        if (FindRow(p.prompt.CommandCode) == nullptr) {
            RefusalBeep(p.sys);
        }
        EndPrompt(p);
        return;
    }
    RunCommandRow(p, *row, x, y);
}

// The chain, the click, the pending point and the command end; ContinueFromEnd stays.
void ResetChainAndCommand(Program& p)
{
    LoopState& loop = p.loop;
    EndChain(p);
    ClearClick(p);
    ClearPendingPoint(p);
    loop.SnapActive = false;
    loop.KeyText.clear();
    p.prompt.CommandCode.clear();
    loop.DoubleLineMode = false;
    loop.DoubleSegments = 0;
}

}  // namespace

void Dispatch(Program& p, const std::string& key, int x, int y)
{
    // F1 also comes from the dialogues of a running command: it leaves the command's state
    // and the screen alone.
    if (IsHelpKey(key)) {
        ShowHelp(p);
        return;
    }
    PromptState& ps = p.prompt;
    ps.key = key;
    ps.callX = x;
    ps.callY = y;
    EraseNotice(p);  // the next command's prompt takes the place of the last one's remark
    // The right button always means the nearest-point snap.
    if (p.loop.ClickState == ClickButton::Right && UpperCase(key) == "NP") {
        ps.CommandCode = "NP";
        RunCode(p, x, y);
        return;
    }
    if (IsKey(key, KeyEsc)) {
        FinishCommand(p, x, y);
        return;
    }
    if (StartsTypedPoint(key)) {
        EnterPointFromKey(p, key, "x,y " + key, Arrow::None);
        return;
    }
    if (const ArrowMove move = ArrowOfKey(key); move.arrow != Arrow::None) {
        // A letter typed before the arrow goes from the command line with the code.
        ps.CommandCode.clear();
        ShowCode(p, /*overwrites=*/true);
        EnterPointFromKey(p, key, move.question, move.arrow);
        return;
    }
    if (const char* code = ControlKeyCode(key); code != nullptr) {
        ps.CommandCode = code;
        ps.LastCommand = ps.CommandCode;
        ShowCode(p, /*overwrites=*/true);
        RunCode(p, x, y);
        return;
    }
    if (!key.empty() && static_cast<unsigned char>(key[0]) < ' ') {
        // Enter, Tab, the other control keys and the extended keys other than the arrows are
        // no letters of a code (joined to it they would eat the next letter, or become the
        // code a Space repeats); Backspace takes back a typed letter.
        if (IsKey(key, KeyBackspace) && !ps.CommandCode.empty()) {
            ps.CommandCode.pop_back();
            ShowCode(p, /*overwrites=*/true);
        }
        return;
    }
    AccumulateKey(p, key);
    if (IsKey(key, ' ')) {
        ps.CommandCode = ps.LastCommand;
        ShowCode(p, /*overwrites=*/true);
    }
    if (ps.CommandCode.size() != 2) {
        return;  // the second letter is still to come
    }
    ps.CommandCode = UpperCase(ps.CommandCode);
    ps.LastCommand = ps.CommandCode;
    RunCode(p, x, y);
}

void RunCommandRow(Program& p, const CommandRow& row, int x, int y)
{
    PLANDOR_ASSERT(row.body != NotBuilt, "only rows with a body run");
    p.prompt.PromptText += row.name;
    DrawPromptText(p, 14);
    if (row.chain == Chain::Ends) {
        EndRubberBand(p, x, y, /*bandShown=*/true);
    }
    EndCommand(p, row, row.body(p), x, y);
}

void EndCommand(Program& p, const CommandRow& row, Outcome outcome, int x, int y)
{
    const bool finishes = row.end == End::Finish || (row.end == End::Prompt && outcome == Outcome::Cancelled);
    if (finishes) {
        FinishCommand(p, x, y);
    } else {
        EndPrompt(p);
    }
    ShowPendingNotice(p);
    RecordHistory(p);
}

void FinishCommand(Program& p, int x, int y)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    p.prompt.PromptText = std::string(EnterCommand) + p.prompt.CommandCode;
    {
        const HiddenPointer hidden(sys);
        DrawThicknessNumbers(p, 14);
        DrawPromptText(p, 0);
        // Right after a click the band is not drawn yet (the pointer has not moved): there is
        // nothing to erase, and BandStartX, BandStartY still hold an earlier start.
        if (loop.ClickCount == 1 && loop.RubberBandShown) {
            DrawLine(sys, loop.BandStartX, loop.BandStartY, x, y, 7, 0);
        }
        ClearPromptBox(p);
    }
    // Double lines stay in travel order while their chain runs; once it ends they get
    // X1 <= X2 like lines drawn by hand (not the records the finishing command stored).
    EndDoubleLinePairs(p);
    ResetChainAndCommand(p);
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    PLANDOR_ASSERT(!p.lines.TextExchanged, "a text pass ends with its TextPass scope, before the finish");
}
