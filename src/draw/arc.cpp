// The chords of arcs, polygons, fillets and angle dimensions, and the arc's own numbers:
// ray angles, the rounded sweep and how many chords a sweep or a fillet radius gets.
#include <cmath>
#include <optional>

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

constexpr double RadiansToDegrees = 57.29577951307855;

struct ArcPoint {
    float x, y;
};

// The point at `degrees` on the circle of radius t about (cx, cy), drawing units; world y
// grows downwards, so a counter-clockwise angle on the screen takes y upwards.
ArcPoint PointAt(float cx, float cy, float t, float degrees)
{
    const double a = static_cast<double>(degrees) * DegreesToRadians;
    return {static_cast<float>(cx + t * std::cos(a)), static_cast<float>(cy - t * std::sin(a))};
}

float PenOf(const Program& p, ArcKind kind)
{
    if (kind == ArcKind::AngleDimension) {
        return 7.0f;
    }
    return MakePen(p.current.CurrentColour, p.current.CurrentLineType);
}

void DrawChord(Program& p, const Chord& c, float pen)
{
    const View& v = p.view;
    int colour = 0, pattern = 0;
    DecodePen(pen, colour, pattern);
    HidePointer(p.sys);
    DrawLine(p.sys, ToPixel(ToScreenX(v, c.x1)), ToPixel(ToScreenY(v, c.y1)), ToPixel(ToScreenX(v, c.x2)),
             ToPixel(ToScreenY(v, c.y2)), colour, pattern);
    ShowPointer(p.sys);
}

void ConfineToDrawingArea(Program& p)
{
    SetViewport(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
}

}  // namespace

std::vector<Chord> ArcChords(const View& v, float cx, float cy, float radius, float start, float sweep, int n)
{
    std::vector<Chord> chords;
    if (n < 1) {
        return chords;
    }
    const float wx = ToDrawingX(v, cx), wy = ToDrawingY(v, cy);
    const float t = radius / v.ViewScale;
    const float step = sweep / static_cast<float>(n);
    ArcPoint from = PointAt(wx, wy, t, start);
    chords.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const ArcPoint to = PointAt(wx, wy, t, start + static_cast<float>(k) * step);
        chords.push_back({from.x, from.y, to.x, to.y});
        from = to;
    }
    return chords;
}

// A chord the store refuses (no room, or a value too large to keep) is skipped and not drawn;
// the next one still starts where it would have ended.
int GenerateArc(Program& p, float cx, float cy, float radius, float start, float sweep, int n, ArcKind kind)
{
    ConfineToDrawingArea(p);
    const float pen = PenOf(p, kind);
    const float layer = static_cast<float>(p.current.CurrentLayer);
    int stored = 0;
    for (const Chord& c : ArcChords(p.view, cx, cy, radius, start, sweep, n)) {
        if (AddLine(p, c.x1, c.y1, c.x2, c.y2, pen, layer)) {
            DrawChord(p, c, pen);
            ++stored;
        }
    }
    return stored;
}

// The chords are drawn in the current write mode and never enter the store: the slot past
// the last record (what UE brings back) and the store's size stay as they were.
void PreviewArc(Program& p, float cx, float cy, float radius, float start, float sweep, int n)
{
    ConfineToDrawingArea(p);
    const float pen = PenOf(p, ArcKind::Figure);
    for (const Chord& c : ArcChords(p.view, cx, cy, radius, start, sweep, n)) {
        DrawChord(p, c, pen);
    }
}

float RayAngle(float cx, float cy, float x, float y)
{
    if (x == cx) {
        return y < cy ? 90.0f : 270.0f;
    }
    if (y == cy) {
        return x > cx ? 0.0f : 180.0f;
    }
    double a = std::atan((static_cast<double>(cy) - y) / (static_cast<double>(x) - cx)) * RadiansToDegrees;
    if (x < cx) {
        a += 180.0;
    } else if (y > cy) {
        a += 360.0;
    }
    return static_cast<float>(a);
}

float ArcSweep(float firstAngle, float thirdAngle, int places)
{
    float sweep = thirdAngle - firstAngle;
    if (sweep < 0.0f) {
        sweep += 360.0f;
    }
    const double scale = std::pow(10.0, places);
    return static_cast<float>(std::floor((sweep + 0.4999 / scale + 0.0005) * scale) / scale);
}

int ArcChordCount(float sweep)
{
    if (sweep <= 45.0f) {
        return 8;
    }
    if (sweep <= 90.0f) {
        return 16;
    }
    if (sweep <= 180.0f) {
        return 24;
    }
    if (sweep <= 270.0f) {
        return 40;
    }
    return 80;
}

int FilletChordCount(float cornerValue)
{
    if (cornerValue < 0.0f) {
        return 1;  // a chamfer: one straight cut
    }
    const float r = std::floor(std::abs(cornerValue));
    static const struct {
        float upTo;
        int chords;
    } steps[] = {{20, 10}, {40, 20}, {80, 30}, {110, 40}, {140, 50}};
    for (const auto& s : steps) {
        if (r <= s.upTo) {
            return s.chords;
        }
    }
    return 60;
}

namespace {

constexpr int PreviewChords = 10;

// The third point of an arc: its direction ends the sweep. Screen point; nothing on Esc.
std::optional<ScreenPoint> LocateThirdPoint(Program& p)
{
    const std::string prompt = "Locate third point";
    PromptMessage(p, prompt, Colour::Yellow);
    const std::optional<ScreenPoint> at = LocatePoint(p, prompt);
    PromptMessage(p, prompt, Colour::Black);
    return at;
}

}  // namespace

// 1 centre, first and third point; 2-3 the directions and the rounded sweep; 4 the radius
// with a 10-chord preview; 5 the arc stored with the chords its sweep asks for.
std::optional<StoredArc> LocateArc(Program& p, ArcKind kind)
{
    const TwoPoints t = LocateTwoPoints(p, TwoPointCaller::Angle);
    if (t.cancelled) {
        return std::nullopt;
    }
    const std::optional<ScreenPoint> third = LocateThirdPoint(p);
    if (!third) {
        return std::nullopt;
    }
    const View& v = p.view;
    const float start = RayAngle(t.x1, t.y1, t.x2, t.y2);
    const float end = RayAngle(t.x1, t.y1, ToDrawingX(v, third->x), ToDrawingY(v, third->y));
    const float sweep = ArcSweep(start, end, p.dimension.DecimalPlaces);
    const float cx = ToScreenX(v, t.x1), cy = ToScreenY(v, t.y1);
    const std::optional<float> radius =
        LocateRadius(p, "Enter radius point", cx, cy,
                     [&p, cx, cy, start, sweep](float r) { PreviewArc(p, cx, cy, r, start, sweep, PreviewChords); });
    if (!radius) {
        return std::nullopt;
    }
    StoredArc arc;
    arc.sweep = sweep;
    arc.first = p.lines.LineCount + 1;
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    arc.count = GenerateArc(p, cx, cy, *radius, start, sweep, ArcChordCount(sweep), kind);
    SetTextStyle(p.sys, 1, 1, WriteXor);
    DrawUsageStatus(p);
    return arc;
}

Outcome Cmd_AR(Program& p)
{
    return LocateArc(p, ArcKind::Figure) ? Outcome::Done : Outcome::Cancelled;
}
