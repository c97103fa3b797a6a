// The two-corner dialogue shared by the rectangle, the zoom window and the window
// operations: two corners given by clicks, snaps or typed offsets, with a rubber rectangle.
#include "draw/draw.h"
#include "numbers.h"
#include "program.h"

namespace {

const char* const FirstCorner = "Locate first corner";
const char* const SecondCorner = "Locate 2nd corner";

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

}  // namespace

bool LocateTwoCorners(Program& p, float& xa, float& ya, float& xb, float& yb)
{
    Platform& sys = p.sys;
    LoopState& loop = p.loop;
    SetTextStyle(sys, 1, 1, WriteXor);
    ShowPrompt(p, FirstCorner, 14);
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    const LocatedPoint first = LocatePoint(p, {std::string(FirstCorner) + " "});
    if (first.outcome == Located::Cancelled) {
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
    PointRequest request{std::string(SecondCorner) + " "};
    request.follow = [&p, &band] { FollowPointer(p, band); };
    const LocatedPoint second = LocatePoint(p, request);
    EraseRectangle(p, band);
    if (second.outcome == Located::Cancelled) {
        ShowPrompt(p, SecondCorner, 0);
        return false;
    }
    SetPointerRange(sys, AxisHorizontal, 0, 639);
    ShowPrompt(p, SecondCorner, 0);
    xa = first.x;
    ya = first.y;
    xb = second.x;
    yb = second.y;
    return true;
}
