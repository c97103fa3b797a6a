// Repainting the screen from the stores: the redraw (menu bar and drawing area) and the
// regeneration (also the prompt and status boxes and every status text).
#include "calc/calc.h"
#include "frame/interaction.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "store/store.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {

// The drawing viewport starts at screen row 14.
constexpr double DrawingTop = 14.0;
constexpr int StrokeColour = 7;
constexpr int CircleColour = 7;

int PixelX(const View& v, float x)
{
    return ToPixel(ToScreenX(v, x));
}

// Relative to the drawing viewport. The shift is applied after the mapping, so a record
// lands on the same pixels as when it is drawn with absolute coordinates.
int PixelY(const View& v, float y)
{
    return ToPixel(static_cast<double>(ToScreenY(v, y)) - DrawingTop);
}

void DrawSegment(Program& p, float x1, float y1, float x2, float y2, int colour, int pattern)
{
    const View& v = p.view;
    DrawLine(p.sys, PixelX(v, x1), PixelY(v, y1), PixelX(v, x2), PixelY(v, y2), colour, pattern);
}

void ClearScreenAndBoxes(Program& p)
{
    Platform& sys = p.sys;
    int right = p.screen.DrawingRight;
    ClearArea(sys, 0, 0);
    SetViewport(sys, 0, 0, 639, 479);
    DrawBox(sys, 0, 400, 280, 479, 2, 0);
    DrawBox(sys, 280, 400, right, 479, 2, 0);
}

void ClearDrawingArea(Program& p)
{
    Platform& sys = p.sys;
    int right = p.screen.DrawingRight;
    SetViewport(sys, 0, 0, right, 479);
    DrawBox(sys, 0, 14, right, 400, 15, 0);
    SetViewport(sys, 1, 15, right - 1, 399);
    ClearArea(sys, 0, 0);
}

void DrawLines(Program& p)
{
    LineStore& ls = p.lines;
    for (int i = 1; i <= ls.LineCount; ++i) {
        if (ls.Layer[i] > 0) {
            int colour = 0, pattern = 0;
            DecodePen(ls.Pen[i], colour, pattern);
            DrawSegment(p, ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], colour, pattern);
        }
    }
}

void DrawStrokes(Program& p, const std::vector<float>& x1, const std::vector<float>& y1,
                 const std::vector<float>& x2, const std::vector<float>& y2,
                 const std::vector<float>& layer, int count)
{
    for (int i = 1; i <= count; ++i) {
        if (layer[i] > 0) {
            DrawSegment(p, x1[i], y1[i], x2[i], y2[i], StrokeColour, 0);
        }
    }
}

// No strokes, no swap from expanded memory.
void DrawTextStrokes(Program& p)
{
    if (p.text.TextCount < 1) {
        return;
    }
    const CurrentStrokes s(p);
    DrawStrokes(p, s.X1, s.Y1, s.X2, s.Y2, s.Layer, s.count);
}

void DrawCircles(Program& p)
{
    const View& v = p.view;
    CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (ct.Layer[c] > 0) {
            int cx = PixelX(v, ct.CentreX[c]);
            int cy = PixelY(v, ct.CentreY[c]);
            DrawCircle(p.sys, cx, cy, ToPixel(ct.Radius[c] * v.ViewScale), CircleColour, 0);
            DrawLine(p.sys, cx, cy, cx, cy, CircleColour, 0);
        }
    }
}

// Ends any line chain: the band is gone with the old screen.
void ResetAfterRedraw(Program& p)
{
    SetViewport(p.sys, 0, 0, 639, 479);
    ShowPointer(p.sys);
    SetPointerRange(p.sys, AxisHorizontal, 0, 639);
    EndChain(p);
    ClearClick(p);
}

}  // namespace

void RedrawView(Program& p, Repaint repaint)
{
    Platform& sys = p.sys;
    int right = p.screen.DrawingRight;
    HidePointer(sys);
    // Commands run in exclusive-or mode; the boxes and the menu bar must replace what is there.
    SetTextStyle(sys, 1, 1, WriteReplace);
    SetViewport(sys, 0, 0, right, 479);
    if (repaint == Repaint::WholeScreen) {
        ClearScreenAndBoxes(p);
        DrawStatusTexts(p);
        DrawKeypad(p);
    }
    DrawMenuBar(p, 0);
    ClearDrawingArea(p);
    SetViewport(sys, 0, 14, right, 399);
    SetTextStyle(sys, 1, 1, WriteReplace);
    DrawLines(p);
    DrawTextStrokes(p);
    DrawCircles(p);
    ResetAfterRedraw(p);
}

Outcome Cmd_RD(Program& p)
{
    RedrawView(p, Repaint::DrawingArea);
    return Outcome::Done;
}

Outcome Cmd_RG(Program& p)
{
    RedrawView(p, Repaint::WholeScreen);
    return Outcome::Done;
}
