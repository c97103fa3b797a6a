// The two-corner dialogue shared by the rectangle, the zoom window and the window
// operations: two corners from the point dialogue, with a rubber rectangle for the second.
#include "draw/draw.h"
#include "frame/locate_point.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"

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

// Four sides in exclusive-or: drawing the same rectangle again removes it.
void DrawRectangle(Program& p, const RubberRectangle& r)
{
    Platform& sys = p.sys;
    const HiddenPointer hidden(sys);
    DrawLine(sys, r.x1, r.y1, r.x1, r.y2, 7, 0);
    DrawLine(sys, r.x1, r.y2, r.x2, r.y2, 7, 0);
    DrawLine(sys, r.x2, r.y2, r.x2, r.y1, 7, 0);
    DrawLine(sys, r.x2, r.y1, r.x1, r.y1, 7, 0);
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
    PromptMessage(p, FirstCorner, Colour::Yellow);
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    const std::optional<ScreenPoint> first = LocatePoint(p, FirstCorner);
    if (!first) {
        PromptMessage(p, FirstCorner, Colour::Black);
        return false;
    }
    // A typed second corner is an offset from the first.
    loop.SegmentX[1] = first->x;
    loop.SegmentY[1] = first->y;
    PromptMessage(p, FirstCorner, Colour::Black);
    PromptMessage(p, SecondCorner, Colour::Yellow);
    RubberRectangle band;
    band.x1 = ToPixel(first->x);
    band.y1 = ToPixel(first->y);
    band.pointerX = loop.PointerX;
    band.pointerY = loop.PointerY;
    const auto follow = [&band](Program& q) { FollowPointer(q, band); };
    const std::optional<ScreenPoint> second = LocatePoint(p, SecondCorner, follow);
    if (!second) {
        EraseRectangle(p, band);
        PromptMessage(p, SecondCorner, Colour::Black);
        return false;
    }
    EraseRectangle(p, band);
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    PromptMessage(p, SecondCorner, Colour::Black);
    xa = first->x;
    ya = first->y;
    xb = second->x;
    yb = second->y;
    return true;
}
