// Fitting a box of the drawing to the drawing area: zoom all (ZA) and zoom window (ZW).
#include <algorithm>
#include <cmath>

#include "draw/draw.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {

constexpr float FitMargin = 0.98f;
const char* const CheckingSize = "Checking size";

// Height of the area a fit fills (pixels).
float FitHeight(const Program& p)
{
    return static_cast<float>(p.screen.StatusTop - 14);
}

// Offsets that put the centre of the box at the centre of the drawing area, for the
// current scale.
void CentreBox(Program& p, float xmin, float xmax, float ymin, float ymax)
{
    View& v = p.view;
    float right = static_cast<float>(p.screen.DrawingRight);
    float middleY = static_cast<float>(p.screen.StatusTop + 14);
    v.ViewOffsetX = (right * 0.5f - (xmax + xmin) * v.ViewScale * 0.5f) / v.ViewScale;
    v.ViewOffsetY = (middleY * 0.5f - (ymax + ymin) * v.ViewScale * 0.5f) / v.ViewScale;
}

bool DrawingIsEmpty(const Program& p)
{
    return p.lines.LineCount == 0 && p.text.TextCount == 0 && p.circles.CircleCount == 0;
}

// The extents of every visible record.
struct Extents {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The scale and offsets that show the extents.
void FitExtents(Program& p, const Extents& e)
{
    View& v = p.view;
    const float xmin = e.xmin, xmax = e.xmax, ymin = e.ymin, ymax = e.ymax;
    float w = xmax - xmin;
    if (w == 0.0f) {
        w = 1.0f;
    }
    float h = ymax - ymin;
    v.ViewScale = std::fabs(static_cast<float>(p.screen.DrawingRight) / w);
    if (h != 0.0f && FitHeight(p) / h < v.ViewScale) {
        v.ViewScale = std::fabs(FitHeight(p) / h);
    }
    v.ViewScale = v.ViewScale * FitMargin;
    CentreBox(p, xmin, xmax, ymin, ymax);
}

}  // namespace

void ZoomAll(Program& p, ZoomAllRedraw redraw)
{
    if (DrawingIsEmpty(p)) {
        return;
    }
    PromptMessage(p, CheckingSize, Colour::White, PromptRow::Progress);
    SaveView(p);
    // Worked out once: the fit and the check of the new view see the same records.
    Extents e;
    DrawingExtents(p, Counted::Visible, e.xmin, e.xmax, e.ymin, e.ymax);
    FitExtents(p, e);
    if (!ViewFits(p.view) || !BoxFitsScreen(p.view, e.xmin, e.xmax, e.ymin, e.ymax)) {
        RestoreSavedView(p);
        RefusalBeep(p.sys);
    }
    RedrawView(p, redraw == ZoomAllRedraw::Regenerate ? Repaint::WholeScreen : Repaint::DrawingArea);
    PromptMessage(p, CheckingSize, Colour::Black, PromptRow::Progress);
}

double FitUnitsPerPixel(const Program& p, double w, double h)
{
    return std::max(std::fabs(w) / p.screen.DrawingRight, std::fabs(h) / FitHeight(p));
}

Outcome Cmd_ZA(Program& p)
{
    ZoomAll(p, ZoomAllRedraw::Command);
    return Outcome::Done;
}

Outcome Cmd_ZW(Program& p)
{
    View& v = p.view;
    SaveView(p);
    float xa = 0, ya = 0, xb = 0, yb = 0;
    if (!LocateTwoCorners(p, xa, ya, xb, yb)) {
        return Outcome::Cancelled;
    }
    // The window in drawing units plus the old offsets.
    float x1 = std::min(xa, xb) / v.ViewScale, x2 = std::max(xa, xb) / v.ViewScale;
    float y1 = std::min(ya, yb) / v.ViewScale, y2 = std::max(ya, yb) / v.ViewScale;
    float w = x2 - x1, h = y2 - y1;
    if (w == 0.0f || h == 0.0f) {
        RedrawView(p, Repaint::DrawingArea);
        return Outcome::Done;
    }
    float oldOffsetX = v.ViewOffsetX, oldOffsetY = v.ViewOffsetY;
    v.ViewScale = static_cast<float>(p.screen.DrawingRight) / w;
    if (FitHeight(p) / h < v.ViewScale) {
        v.ViewScale = FitHeight(p) / h;
    }
    v.ViewScale = v.ViewScale * FitMargin;
    CentreBox(p, x1 - oldOffsetX, x2 - oldOffsetX, y1 - oldOffsetY, y2 - oldOffsetY);
    if (!ViewFits(v) || !ExtentsFitScreen(p, Counted::All)) {
        return RefuseZoom(p);
    }
    RedrawView(p, Repaint::DrawingArea);
    return Outcome::Done;
}
