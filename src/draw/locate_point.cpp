// The point dialogue every command that asks for a point uses: clicks, the right button's
// nearest endpoint, points prepared by a snap, typed points or values, the Alt crosshair, Esc.
#include "draw/draw.h"
#include "numbers.h"
#include "program.h"

namespace {

// Only a button that is down has a release to wait for: the click of a snapped or typed
// point has none, and a read would take the next press.
void WaitForRelease(Program& p)
{
    LoopState& loop = p.loop;
    if (p.sys.pointer.buttons == 0) {
        loop.Buttons = 0;
        return;
    }
    while (loop.Buttons != 0) {
        ReadPointer(p.sys, loop.PointerX, loop.PointerY, loop.Buttons);
    }
}

// The point of a click: a snapped or typed point when one is prepared, else the pointer.
LocatedPoint TakeClickedPoint(Program& p)
{
    LoopState& loop = p.loop;
    LocatedPoint at{Located::Point, static_cast<float>(loop.PointerX), static_cast<float>(loop.PointerY), {}};
    if (loop.PendingX != 0 || loop.PendingY != 0) {
        at.x = loop.PendingX;
        at.y = loop.PendingY;
        loop.PendingX = loop.PendingY = 0;
    } else if (loop.SnapActive) {
        at.x = loop.SegmentX[2];
        at.y = loop.SegmentY[2];
    }
    loop.SnapActive = false;
    WaitForRelease(p);
    return at;
}

PromptAnswer AnswerFor(const PointRequest& request, const std::string& key, bool valueOnly)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = request.question + key;
    answer.valueOnly = valueOnly;
    return answer;
}

// A typed point that only moves the pointer: it becomes the anchor of the next typed point,
// and no click is taken from it.
void MoveAnchorToTypedPoint(Program& p)
{
    LoopState& loop = p.loop;
    loop.SegmentX[1] = loop.SegmentX[2];
    loop.SegmentY[1] = loop.SegmentY[2];
    loop.SnapActive = false;
    loop.Buttons = 0;
}

}  // namespace

void ShowPointPrompt(Program& p, const std::string& prompt, int colour)
{
    HidePointer(p.sys);
    DrawText(p.sys, prompt, 10, p.screen.PromptY + 8, 0, colour);
    ShowPointer(p.sys);
}

// Keys other than Esc: typed input as the request says; a returned key ends the wait at once.
// Without a key, the right button is the nearest-endpoint snap (a press with no visible line
// to snap to is ignored); any other button is a click.
LocatedPoint LocatePoint(Program& p, const PointRequest& request)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        if (request.follow) {
            request.follow();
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
        if (!key.empty()) {
            if (request.typed == TypedKey::Returned) {
                return {Located::Key, 0, 0, key};
            }
            PromptAnswer answer = AnswerFor(request, key, /*valueOnly=*/request.typed == TypedKey::Value);
            PromptInput(p, answer);
            if (answer.cancelled) {
                return {};
            }
            if (request.typed == TypedKey::Value) {
                return {Located::Value, static_cast<float>(loop.PointerX), static_cast<float>(loop.PointerY),
                        answer.typed};
            }
            if (request.typed == TypedKey::MovesPointer) {
                MoveAnchorToTypedPoint(p);
            }
        } else if ((loop.Buttons & ButtonRight) != 0) {
            SnapNearestPoint(p, /*showPrompt=*/false);
        }
        if (loop.Buttons != 0) {
            return TakeClickedPoint(p);
        }
    }
}
