// The calculator keypad at the right end of the status area, and its display box.
#include "calc/calc.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"

namespace {

constexpr int Left = 515, Right = ScreenRight, Bottom = ScreenBottom;
constexpr int LabelColour = 7, GridColour = 7, BackgroundColour = 1;

const char* const LabelRows[6] = {
    "7 8 9 / CL  SIN",
    "4 5 6 * CE  COS",
    "1 2 3 - STO TAN",
    "0 . = + RCL ATN",
    "10X  ,  1/X  PI",
    "X-Y X^2 SQR +-",
};

// Vertical grid lines: x, and their ends as offsets from the top of the status area.
struct GridLine {
    int x, top, bottom;
};
const GridLine VerticalLines[] = {
    {531, 0, 43}, {547, 0, 43}, {563, 0, 43}, {579, 0, 43},
    {547, 43, 63}, {579, 43, 63}, {611, 0, 63},
};
const int HorizontalRows[] = {13, 23, 33, 43, 53, 63};

void DrawBackground(Platform& sys, int top)
{
    SetViewport(sys, Left, top + 2, Right - 1, 462);
    ClearArea(sys, 0, BackgroundColour);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
}

void DrawGrid(Platform& sys, int top)
{
    DrawLine(sys, Left, top, Left, Bottom, GridColour, 0);
    for (int row : HorizontalRows) {
        DrawLine(sys, Left, top + row, Right, top + row, GridColour, 0);
    }
    for (const GridLine& g : VerticalLines) {
        DrawLine(sys, g.x, top + g.top, g.x, top + g.bottom, GridColour, 0);
    }
    DrawLine(sys, Left, Bottom, Right, Bottom, GridColour, 0);
    DrawLine(sys, Right, top, Right, Bottom, GridColour, 0);
    DrawLine(sys, Left, top + 1, Right, top + 1, 15, 0);
}

}  // namespace

void DrawKeypad(Program& p)
{
    Platform& sys = p.sys;
    const int top = p.screen.StatusTop;
    const Viewport before = sys.kit.viewport;
    const int mode = sys.kit.writeMode;
    if (mode != WriteReplace) {
        SetTextStyle(sys, sys.kit.xmag, sys.kit.ymag, WriteReplace);
    }
    HidePointer(sys);
    DrawBackground(sys, top);
    for (int i = 0; i < 6; ++i) {
        DrawText(sys, LabelRows[i], 520, top + 5 + 10 * i, 0, LabelColour);
    }
    DrawGrid(sys, top);
    DrawCalcDisplay(p, p.calculator.CalcDisplay);
    ShowPointer(sys);
    if (mode != WriteReplace) {
        SetTextStyle(sys, sys.kit.xmag, sys.kit.ymag, mode);
    }
    SetViewport(sys, before.x1, before.y1, before.x2, before.y2);
}

// The box (516, T + 64)-(638, T + 79) is its own viewport while the text is drawn, so a
// long entry is cut at the box's edge and never runs over the keypad's frame.
void DrawCalcDisplay(Program& p, const std::string& text)
{
    Platform& sys = p.sys;
    const int top = p.screen.StatusTop;
    const Viewport before = sys.kit.viewport;
    SetViewport(sys, Left + 1, top + 64, Right - 1, top + 79);
    ClearArea(sys, 0, 0);
    DrawText(sys, text, 520 - (Left + 1), 3, 0, 15);
    SetViewport(sys, before.x1, before.y1, before.x2, before.y2);
}
