// The steps the window commands share: the window, the reference point, the destination with
// its rubber line, typed values, the frame of the drawing pass, and drawing what changed.
#include <algorithm>
#include <cmath>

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
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr int RubberColour = 7;
constexpr int StrokeColour = 7;
constexpr int MostCopies = 32767;  // the 16-bit counts hold no more records than this

// The rubber line from the reference point to the pointer, in exclusive-or; drawn again
// only when the pointer has moved.
struct RubberLine {
    int fromX = 0, fromY = 0;
    int toX = 0, toY = 0;
    bool shown = false;
};

void DrawRubberLine(Program& p, const RubberLine& band)
{
    Platform& sys = p.sys;
    const WriteModeScope exclusiveOr(sys, WriteXor);
    const HiddenPointer hidden(sys);
    DrawLine(sys, band.fromX, band.fromY, band.toX, band.toY, RubberColour, 0);
}

void EraseRubberLine(Program& p, RubberLine& band)
{
    if (band.shown) {
        DrawRubberLine(p, band);
        band.shown = false;
    }
}

void FollowPointer(Program& p, RubberLine& band)
{
    const int x = p.loop.PointerX, y = p.loop.PointerY;
    if (band.shown && x == band.toX && y == band.toY) {
        return;
    }
    EraseRubberLine(p, band);
    band.toX = x;
    band.toY = y;
    band.shown = true;
    DrawRubberLine(p, band);
}

// A press is taken at its release: the right button gives the nearest line end point (none
// when no line is visible: the press is ignored), any other the pointer's place.
std::optional<WorldPoint> TakeClick(Program& p)
{
    LoopState& loop = p.loop;
    const View& v = p.view;
    if ((loop.Buttons & ButtonRight) != 0) {
        SnapNearestPoint(p, /*showPrompt=*/false);
        if (loop.Buttons == 0) {
            return std::nullopt;
        }
        const WorldPoint snapped{ToDrawingX(v, loop.PendingX), ToDrawingY(v, loop.PendingY)};
        loop.PendingX = loop.PendingY = 0;
        loop.Buttons = 0;
        return snapped;
    }
    WaitForRelease(p, loop.Buttons);
    loop.Buttons = 0;
    return WorldPoint{ToDrawingX(v, static_cast<float>(loop.PointerX)), ToDrawingY(v, static_cast<float>(loop.PointerY))};
}

// What ended a wait for a point: Esc, a key (when keys are answers), or a click.
struct PointerAnswer {
    bool escaped = false;
    std::string key;
    std::optional<WorldPoint> point;
};

enum class Keys { Ignored, Answer };

PointerAnswer WaitForPoint(Program& p, Keys keys, RubberLine* band)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        if (band != nullptr) {
            FollowPointer(p, *band);
        }
        if (AltHeld(sys)) {
            const HiddenPointer hidden(sys);
            FullCrosshair(p, loop.PointerX, loop.PointerY);
        }
        const std::string key = InKey(sys);
        if (key == std::string(1, KeyEsc)) {
            return {true, "", std::nullopt};
        }
        if (!key.empty() && keys == Keys::Answer) {
            return {false, key, std::nullopt};
        }
        if (loop.Buttons != 0) {
            if (std::optional<WorldPoint> point = TakeClick(p)) {
                return {false, "", point};
            }
        }
    }
}

std::optional<std::string> AskText(Program& p, const std::string& question, const std::string& firstKey)
{
    PromptAnswer answer;
    answer.question = question;
    answer.firstKey = firstKey;
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return std::nullopt;
    }
    return answer.typed;
}

}  // namespace

// The pointer stays in the drawing area horizontally until the command ends.
std::optional<LocatedWindow> LocateWindow(Program& p)
{
    LocatedWindow located;
    if (!LocateTwoCorners(p, located.xa, located.ya, located.xb, located.yb)) {
        return std::nullopt;
    }
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    located.window = WindowOfCorners(p.view, located.xa, located.ya, located.xb, located.yb);
    return located;
}

std::optional<WorldPoint> LocateReferencePoint(Program& p)
{
    const std::string prompt = "Locate reference point";
    PromptMessage(p, prompt, Colour::Yellow);
    const PointerAnswer answer = WaitForPoint(p, Keys::Ignored, nullptr);
    PromptMessage(p, prompt, Colour::Black);
    return answer.point;
}

// A typed answer's two numbers are an offset from r, its y counting upwards.
std::optional<WorldPoint> LocateDestination(Program& p, const std::string& prompt, WorldPoint r)
{
    const View& v = p.view;
    PromptMessage(p, prompt, Colour::Yellow);
    RubberLine band;
    band.fromX = ToPixel(ToScreenX(v, r.x));
    band.fromY = ToPixel(ToScreenY(v, r.y));
    const PointerAnswer answer = WaitForPoint(p, Keys::Answer, &band);
    EraseRubberLine(p, band);
    PromptMessage(p, prompt, Colour::Black);
    if (answer.escaped) {
        return std::nullopt;
    }
    if (answer.point) {
        return answer.point;
    }
    const std::optional<std::string> typed = AskText(p, prompt + " " + answer.key, answer.key);
    if (!typed) {
        return std::nullopt;
    }
    const TypedPoint offset = ParsePointText(*typed, v.ViewScale, PointParts::Both);
    return WorldPoint{r.x + offset.dx, r.y - offset.dy};
}

std::optional<double> AskValue(Program& p, const std::string& question, const std::string& firstKey)
{
    const std::optional<std::string> typed = AskText(p, question, firstKey);
    if (!typed) {
        return std::nullopt;
    }
    return Val(*typed);
}

int CopyCount(double value)
{
    if (!(value >= 0.5)) {
        return 0;
    }
    return static_cast<int>(RoundHalfEven(std::min(value, static_cast<double>(MostCopies))));
}

OperationScope::OperationScope(Program& program) : p(program)
{
    Platform& sys = p.sys;
    DrawBox(sys, 284, p.screen.StatusTop + 21, 500, p.screen.StatusTop + 27, 0, /*style=*/-1);
    HidePointer(sys);
    SetTextStyle(sys, 1, 1, WriteReplace);
    SetViewport(sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
}

OperationScope::~OperationScope()
{
    Platform& sys = p.sys;
    SetTextStyle(sys, 1, 1, WriteReplace);
    ShowPointer(sys);
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    DrawUsageStatus(p);
}

void DrawPassRecord(Program& p, int i, Pass pass)
{
    if (pass == Pass::Text) {
        DrawStoredLine(p, i, StrokeColour, 0);
    } else {
        DrawLineInOwnPen(p, i);
    }
}

void ErasePassRecord(Program& p, int i)
{
    DrawStoredLine(p, i, 0, 0);
}

void DrawCircleRow(Program& p, int c, int colour)
{
    const View& v = p.view;
    const CircleTable& ct = p.circles;
    const int cx = ToPixel(ToScreenX(v, ct.CentreX[c]));
    const int cy = ToPixel(ToScreenY(v, ct.CentreY[c]));
    const HiddenPointer hidden(p.sys);
    DrawCircle(p.sys, cx, cy, ToPixel(ct.Radius[c] * v.ViewScale), colour, 0);
    DrawLine(p.sys, cx, cy, cx, cy, colour, 0);
}
