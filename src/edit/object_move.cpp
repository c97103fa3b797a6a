// OM: the picked line moves by the distance from a reference point to a destination, given
// by a click, the nearest end point (right button) or a typed offset. It keeps its slot.
#include <optional>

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

const char* const ReferenceQuestion = "Locate reference point";
const char* const DestinationQuestion = "Locate new location";

struct Move {
    WorldPoint from, to;
};

// How a locate step ended: a point, a typed key (when keys open an entry), or Esc.
struct Located {
    enum class End { Point, Key, Escape } end;
    WorldPoint point;
    std::string key;
};
enum class Keys { Ignored, Typed };

// The nearest end point of the right button, taken from the pending point it leaves; the
// pending point is used up. Nothing when no line is visible.
std::optional<WorldPoint> NearestEndPoint(Program& p)
{
    LoopState& lp = p.loop;
    SnapNearestPoint(p, /*showPrompt=*/false);
    if (lp.Buttons == 0) {
        return std::nullopt;
    }
    const WorldPoint point{ToDrawingX(p.view, lp.PendingX), ToDrawingY(p.view, lp.PendingY)};
    ClearPendingPoint(p);
    return point;
}

// Reads the pointer, the Alt crosshair and the keys until a button is released: the right
// button gives the nearest line end point, the others the pointer position where pressed.
Located LocateStep(Program& p, Keys keys)
{
    LoopState& lp = p.loop;
    Platform& sys = p.sys;
    for (;;) {
        ReadPointer(sys, lp.PointerX, lp.PointerY, lp.Buttons);
        if (AltHeld(sys)) {
            HidePointer(sys);
            FullCrosshair(p, lp.PointerX, lp.PointerY);
            ShowPointer(sys);
        }
        const std::string key = InKey(sys);
        if (key == std::string(1, KeyEsc)) {
            return {Located::End::Escape, {}, ""};
        }
        if (!key.empty() && keys == Keys::Typed) {
            return {Located::End::Key, {}, key};
        }
        if ((lp.Buttons & ButtonRight) != 0) {
            if (const std::optional<WorldPoint> end = NearestEndPoint(p)) {
                ClearClick(p);
                return {Located::End::Point, *end, ""};
            }
        } else if (lp.Buttons != 0) {
            WaitForRelease(p, lp.Buttons);
            ClearClick(p);
            return {Located::End::Point,
                    {ToDrawingX(p.view, static_cast<float>(lp.PointerX)), ToDrawingY(p.view, static_cast<float>(lp.PointerY))},
                    ""};
        }
    }
}

// The destination of a typed offset: x to the right and y upwards from the reference.
std::optional<WorldPoint> TypedDestination(Program& p, WorldPoint reference, const std::string& key)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = std::string(DestinationQuestion) + " " + key;
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return std::nullopt;
    }
    const TypedPoint typed = ParsePointText(answer.typed, p.view.ViewScale, PointParts::Both);
    return WorldPoint{reference.x + typed.dx, reference.y - typed.dy};
}

std::optional<WorldPoint> AskReference(Program& p)
{
    PromptMessage(p, ReferenceQuestion, Colour::Yellow);
    const Located located = LocateStep(p, Keys::Ignored);
    PromptMessage(p, ReferenceQuestion, Colour::Black);
    ClearClick(p);
    if (located.end != Located::End::Point) {
        return std::nullopt;
    }
    return located.point;
}

// Nothing on Esc, at the question or in the typed entry; the question stays for the
// caller to erase.
std::optional<WorldPoint> AskDestination(Program& p, WorldPoint reference)
{
    PromptMessage(p, DestinationQuestion, Colour::Yellow);
    const Located located = LocateStep(p, Keys::Typed);
    switch (located.end) {
    case Located::End::Point:
        return located.point;
    case Located::End::Key:
        return TypedDestination(p, reference, located.key);
    case Located::End::Escape:
        break;
    }
    return std::nullopt;
}

// The line is erased where it was and moved; a move beyond what the drawing can hold is
// not made. False when the line stayed.
bool MoveLine(Program& p, int i, float dx, float dy)
{
    LineStore& ls = p.lines;
    const float x1 = ls.X1[i] + dx, y1 = ls.Y1[i] + dy, x2 = ls.X2[i] + dx, y2 = ls.Y2[i] + dy;
    if (!AllFitDrawing({x1, y1, x2, y2})) {
        return false;
    }
    DrawStoredLine(p, i, 0, 0);
    ls.X1[i] = x1;
    ls.Y1[i] = y1;
    ls.X2[i] = x2;
    ls.Y2[i] = y2;
    p.drawing.DrawingChanged = true;
    return true;
}

// The reference point and the destination; nothing on Esc at either. Once the destination
// is known, drawing is kept to the drawing area.
std::optional<Move> AskMove(Program& p)
{
    const std::optional<WorldPoint> reference = AskReference(p);
    if (!reference) {
        return std::nullopt;
    }
    const std::optional<WorldPoint> destination = AskDestination(p, *reference);
    if (destination) {
        SetViewport(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    }
    PromptMessage(p, DestinationQuestion, Colour::Black);
    if (!destination) {
        return std::nullopt;
    }
    return Move{*reference, *destination};
}

}  // namespace

// Esc at any question leaves the line where it was, its highlight removed.
Outcome Cmd_OM(Program& p)
{
    Platform& sys = p.sys;
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    float pickX = 0, pickY = 0;
    bool cancelled = false;
    const int i = PickLine(p, "Locate object to move", 0, pickX, pickY, cancelled);
    Outcome outcome = cancelled ? Outcome::Cancelled : Outcome::Done;
    if (!cancelled && i != 0) {
        SetTextStyle(sys, 1, 1, WriteReplace);
        DrawStoredLine(p, i, 15, 0);
        const std::optional<Move> move = AskMove(p);
        if (move && MoveLine(p, i, move->to.x - move->from.x, move->to.y - move->from.y)) {
            DrawLineInItsPen(p, i);
        } else {
            RedrawLineInItsPen(p, i);
        }
        outcome = move ? Outcome::Done : Outcome::Cancelled;
    }
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    return outcome;
}
