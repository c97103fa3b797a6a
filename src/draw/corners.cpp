// The two-corner dialogue shared by the rectangle, the zoom window and the window
// operations: two corners given by clicks, snaps or typed offsets, with a rubber rectangle.
#include "draw/draw.h"
#include "numbers.h"
#include "program.h"

namespace {

const char* const FirstCorner = "Locate first corner";
const char* const SecondCorner = "Locate 2nd corner";

struct Corner {
    float x = 0, y = 0;
};

// The rubber rectangle from the first corner to the pointer. It is drawn again only after
// the pointer has moved from (pointerX, pointerY).
struct RubberRectangle {
    bool shown = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int pointerX = 0, pointerY = 0;
};

void ShowPrompt(Program& p, const char* prompt, int colour)
{
    HidePointer(p.sys);
    DrawText(p.sys, prompt, 10, p.screen.PromptY + 8, 0, colour);
    ShowPointer(p.sys);
}

// Four sides in exclusive-or: drawing the same rectangle again removes it.
void DrawRectangle(Program& p, const RubberRectangle& r)
{
    Platform& sys = p.sys;
    HidePointer(sys);
    DrawLine(sys, r.x1, r.y1, r.x1, r.y2, 7, 0);
    DrawLine(sys, r.x1, r.y2, r.x2, r.y2, 7, 0);
    DrawLine(sys, r.x2, r.y2, r.x2, r.y1, 7, 0);
    DrawLine(sys, r.x2, r.y1, r.x1, r.y1, 7, 0);
    ShowPointer(sys);
}

void EraseRectangle(Program& p, RubberRectangle& r)
{
    if (r.shown) {
        DrawRectangle(p, r);
        r.shown = false;
    }
}

void FollowPointer(Program& p, RubberRectangle& r)
{
    int x = p.loop.PointerX, y = p.loop.PointerY;
    if (x == r.pointerX && y == r.pointerY) {
        return;
    }
    EraseRectangle(p, r);
    r.x2 = r.pointerX = x;
    r.y2 = r.pointerY = y;
    r.shown = true;
    DrawRectangle(p, r);
}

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

// The corner of a click: a snapped or typed point when one is prepared, else the pointer.
Corner TakeClickedCorner(Program& p)
{
    LoopState& loop = p.loop;
    Corner c{static_cast<float>(loop.PointerX), static_cast<float>(loop.PointerY)};
    if (loop.PendingX != 0 || loop.PendingY != 0) {
        c = {loop.PendingX, loop.PendingY};
        loop.PendingX = loop.PendingY = 0;
    } else if (loop.SnapActive) {
        c = {loop.SegmentX[2], loop.SegmentY[2]};
    }
    loop.SnapActive = false;
    WaitForRelease(p);
    return c;
}

// Starts typed input with the key; a typed point comes back as a prepared point and a click.
bool TypeCorner(Program& p, const char* prompt, const std::string& key)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = std::string(prompt) + " " + key;
    PromptInput(p, answer);
    return !answer.cancelled;
}

// One corner: polls the pointer and the keys until a click, a snap or a typed point gives
// it; false on Esc. With a band, the rubber rectangle follows the pointer meanwhile.
bool WaitForCorner(Program& p, const char* prompt, Corner& corner, RubberRectangle* band)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    for (;;) {
        ReadPointer(sys, loop.PointerX, loop.PointerY, loop.Buttons);
        if (band != nullptr) {
            FollowPointer(p, *band);
        }
        if (AltHeld(sys)) {
            HidePointer(sys);
            FullCrosshair(p, loop.PointerX, loop.PointerY);
            ShowPointer(sys);
        }
        std::string key = InKey(sys);
        if (key == std::string(1, KeyEsc)) {
            return false;
        }
        if (!key.empty()) {
            if (!TypeCorner(p, prompt, key)) {
                return false;
            }
        } else if ((loop.Buttons & ButtonRight) != 0) {
            SnapNearestPoint(p, /*showPrompt=*/false);
        }
        if (loop.Buttons != 0) {
            corner = TakeClickedCorner(p);
            return true;
        }
    }
}

}  // namespace

bool LocateTwoCorners(Program& p, float& xa, float& ya, float& xb, float& yb)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    SetTextStyle(sys, 1, 1, WriteXor);
    ShowPrompt(p, FirstCorner, 14);
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    Corner first, second;
    if (!WaitForCorner(p, FirstCorner, first, nullptr)) {
        ShowPrompt(p, FirstCorner, 0);
        return false;
    }
    // A typed second corner is an offset from the first.
    loop.SegmentX[1] = first.x;
    loop.SegmentY[1] = first.y;
    ShowPrompt(p, FirstCorner, 0);
    ShowPrompt(p, SecondCorner, 14);
    RubberRectangle band;
    band.x1 = ToPixel(first.x);
    band.y1 = ToPixel(first.y);
    band.pointerX = loop.PointerX;
    band.pointerY = loop.PointerY;
    if (!WaitForCorner(p, SecondCorner, second, &band)) {
        EraseRectangle(p, band);
        ShowPrompt(p, SecondCorner, 0);
        return false;
    }
    EraseRectangle(p, band);
    SetPointerRange(sys, AxisHorizontal, 0, 639);
    ShowPrompt(p, SecondCorner, 0);
    xa = first.x;
    ya = first.y;
    xb = second.x;
    yb = second.y;
    return true;
}
