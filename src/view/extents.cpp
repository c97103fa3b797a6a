// The drawing's extents, the check that a view keeps them inside the kit's 16-bit range,
// and the saved view.
#include <cmath>

#include "numbers.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

// What the extents report when nothing is counted.
constexpr float NoExtentMin = 32000.0f;
constexpr float NoExtentMax = 0.0f;
// How far from the origin (pixels) an extent may land after a zoom.
constexpr float ScreenLimit = 32000.0f;
// How far from the origin (drawing units) the screen of a view may reach, and the largest
// scale (pixels per drawing unit). With both, (value + offset) x scale stays far inside the
// range of a 32-bit real for every storable value.
constexpr double ViewReach = 16 * DrawingLimit;
constexpr double MostScale = 1e15;

void WidenWithSegments(Bounds& e, const std::vector<float>& x1, const std::vector<float>& y1,
                       const std::vector<float>& x2, const std::vector<float>& y2,
                       const std::vector<float>& layer, int count, bool all)
{
    for (int i = 1; i <= count; ++i) {
        if (all || layer[i] > 0) {
            e.Widen(x1[i], y1[i]);
            e.Widen(x2[i], y2[i]);
        }
    }
}

void WidenWithText(Program& p, Bounds& e, bool all)
{
    if (p.text.TextCount < 1) {
        return;
    }
    const CurrentStrokes s(p);
    WidenWithSegments(e, s.X1, s.Y1, s.X2, s.Y2, s.Layer, s.count, all);
}

void WidenWithCircles(Program& p, Bounds& e, bool all)
{
    CircleTable& ct = p.circles;
    for (int c = 1; c <= ct.CircleCount; ++c) {
        if (all || ct.Layer[c] > 0) {
            float r = ct.Radius[c];
            e.Widen(ct.CentreX[c] - r, ct.CentreY[c] - r);
            e.Widen(ct.CentreX[c] + r, ct.CentreY[c] + r);
        }
    }
}

// fmin and fmax as the C library gives them (the second value on a tie, a NaN never
// chosen over a number), without a call: the extents take every end of every record.
float Smaller(float a, float b)
{
    return (a < b || std::isnan(b)) ? a : b;
}

float Larger(float a, float b)
{
    return (a > b || std::isnan(b)) ? a : b;
}

// |v| <= limit, false for values that are not finite.
bool WithinScreenLimit(float v)
{
    return std::fabs(v) <= ScreenLimit;
}

}  // namespace

void DrawingExtents(Program& p, Counted counted, float& xmin, float& xmax, float& ymin, float& ymax)
{
    LineStore& ls = p.lines;
    bool all = counted == Counted::All;
    Bounds e;
    WidenWithSegments(e, ls.X1, ls.Y1, ls.X2, ls.Y2, ls.Layer, ls.LineCount, all);
    WidenWithText(p, e, all);
    WidenWithCircles(p, e, all);
    xmin = e.any ? e.xmin : NoExtentMin;
    xmax = e.any ? e.xmax : NoExtentMax;
    ymin = e.any ? e.ymin : NoExtentMin;
    ymax = e.any ? e.ymax : NoExtentMax;
}

void Bounds::Widen(float x, float y)
{
    if (!any) {
        xmin = xmax = x;
        ymin = ymax = y;
        any = true;
        return;
    }
    xmin = Smaller(xmin, x);
    xmax = Larger(xmax, x);
    ymin = Smaller(ymin, y);
    ymax = Larger(ymax, y);
}

bool ExtentsFitScreen(Program& p, Counted counted)
{
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    DrawingExtents(p, counted, xmin, xmax, ymin, ymax);
    return BoxFitsScreen(p.view, xmin, xmax, ymin, ymax);
}

bool BoxFitsScreen(const View& v, float xmin, float xmax, float ymin, float ymax)
{
    const float values[4] = {
        ToScreenX(v, xmin),
        ToScreenX(v, xmax),
        ToScreenY(v, ymin) - 14.0f,
        ToScreenY(v, ymax) - 14.0f,
    };
    for (float value : values) {
        if (!WithinScreenLimit(value)) {
            return false;
        }
    }
    return true;
}

bool ViewFits(const View& v)
{
    const double scale = v.ViewScale;
    const double offsetX = v.ViewOffsetX, offsetY = v.ViewOffsetY;
    if (!(scale > 0.0 && scale <= MostScale) || !std::isfinite(offsetX) || !std::isfinite(offsetY)) {
        return false;
    }
    const double reached[4] = {
        -offsetX, ScreenRight / scale - offsetX,
        -offsetY, ScreenBottom / scale - offsetY,
    };
    for (double value : reached) {
        if (!(std::fabs(value) <= ViewReach)) {
            return false;
        }
    }
    return true;
}

bool OffsetPointFits(const View& v, double sx, double sy, double dx, double dy)
{
    const double x = sx / v.ViewScale - v.ViewOffsetX + dx;
    const double y = sy / v.ViewScale - v.ViewOffsetY - dy;
    return FitsDrawing(x) && FitsDrawing(y);
}

void SaveView(Program& p)
{
    View& v = p.view;
    v.SavedScale = v.ViewScale;
    v.SavedOffsetX = v.ViewOffsetX;
    v.SavedOffsetY = v.ViewOffsetY;
}

void RestoreSavedView(Program& p)
{
    View& v = p.view;
    v.ViewScale = v.SavedScale;
    v.ViewOffsetX = v.SavedOffsetX;
    v.ViewOffsetY = v.SavedOffsetY;
}
