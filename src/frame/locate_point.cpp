// The general point dialogue: clicks, snaps, the right button, typed points, the Alt
// crosshair and Esc.
#include "frame/locate_point.h"

#include <string>

#include "frame/interaction.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program.h"
#include "snap/snap.h"

namespace {

// The point of a click: a snapped or typed point when one is prepared, else the pointer.
ScreenPoint TakeClickedPoint(Program& p)
{
    LoopState& loop = p.loop;
    // Fixed before the wait for release below, so moving the mouse with the button down does not
    // shift the point taken.
    ScreenPoint c{static_cast<float>(loop.PointerX), static_cast<float>(loop.PointerY)};
    // Either coordinate is enough: a snapped point at (0, 120) on the left edge still counts as
    // pending.
    if (loop.PendingX != 0 || loop.PendingY != 0) {
        c = {loop.PendingX, loop.PendingY};
        loop.PendingX = loop.PendingY = 0;
    } else if (loop.SnapActive) {
        c = {loop.SegmentX[2], loop.SegmentY[2]};
    }
    // Dropped even when the pending point won, or the next click would take the old segment end.
    loop.SnapActive = false;
    if (loop.Buttons != 0) {
        const PointerReading released = WaitForRelease(p, loop.Buttons, Release::AllUp);
        loop.PointerX = released.x;
        loop.PointerY = released.y;
        loop.Buttons = released.buttons;
    }
    return c;
}

PromptAnswer AnswerFor(std::string_view prompt, const std::string& key, TypedKey typed)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = std::string(prompt) + " " + key;
    // MovesPointer is read as a Point too, since the anchor move needs the segment end that
    // PromptInput stores.
    answer.kind = typed == TypedKey::Value ? AnswerKind::Value : AnswerKind::Point;
    return answer;
}

// A typed point that only moves the pointer: it becomes the anchor of the next typed point,
// and no click is taken from it.
void MoveAnchorToTypedPoint(Program& p)
{
    LoopState& loop = p.loop;
    // With the anchor at (100, 100) and a typed end at (150, 100), the next typed offset counts
    // from (150, 100).
    loop.SegmentX[1] = loop.SegmentX[2];
    loop.SegmentY[1] = loop.SegmentY[2];
    ClearSnapFlags(p);
    // PromptInput simulated a left click; left set, it would make LocateAnswer return a point
    // instead of waiting on.
    loop.Buttons = 0;
}

}  // namespace

LocatedAnswer LocateAnswer(Program& p, std::string_view prompt, TypedKey typed, const PointFollower& follow)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        if (follow) {
            follow(p);
        }
        if (AltHeld(sys)) {
            HidePointer(sys);
            FullCrosshair(p, loop.PointerX, loop.PointerY);
            ShowPointer(sys);
        }
        const std::string key = InKey(sys);
        if (key == std::string(1, KeyEsc)) {
            return {};
        }
        if (IsHelpKey(key)) {
            RunKeyInShell(p, key, loop.PointerX, loop.PointerY);  // the help, and the screen as it was
            continue;
        }
        const ScreenPoint pointer{static_cast<float>(loop.PointerX), static_cast<float>(loop.PointerY)};
        if (!key.empty()) {
            if (typed == TypedKey::Returned) {
                return {Located::Key, pointer, key};
            }
            PromptAnswer answer = AnswerFor(prompt, key, typed);
            PromptInput(p, answer);
            if (answer.cancelled) {
                return {};
            }
            if (typed == TypedKey::Value) {
                return {Located::Value, pointer, answer.typed};
            }
            if (typed == TypedKey::MovesPointer) {
                MoveAnchorToTypedPoint(p);
            }
        } else if ((loop.Buttons & ButtonRight) != 0) {
            SnapNearestPoint(p, /*showPrompt=*/false);
        }
        if (loop.Buttons != 0) {
            return {Located::Point, TakeClickedPoint(p), {}};
        }
    }
}

std::optional<ScreenPoint> LocatePoint(Program& p, std::string_view prompt, const PointFollower& follow)
{
    const LocatedAnswer answer = LocateAnswer(p, prompt, TypedKey::Point, follow);
    if (answer.outcome == Located::Cancelled) {
        return std::nullopt;
    }
    // TypedKey::Point yields no Value or Key outcome, so whatever is not cancelled carries a taken
    // point.
    return answer.at;
}
