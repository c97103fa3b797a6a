// WG: the colour or the line type of every line inside a window.
#include <algorithm>
#include <cmath>

#include "edit/edit.h"
#include "frame/prompt_line.h"
#include "platform/kit.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "numbers.h"
#include "program.h"
#include "shared.h"
#include "store/attributes.h"
#include "store/store.h"

namespace {

constexpr float DashedFraction = 0.204f;  // pattern 204 behind the colour
constexpr double LargestValue = 32767.0;

}  // namespace

float PenWithChange(float pen, WindowChange change, int value)
{
    const float whole = std::floor(pen);
    if (change == WindowChange::Colour) {
        return pen - whole + static_cast<float>(value);
    }
    return value == 0 ? whole : whole + DashedFraction;
}

// Strokes and circles have no pen: only line records change.
void ChangeInside(Program& p, const Window& w, WindowChange change, int value)
{
    LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (!LineInside(w, InsideTest::Strict, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i])) {
            continue;
        }
        ErasePassRecord(p, i);
        ls.Pen[i] = PenWithChange(ls.Pen[i], change, value);
        p.drawing.DrawingChanged = true;
        DrawPassRecord(p, i, Pass::Lines);
    }
}

int ChangeValue(double typed)
{
    return static_cast<int>(RoundHalfEven(std::min(std::fabs(typed), LargestValue)));
}

// A left click chooses the colour, a right click the line type; a key opens the value input
// with the question, and the value is the choice (1 the colour, anything else the line type).
std::optional<WindowChange> AskWindowChange(Program& p)
{
    const std::string question = "Change line 1=color 2=type";
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    PromptMessage(p, question, Colour::Yellow);
    std::optional<WindowChange> change;
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        const std::string key = InKey(sys);
        if (key == std::string(1, KeyEsc)) {
            break;
        }
        if (!key.empty()) {
            if (const std::optional<double> value = AskValue(p, question + " " + key, key)) {
                change = *value == 1.0 ? WindowChange::Colour : WindowChange::LineType;
            }
            break;
        }
        if ((loop.Buttons & (ButtonLeft | ButtonRight)) != 0) {
            change = (loop.Buttons & ButtonLeft) != 0 ? WindowChange::Colour : WindowChange::LineType;
            WaitForRelease(p, loop.Buttons);
            loop.Buttons = 0;
            break;
        }
    }
    PromptMessage(p, question, Colour::Black);
    return change;
}

// 0 solid, 1 dashed; asked again while the value is above 1. Nothing on Esc.
std::optional<int> AskWindowLineType(Program& p)
{
    for (;;) {
        const std::optional<double> value = AskValue(p, "(0)=solid line, (1)=dashed line");
        if (!value) {
            return std::nullopt;
        }
        if (*value <= 1.0) {
            return ChangeValue(*value);
        }
    }
}

namespace {

// The palette of LC; leaving it keeps the current colour, which is asked again while it is
// above 15 (a current colour from the configuration file can be). The current colour itself
// does not change.
int AskWindowColour(Program& p)
{
    for (;;) {
        const int colour = ChooseLineColour(p).value_or(p.current.CurrentColour);
        if (colour <= 15) {
            return colour;
        }
    }
}

}  // namespace

Outcome Cmd_WG(Program& p)
{
    const std::optional<LocatedWindow> located = LocateWindow(p);
    if (!located) {
        return Outcome::Cancelled;
    }
    WindowOutline outline(p, *located);
    const std::optional<WindowChange> change = AskWindowChange(p);
    if (!change) {
        return Outcome::Cancelled;
    }
    const std::optional<int> value =
        *change == WindowChange::Colour ? std::optional<int>(AskWindowColour(p)) : AskWindowLineType(p);
    if (!value) {
        return Outcome::Cancelled;
    }
    outline.Remove();
    OperationScope drawing(p);
    ChangeInside(p, located->window, *change, *value);
    return Outcome::Done;
}
