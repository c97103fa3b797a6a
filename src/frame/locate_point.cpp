// The general point dialogue: clicks, snaps, the right button, typed points, the Alt
// crosshair and Esc.
#include "frame/locate_point.h"

#include <string>

#include "frame/frame.h"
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
    ScreenPoint c{static_cast<float>(loop.PointerX), static_cast<float>(loop.PointerY)};
    if (loop.PendingX != 0 || loop.PendingY != 0) {
        c = {loop.PendingX, loop.PendingY};
        loop.PendingX = loop.PendingY = 0;
    } else if (loop.SnapActive) {
        c = {loop.SegmentX[2], loop.SegmentY[2]};
    }
    loop.SnapActive = false;
    if (loop.Buttons != 0) {
        const PointerReading released = WaitForRelease(p, loop.Buttons, Release::AllUp);
        loop.PointerX = released.x;
        loop.PointerY = released.y;
        loop.Buttons = released.buttons;
    }
    return c;
}

// Starts typed input with the key; a typed point comes back as a prepared point and a click.
bool TypePoint(Program& p, std::string_view prompt, const std::string& key)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = std::string(prompt) + " " + key;
    PromptInput(p, answer);
    return !answer.cancelled;
}

}  // namespace

std::optional<ScreenPoint> LocatePoint(Program& p, std::string_view prompt, const PointFollower& follow)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        if (follow) {
            follow(p);
        }
        if (AltHeld(sys)) {
            const HiddenPointer hidden(sys);
            FullCrosshair(p, loop.PointerX, loop.PointerY);
        }
        const std::string key = InKey(sys);
        if (key == std::string(1, KeyEsc)) {
            return std::nullopt;
        }
        if (!key.empty()) {
            if (!TypePoint(p, prompt, key)) {
                return std::nullopt;
            }
        } else if ((loop.Buttons & ButtonRight) != 0) {
            SnapNearestPoint(p, /*showPrompt=*/false);
        }
        if (loop.Buttons != 0) {
            return TakeClickedPoint(p);
        }
    }
}
