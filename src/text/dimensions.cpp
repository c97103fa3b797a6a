// The linear dimensions DX, DY and DA, and the angle dimension AD: lines in pen 7 on the
// current layer and a placed text, all ordinary records.
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "draw/draw.h"
#include "frame/locate_point.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr int DimensionColour = 7;
constexpr float DimensionPen = 7.0f;
constexpr int PreviewColour = 14;
constexpr int PreviewPattern = 204;
constexpr float TextHeight = 12.5f;   // text sizes from the baseline to the top of a cell
constexpr float CellWidth = 7.6f;

const char* CodeOf(DimensionKind kind)
{
    switch (kind) {
    case DimensionKind::Horizontal:
        return "DX";
    case DimensionKind::Vertical:
        return "DY";
    case DimensionKind::Aligned:
        break;
    }
    return "DA";
}

TwoPointCaller CallerOf(DimensionKind kind)
{
    switch (kind) {
    case DimensionKind::Horizontal:
        return TwoPointCaller::Horizontal;
    case DimensionKind::Vertical:
        return TwoPointCaller::Vertical;
    case DimensionKind::Aligned:
        break;
    }
    return TwoPointCaller::Distance;
}

float ValueOf(DimensionKind kind, const DimensionShape& d)
{
    switch (kind) {
    case DimensionKind::Horizontal:
        return std::abs(d.x1 - d.x2);
    case DimensionKind::Vertical:
        return std::abs(d.y1 - d.y2);
    case DimensionKind::Aligned:
        break;
    }
    return std::sqrt((d.x1 - d.x2) * (d.x1 - d.x2) + (d.y1 - d.y2) * (d.y1 - d.y2));
}

void BlankUsageField(Program& p)
{
    const HiddenPointer hidden(p.sys);
    DrawBox(p.sys, 284, p.screen.StatusTop + 21, 500, p.screen.StatusTop + 27, 0, -1);
}

void DrawWorldSegment(Program& p, const Segment& s, int colour, int pattern)
{
    const View& v = p.view;
    DrawLine(p.sys, ToPixel(ToScreenX(v, s.x1)), ToPixel(ToScreenY(v, s.y1)), ToPixel(ToScreenX(v, s.x2)),
             ToPixel(ToScreenY(v, s.y2)), colour, pattern);
}

// The dimension line and the outline of the text's cells, in exclusive-or: drawn twice they
// are gone.
void DrawPreview(Program& p, const DimensionShape& d, const DimensionParts& parts, int n)
{
    const HiddenPointer hidden(p.sys);
    const ViewportScope clip(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    DrawWorldSegment(p, parts.line, PreviewColour, 0);
    const double a = parts.textAngle * 0.017453292519944444;
    const double along = CellWidth * n * d.width * d.size, up = TextHeight * d.size;
    const double ux = std::cos(a), uy = -std::sin(a), vx = -std::sin(a), vy = -std::cos(a);
    const double x0 = parts.textX, y0 = parts.textY;
    const auto corner = [&](double u, double w) {
        return std::pair<float, float>{static_cast<float>(x0 + u * ux + w * vx), static_cast<float>(y0 + u * uy + w * vy)};
    };
    const std::pair<float, float> c[4] = {corner(0, 0), corner(along, 0), corner(along, up), corner(0, up)};
    for (int k = 0; k < 4; ++k) {
        const auto& from = c[k];
        const auto& to = c[(k + 1) % 4];
        DrawWorldSegment(p, {from.first, from.second, to.first, to.second}, PreviewColour, PreviewPattern);
    }
}

// The preview follows the pointer; it is taken down around commands typed meanwhile (a
// redraw or a new view would leave it half erased) and put up again for the view they leave.
class PlacementPreview {
public:
    PlacementPreview(Program& p, const DimensionShape& d, int n) : p_(p), d_(d), n_(n) {}

    void Follow()
    {
        const int x = p_.loop.PointerX, y = p_.loop.PointerY;
        if (shown_ && x == x_ && y == y_) {
            return;
        }
        Hide();
        x_ = x;
        y_ = y;
        Show();
    }
    void Hide()
    {
        if (shown_) {
            DrawPreview(p_, d_, parts_, n_);
            shown_ = false;
        }
    }
    void Around(CommandTurn turn)
    {
        if (turn == CommandTurn::Before) {
            Hide();
            return;
        }
        SetTextStyle(p_.sys, 1, 1, WriteXor);
        Show();
    }

private:
    void Show()
    {
        const View& v = p_.view;
        parts_ = LayOutDimension(d_, ToDrawingX(v, static_cast<float>(x_)), ToDrawingY(v, static_cast<float>(y_)), n_);
        DrawPreview(p_, d_, parts_, n_);
        shown_ = true;
    }

    Program& p_;
    const DimensionShape& d_;
    int n_;
    DimensionParts parts_;
    bool shown_ = false;
    int x_ = 0, y_ = 0;
};

// Step 5: the placement, with the preview at the pointer. Drawing units; nothing on Esc.
std::optional<std::pair<float, float>> LocatePlacement(Program& p, const DimensionShape& d, int n)
{
    SetTextStyle(p.sys, 1, 1, WriteXor);
    PlacementPreview preview(p, d, n);
    const std::optional<ScreenPoint> at =
        LocatePickPoint(p, "Locate placement of dimension", [&preview](Program&) { preview.Follow(); },
                        [&preview](CommandTurn turn) { preview.Around(turn); });
    preview.Hide();
    if (!at) {
        return std::nullopt;
    }
    return std::pair<float, float>{ToDrawingX(p.view, at->x), ToDrawingY(p.view, at->y)};
}

// One line of the dimension, stored with X1 <= X2 and drawn; false when the store refuses it.
bool StoreDimensionLine(Program& p, Segment s)
{
    if (s.x1 > s.x2) {
        std::swap(s.x1, s.x2);
        std::swap(s.y1, s.y2);
    }
    if (!AddLine(p, s.x1, s.y1, s.x2, s.y2, DimensionPen, static_cast<float>(p.current.CurrentLayer))) {
        return false;
    }
    DrawStoredLine(p, p.lines.LineCount, DimensionColour, 0);
    return true;
}

// Step 8: the dimension line, the extension lines and the barbs, up to the first refusal
// (false: the dimension stops there, without its text).
bool StoreDimensionLines(Program& p, const DimensionParts& parts)
{
    const Segment all[7] = {parts.line,     parts.extension[0], parts.extension[1], parts.barbs[0],
                            parts.barbs[1], parts.barbs[2],     parts.barbs[3]};
    const HiddenPointer hidden(p.sys);
    const WriteModeScope replace(p.sys, WriteReplace);
    const ViewportScope clip(p.sys, 0, 0, p.screen.DrawingRight - 1, p.screen.StatusTop);
    for (const Segment& s : all) {
        if (!StoreDimensionLine(p, s)) {
            return false;
        }
    }
    return true;
}

// Draws and stores the text from (x, y) (drawing units) at the angle; the text angle the
// user set comes back afterwards.
void PlaceTextAt(Program& p, const std::string& text, float x, float y, float angle)
{
    if (text.empty()) {
        return;
    }
    TextSettings& t = p.textSettings;
    const float userAngle = t.TextAngle;
    t.TextAngle = angle;
    p.loop.PointerX = ToPixel(ToScreenX(p.view, x));
    p.loop.PointerY = ToPixel(ToScreenY(p.view, y));
    {
        const CurrentStrokes strokes(p);
        PlaceString(p, text);
    }
    t.TextAngle = userAngle;
}

// Step 10: text that does not fit between the arrows goes where the user clicks, or with
// F shrunk to fit and centred. False on Esc (the text is left out).
bool PlaceTextOutside(Program& p, const DimensionShape& d, DimensionParts& parts, const std::string& text)
{
    const int n = static_cast<int>(text.size());
    const std::string prompt = "Locate text placement or F to fit";
    PromptMessage(p, prompt, Colour::Yellow);
    for (;;) {
        const LocatedAnswer at = LocateAnswer(p, prompt, TypedKey::Returned);
        if (at.outcome == Located::Cancelled) {
            PromptMessage(p, prompt, Colour::Black);
            return false;
        }
        if (at.outcome == Located::Key) {
            if (UpperCase(at.text) != "F") {
                continue;
            }
            PromptMessage(p, prompt, Colour::Black);
            TextSettings& t = p.textSettings;
            const float userSize = t.TextSize;
            const float fitted = FittedTextSize(d, parts, n);
            CentreText(d, fitted, n, parts);
            t.TextSize = fitted;
            PlaceTextAt(p, text, parts.textX, parts.textY, parts.textAngle);
            t.TextSize = userSize;
            return true;
        }
        PromptMessage(p, prompt, Colour::Black);
        PlaceTextAt(p, text, ToDrawingX(p.view, at.at.x), ToDrawingY(p.view, at.at.y), parts.textAngle);
        return true;
    }
}

// The typed text when dimension text is off; nothing on Esc.
std::optional<std::string> DimensionTextFor(Program& p, std::string automatic)
{
    if (p.dimension.DimTextOff == 0) {
        return automatic;
    }
    PromptAnswer answer;
    answer.question = "Enter text ";
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (answer.cancelled) {
        return std::nullopt;
    }
    return answer.typed;
}

// 2 the two points; 3-4 the kind they give and the rounded value (none: nothing more);
// 5-7 the placement and the text; 8 the lines; 9-11 the text, inside or outside the arrows.
Outcome LinearDimensionSteps(Program& p, DimensionKind asked)
{
    const TwoPoints t = LocateTwoPoints(p, CallerOf(asked));
    if (t.cancelled) {
        return Outcome::Cancelled;
    }
    const DimensionSettings& settings = p.dimension;
    DimensionShape d;
    d.x1 = t.x1;
    d.y1 = t.y1;
    d.x2 = t.x2;
    d.y2 = t.y2;
    if (d.x1 > d.x2) {
        std::swap(d.x1, d.x2);
        std::swap(d.y1, d.y2);
    }
    d.kind = KindForPoints(asked, d.x1, d.y1, d.x2, d.y2);
    const float value = RoundToPlaces(ValueOf(d.kind, d), settings.DecimalPlaces);
    if (value == 0.0f) {
        return Outcome::Done;
    }
    const std::string automatic = DimensionText(value, settings);
    ShowMeasureResult(p, std::string(CodeOf(d.kind)) + " =" + automatic);
    d.size = p.textSettings.TextSize;
    d.width = p.textSettings.TextWidthFactor;
    d.away = settings.Away;
    d.toward = settings.Toward;
    d.stretch = settings.Stretch != 0;
    d.placement = settings.Placement;

    const int previewCells = static_cast<int>(automatic.size());
    const std::optional<std::pair<float, float>> at = LocatePlacement(p, d, previewCells);
    if (!at) {
        return Outcome::Cancelled;
    }
    const std::optional<std::string> text = DimensionTextFor(p, automatic);
    if (!text) {
        return Outcome::Cancelled;
    }
    const int n = static_cast<int>(text->size());
    DimensionParts parts = LayOutDimension(d, at->first, at->second, n);
    if (!StoreDimensionLines(p, parts)) {
        return Outcome::Done;
    }
    if (parts.fits || text->empty()) {
        PlaceTextAt(p, *text, parts.textX, parts.textY, parts.textAngle);
        return Outcome::Done;
    }
    return PlaceTextOutside(p, d, parts, *text) ? Outcome::Done : Outcome::Cancelled;
}

Outcome LinearDimension(Program& p, DimensionKind asked)
{
    BlankUsageField(p);
    const Outcome outcome = LinearDimensionSteps(p, asked);
    DrawUsageStatus(p);
    return outcome;
}

}  // namespace

Outcome Cmd_DX(Program& p)
{
    return LinearDimension(p, DimensionKind::Horizontal);
}

Outcome Cmd_DY(Program& p)
{
    return LinearDimension(p, DimensionKind::Vertical);
}

Outcome Cmd_DA(Program& p)
{
    return LinearDimension(p, DimensionKind::Aligned);
}

// The arc of the arc command in pen 7, an arrowhead at each of its ends, and the angle at
// the point the user locates. The last chord is turned round so that its arrowhead sits on
// the arc's end, pointing back along it.
Outcome Cmd_AD(Program& p)
{
    const std::optional<StoredArc> arc = LocateArc(p, ArcKind::AngleDimension);
    if (!arc) {
        return Outcome::Cancelled;
    }
    if (arc->count > 0) {
        LineStore& ls = p.lines;
        const int last = arc->first + arc->count - 1;
        std::swap(ls.X1[last], ls.X2[last]);
        std::swap(ls.Y1[last], ls.Y2[last]);
        ArrowHead(p, arc->first, ArrowPen::Dimension);
        ArrowHead(p, last, ArrowPen::Dimension);
    }
    const char* prompt = "Locate text placement";
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    PromptMessage(p, prompt, Colour::Yellow);
    const std::optional<ScreenPoint> at = LocatePoint(p, prompt);
    PromptMessage(p, prompt, Colour::Black);
    if (!at) {
        return Outcome::Cancelled;
    }
    PlaceTextAt(p, FormatNumber(arc->sweep), ToDrawingX(p.view, at->x), ToDrawingY(p.view, at->y), 0.0f);
    return Outcome::Done;
}
