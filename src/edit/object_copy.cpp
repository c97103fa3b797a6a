// OC: copies of the picked line at a typed offset, as many as typed, or as many as fill the
// distance to a click.
#include <algorithm>
#include <cmath>
#include <optional>

#include "draw/draw.h"
#include "edit/edit.h"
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
#include "view/view.h"

namespace {

const char* const CountQuestion = "Enter Number of copies or loc ";
constexpr float ClickShortfall = 0.5001f;  // a hair more than a half: a click on a copy's place does not make it
constexpr double LargestCount = 32767;

// An offset in drawing units, y as stored (downwards on the screen).
struct Offset {
    float x = 0, y = 0;
};

// Typed as x to the right and y upwards; nothing on Esc.
std::optional<Offset> AskOffset(Program& p)
{
    PromptAnswer answer;
    answer.question = "x and y offset for copy ";
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return std::nullopt;
    }
    const TypedPoint typed = ParsePointText(answer.typed, p.view.ViewScale, PointParts::Both);
    return Offset{typed.dx, -typed.dy};
}

// A typed count: the first number of the entry, rounded. Nothing on Esc.
std::optional<int> TypedCount(Program& p, const std::string& key)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = std::string(CountQuestion) + key;
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return std::nullopt;
    }
    return static_cast<int>(RoundHalfEven(std::clamp(Val(answer.typed), -LargestCount, LargestCount)));
}

// A typed number, or a click: a left click counts the copies up to it, another button
// makes none. Nothing on Esc. The question stays for the caller to erase.
std::optional<int> AskCount(Program& p, int i, Offset offset)
{
    LoopState& lp = p.loop;
    const LineStore& ls = p.lines;
    PromptMessage(p, CountQuestion, Colour::Yellow);
    ClearClick(p);
    for (;;) {
        ReadPointer(p.sys, lp.PointerX, lp.PointerY, lp.Buttons);
        const std::string key = InKey(p.sys);
        if (key == std::string(1, KeyEsc)) {
            return std::nullopt;
        }
        if (!key.empty()) {
            return TypedCount(p, key);
        }
        if (lp.Buttons != 0) {
            int count = 0;
            if ((lp.Buttons & ButtonLeft) != 0) {
                count = CopiesToClick(ToDrawingX(p.view, static_cast<float>(lp.PointerX)),
                                      ToDrawingY(p.view, static_cast<float>(lp.PointerY)), ls.X1[i], ls.Y1[i],
                                      offset.x, offset.y);
            }
            WaitForRelease(p, lp.Buttons);
            ClearClick(p);
            return count;
        }
    }
}

// Copy k lies k offsets from line i, with its pen and layer. Copies beyond what the drawing
// can hold are not made; once the store refuses a copy that fits, it refuses every later
// one, so the loop stops there. True when any copy was stored.
bool StoreCopies(Program& p, int i, Offset offset, int count)
{
    LineStore& ls = p.lines;
    const float x1 = ls.X1[i], y1 = ls.Y1[i], x2 = ls.X2[i], y2 = ls.Y2[i];
    const float pen = ls.Pen[i], layer = ls.Layer[i];
    bool stored = false;
    for (int k = 1; k <= count; ++k) {
        const float dx = static_cast<float>(k) * offset.x, dy = static_cast<float>(k) * offset.y;
        const float cx1 = x1 + dx, cy1 = y1 + dy, cx2 = x2 + dx, cy2 = y2 + dy;
        if (!AllFitDrawing({cx1, cy1, cx2, cy2})) {
            continue;
        }
        if (!AddLine(p, cx1, cy1, cx2, cy2, pen, layer)) {
            break;
        }
        DrawLineInItsPen(p, ls.LineCount);
        stored = true;
    }
    return stored;
}

// The copies are drawn inside the drawing area; the usage field shows the counts before
// and after them.
void MakeCopies(Program& p, int i, Offset offset, int count)
{
    Platform& sys = p.sys;
    PromptMessage(p, CountQuestion, Colour::Black);
    HidePointer(sys);
    DrawUsageStatus(p);
    SetViewport(sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    if (StoreCopies(p, i, offset, count)) {
        DrawUsageStatus(p);
    }
}

}  // namespace

int CopiesToClick(float clickX, float clickY, float x1, float y1, float offsetX, float offsetY)
{
    float copies = 0;
    if (offsetX != 0) {
        copies = (clickX - x1) / offsetX - ClickShortfall;
    } else if (offsetY != 0) {
        copies = (clickY - y1) / offsetY - ClickShortfall;
    } else {
        return 0;
    }
    if (std::isnan(copies)) {
        return 0;
    }
    return static_cast<int>(RoundHalfEven(std::clamp(static_cast<double>(copies), -LargestCount - 1, LargestCount)));
}

// Esc at the offset or the count ends with the line as it was, its highlight removed.
Outcome Cmd_OC(Program& p)
{
    Platform& sys = p.sys;
    EndRubberBand(p, p.prompt.callX, p.prompt.callY, /*bandShown=*/true);
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int i = PickLine(p, "Locate object to copy", 0, pickX, pickY, cancelled);
    if (cancelled || i == 0) {
        return cancelled ? Outcome::Cancelled : Outcome::Done;
    }
    SetTextStyle(sys, 1, 1, WriteReplace);
    DrawStoredLine(p, i, 15, 0);
    Outcome outcome = Outcome::Cancelled;
    if (const std::optional<Offset> offset = AskOffset(p)) {
        if (const std::optional<int> count = AskCount(p, i, *offset)) {
            MakeCopies(p, i, *offset, *count);
            outcome = Outcome::Done;
        } else {
            PromptMessage(p, CountQuestion, Colour::Black);
        }
    }
    ShowPointer(sys);
    RedrawLineInItsPen(p, i);
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    return outcome;
}
