// Measuring without drawing: MD, MX, MY and MA show their number in the result field.
#include <optional>
#include <string>

#include "draw/draw.h"
#include "frame/locate_point.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "text/text.h"
#include "view/view.h"

namespace {

constexpr int ResultX = 284;
constexpr int ResultRow = 57;        // below the top of the prompt area
constexpr int ResultRight = 514;
constexpr int ResultColour = 7;

// The caller kind decides which value LocateTwoPoints hands back, while the code only labels it,
// so the two must be passed as a matching pair. A cancelled location leaves the result field as it
// was.
Outcome MeasureTwoPoints(Program& p, TwoPointCaller caller, const char* code)
{
    const TwoPoints t = LocateTwoPoints(p, caller);
    if (t.cancelled) {
        return Outcome::Cancelled;
    }
    ShowMeasureResult(p, FormatMeasure(t.value, code, p.dimension));
    return Outcome::Done;
}

}  // namespace

void ShowMeasureResult(Program& p, std::string_view text)
{
    const int y = p.screen.PromptY + ResultRow;
    const HiddenPointer hidden(p.sys);
    const WriteModeScope replace(p.sys, WriteReplace);
    // Blanked first, so that a short result leaves no tail of a longer one before it.
    DrawBox(p.sys, ResultX, y, ResultRight, y + 10, 0, -1);
    DrawText(p.sys, text, ResultX, y, 0, ResultColour);
}

float MeasuredAngle(float cx, float cy, float x1, float y1, float x3, float y3, int places)
{
    // The order of the rays matters: from 30 to 120 degrees the sweep is 90, with the rays swapped
    // it is 270.
    return ArcSweep(RayAngle(cx, cy, x1, y1), RayAngle(cx, cy, x3, y3), places);
}

namespace {

// Centre, first and third point; the rounded angle between the rays. Nothing on Esc.
std::optional<float> LocateAngle(Program& p, float& cx, float& cy)
{
    const TwoPoints t = LocateTwoPoints(p, TwoPointCaller::Angle);
    if (t.cancelled) {
        return std::nullopt;
    }
    const std::string prompt = "Locate third point";
    PromptMessage(p, prompt, Colour::Yellow);
    const std::optional<ScreenPoint> third = LocatePoint(p, prompt);
    // Erased before the result is tested, so Esc leaves no prompt behind either.
    PromptMessage(p, prompt, Colour::Black);
    if (!third) {
        return std::nullopt;
    }
    cx = t.x1;
    cy = t.y1;
    // The third point is still in screen pixels and is converted to join the other two in drawing
    // units.
    return MeasuredAngle(t.x1, t.y1, t.x2, t.y2, ToDrawingX(p.view, third->x), ToDrawingY(p.view, third->y),
                         p.dimension.DecimalPlaces);
}

}  // namespace

Outcome Cmd_MD(Program& p)
{
    return MeasureTwoPoints(p, TwoPointCaller::Distance, "MD");
}

Outcome Cmd_MX(Program& p)
{
    return MeasureTwoPoints(p, TwoPointCaller::Horizontal, "MX");
}

Outcome Cmd_MY(Program& p)
{
    return MeasureTwoPoints(p, TwoPointCaller::Vertical, "MY");
}

Outcome Cmd_MA(Program& p)
{
    float cx = 0, cy = 0;
    const std::optional<float> angle = LocateAngle(p, cx, cy);
    // Tests for a missing angle, not for zero: a measured 0 is still shown.
    if (!angle) {
        return Outcome::Cancelled;
    }
    // The angle is already rounded to DecimalPlaces, and it bypasses FormatMeasure because length
    // units do not apply.
    ShowMeasureResult(p, FormatNumber(*angle) + " degrees");
    return Outcome::Done;
}
