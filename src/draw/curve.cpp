// CV: a cubic curve through its first and fourth control points, drawn towards the second
// and third, stored as 40 line records.
#include <optional>
#include <vector>

#include "draw/draw.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr double PreviewStep = 0.1;   // 10 chords while the points are given
constexpr double StoredStep = 0.025;  // 40 records once they are
constexpr int PreviewColour = 7;

const char* const PointPrompts[4] = {"Locate first point", "Locate second point", "Locate third point",
                                     "Locate fourth point"};

// The preview curve with the points not yet given at the pointer; drawn again only after
// the pointer has moved (drawing it twice removes it).
struct RubberCurve {
    ScreenPoint control[4] = {};
    bool shown = false;
    int pointerX = -1, pointerY = -1;
};

void DrawPreview(Program& p, const RubberCurve& r)
{
    const std::vector<ScreenPoint> points = CurvePoints(r.control, PreviewStep);
    HidePointer(p.sys);
    for (size_t k = 1; k < points.size(); ++k) {
        DrawLine(p.sys, ToPixel(points[k - 1].x), ToPixel(points[k - 1].y), ToPixel(points[k].x),
                 ToPixel(points[k].y), PreviewColour, 0);
    }
    ShowPointer(p.sys);
}

void ErasePreview(Program& p, RubberCurve& r)
{
    if (r.shown) {
        DrawPreview(p, r);
        r.shown = false;
    }
}

void FollowPointer(Program& p, RubberCurve& r, int given)
{
    const int x = p.loop.PointerX, y = p.loop.PointerY;
    if (x == r.pointerX && y == r.pointerY) {
        return;
    }
    ErasePreview(p, r);
    r.pointerX = x;
    r.pointerY = y;
    for (int k = given; k < 4; ++k) {
        r.control[k] = {static_cast<float>(x), static_cast<float>(y)};
    }
    r.shown = true;
    DrawPreview(p, r);
}

// Control point k (0-based) with the preview following the pointer; nothing on Esc. A typed
// point counts from the point given before it.
std::optional<ScreenPoint> LocateControlPoint(Program& p, RubberCurve& rubber, int k)
{
    const std::string prompt = PointPrompts[k];
    PromptMessage(p, prompt, Colour::Yellow);
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    rubber.pointerX = rubber.pointerY = -1;
    const std::optional<ScreenPoint> at =
        LocatePoint(p, prompt, [&rubber, k](Program& q) { FollowPointer(q, rubber, k); });
    ErasePreview(p, rubber);
    PromptMessage(p, prompt, Colour::Black);
    if (at) {
        p.loop.SegmentX[1] = at->x;
        p.loop.SegmentY[1] = at->y;
    }
    return at;
}

// Each consecutive pair of curve points is one record in the current pen, drawn as stored;
// a record the store refuses is left out.
void StoreCurve(Program& p, const ScreenPoint control[4])
{
    const View& v = p.view;
    const Attributes& a = p.current;
    const std::vector<ScreenPoint> points = CurvePoints(control, StoredStep);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    for (size_t k = 1; k < points.size(); ++k) {
        if (AddLine(p, ToDrawingX(v, points[k - 1].x), ToDrawingY(v, points[k - 1].y), ToDrawingX(v, points[k].x),
                    ToDrawingY(v, points[k].y), MakePen(a.CurrentColour, a.CurrentLineType),
                    static_cast<float>(a.CurrentLayer))) {
            DrawStoredLine(p, p.lines.LineCount, a.CurrentColour, a.CurrentLineType);
        }
    }
    SetTextStyle(p.sys, 1, 1, WriteXor);
    DrawUsageStatus(p);
}

}  // namespace

// In double precision, rounded once to single: equal control points give that point exactly.
ScreenPoint BezierPoint(const ScreenPoint control[4], double u)
{
    const double v = 1.0 - u;
    const double w[4] = {v * v * v, 3.0 * u * v * v, 3.0 * u * u * v, u * u * u};
    double x = 0, y = 0;
    for (int k = 0; k < 4; ++k) {
        x += w[k] * control[k].x;
        y += w[k] * control[k].y;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::vector<ScreenPoint> CurvePoints(const ScreenPoint control[4], double step)
{
    std::vector<ScreenPoint> points;
    for (double u = 0.0; u <= 1.01; u += step) {
        points.push_back(BezierPoint(control, u));
    }
    return points;
}

// 1-3 the four points, each with the preview; 4 the curve stored.
Outcome Cmd_CV(Program& p)
{
    SetTextStyle(p.sys, 1, 1, WriteXor);
    RubberCurve rubber;
    for (int k = 0; k < 4; ++k) {
        const std::optional<ScreenPoint> point = LocateControlPoint(p, rubber, k);
        if (!point) {
            return Outcome::Cancelled;
        }
        rubber.control[k] = *point;
    }
    StoreCurve(p, rubber.control);
    return Outcome::Done;
}
