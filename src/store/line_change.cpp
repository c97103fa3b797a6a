// OG: the colour or the line type of one picked line, chosen with a click or a typed
// number; the colour comes from the palette.
#include <algorithm>
#include <cmath>

#include "frame/interaction.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "snap/snap.h"
#include "store/attributes.h"
#include "store/store.h"

namespace {

const char* const ChangeQuestion = "Change line 1=color 2=type";
const char* const ColourQuestion = "Enter new line color ";
const char* const TypeQuestion = "Enter new line type ";
constexpr int HighlightColour = 15;
constexpr double LargestChoice = 32767;

enum class Change { Colour, Type, Nothing, Cancelled };

// A typed choice: the question with a blank and the key; its value is the choice.
Change TypedChoice(Program& p, const std::string& key)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = std::string(ChangeQuestion) + " " + key;
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return Change::Cancelled;
    }
    const double value = std::clamp(Val(answer.typed), -LargestChoice, LargestChoice);
    switch (RoundHalfEven(value)) {
    case 1:
        return Change::Colour;
    case 2:
        return Change::Type;
    default:
        return Change::Nothing;
    }
}

// Left click 1 (colour), right click 2 (type), or a typed number; Esc cancels. The
// question is gone afterwards.
Change AskChange(Program& p)
{
    LoopState& lp = p.loop;
    PromptMessage(p, ChangeQuestion, Colour::Yellow);
    Change change = Change::Cancelled;
    for (;;) {
        ReadPointer(p.sys, lp.PointerX, lp.PointerY, lp.Buttons);
        const std::string key = InKey(p.sys);
        if (key == std::string(1, KeyEsc)) {
            break;
        }
        if (!key.empty()) {
            change = TypedChoice(p, key);
            break;
        }
        if ((lp.Buttons & (ButtonLeft | ButtonRight)) != 0) {
            change = (lp.Buttons & ButtonLeft) != 0 ? Change::Colour : Change::Type;
            WaitForRelease(p, lp.Buttons);
            ClearClick(p);
            break;
        }
    }
    PromptMessage(p, ChangeQuestion, Colour::Black);
    return change;
}

// The palette's colour, or the current colour when it was left with Esc; asked again
// while above 15 (a current colour from the configuration file can be).
int AskColour(Program& p)
{
    for (;;) {
        PromptMessage(p, ColourQuestion, Colour::Yellow);
        const int colour = ChooseLineColour(p).value_or(p.current.CurrentColour);
        PromptMessage(p, ColourQuestion, Colour::Black);
        if (colour <= 15) {
            return colour;
        }
    }
}

// 0 solid, anything else up to 1 dashed (its size rounded); above 1 asks again. Nothing on Esc.
std::optional<int> AskLineType(Program& p)
{
    for (;;) {
        PromptAnswer answer;
        answer.question = TypeQuestion;
        answer.kind = AnswerKind::Value;
        PromptInput(p, answer);
        if (answer.cancelled) {
            return std::nullopt;
        }
        const double value = Val(answer.typed);
        if (value <= 1) {
            return RoundHalfEven(std::min(std::fabs(value), LargestChoice)) != 0 ? DashedLineType : 0;
        }
    }
}

// The colour goes in front of the line type; the line type behind the colour.
float PenWithColour(float pen, int colour)
{
    return pen - std::floor(pen) + static_cast<float>(colour);
}

float PenWithLineType(float pen, int lineType)
{
    return lineType != 0 ? std::floor(pen) + static_cast<float>(DashedLineType) / 1000.0f : std::floor(pen);
}

// The old line, in colour 0 with its old dashes, goes; the changed one is drawn.
void ShowChangedLine(Program& p, int i, float oldPen)
{
    int colour = 0, pattern = 0;
    DecodePen(oldPen, colour, pattern);
    DrawStoredLine(p, i, 0, pattern);
    DrawLineInItsPen(p, i);
}

}  // namespace

// Only the pen of the line changes, never its layer. The current colour stays as it was.
Outcome Cmd_OG(Program& p)
{
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int i = PickLine(p, "Locate object to change", 0, pickX, pickY, cancelled);
    if (cancelled || i == 0) {
        return cancelled ? Outcome::Cancelled : Outcome::Done;
    }
    LineStore& ls = p.lines;
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    int colour = 0, pattern = 0;
    DecodePen(ls.Pen[i], colour, pattern);
    DrawStoredLine(p, i, HighlightColour, pattern);

    const float oldPen = ls.Pen[i];
    switch (AskChange(p)) {
    case Change::Colour:
        ls.Pen[i] = PenWithColour(oldPen, AskColour(p));
        break;
    case Change::Type:
        if (const std::optional<int> lineType = AskLineType(p)) {
            ls.Pen[i] = PenWithLineType(oldPen, *lineType);
            break;
        }
        DrawLineInItsPen(p, i);
        return Outcome::Cancelled;
    case Change::Nothing:
        break;
    case Change::Cancelled:
        DrawLineInItsPen(p, i);
        return Outcome::Cancelled;
    }
    if (ls.Pen[i] != oldPen) {
        p.drawing.DrawingChanged = true;
    }
    ShowChangedLine(p, i, oldPen);
    return Outcome::Done;
}
