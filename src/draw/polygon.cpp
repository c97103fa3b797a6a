// PO: a regular polygon of n line records about a centre, the radius reaching its vertices
// and one side horizontal at the bottom.
#include <optional>

#include "draw/draw.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

// The line store counts in 16 bits: more sides could never be stored.
constexpr long MostSides = 32767;

void DrawCentreDot(Program& p, const ScreenPoint& c)
{
    HidePointer(p.sys);
    DrawLine(p.sys, ToPixel(c.x), ToPixel(c.y), ToPixel(c.x), ToPixel(c.y), 7, 0);
    ShowPointer(p.sys);
}

// Asked again until the answer rounds to more than two sides; nothing on Esc.
std::optional<int> AskSides(Program& p)
{
    const std::string question = "Enter number of sides ";
    for (;;) {
        PromptMessage(p, question, Colour::Yellow);
        const std::string key = WaitKey(p.sys);
        if (key == std::string(1, KeyEsc)) {
            PromptMessage(p, question, Colour::Black);
            return std::nullopt;
        }
        PromptMessage(p, question, Colour::Black);
        PromptAnswer answer;
        answer.firstKey = key;
        answer.question = question + key;
        answer.kind = AnswerKind::Value;
        PromptInput(p, answer);
        if (answer.cancelled) {
            return std::nullopt;
        }
        const long sides = RoundHalfEven(Val(answer.typed));
        if (sides > 2 && sides <= MostSides) {
            return static_cast<int>(sides);
        }
    }
}

}  // namespace

float PolygonStartAngle(int sides)
{
    return 180.0f / static_cast<float>(sides) - 90.0f;
}

// 1 the centre, 2 the sides, 3-5 the radius with the polygon following the pointer, 6 the sides stored.
Outcome Cmd_PO(Program& p)
{
    const std::optional<ScreenPoint> centre = LocateFigureCentre(p, "Locate center of polygon");
    if (!centre) {
        return Outcome::Cancelled;
    }
    const ScreenPoint c = *centre;
    DrawCentreDot(p, c);
    const std::optional<int> sides = AskSides(p);
    const int n = sides.value_or(0);
    const float start = sides ? PolygonStartAngle(n) : 0.0f;
    std::optional<float> radius;
    if (sides) {
        radius = LocateRadius(p, "Enter radius of polygon", c.x, c.y,
                              [&p, c, n, start](float r) { PreviewArc(p, c.x, c.y, r, start, 360.0f, n); });
    }
    DrawCentreDot(p, c);
    if (radius) {
        SetTextStyle(p.sys, 1, 1, WriteReplace);
        GenerateArc(p, c.x, c.y, *radius, start, 360.0f, n, ArcKind::Figure);
        SetTextStyle(p.sys, 1, 1, WriteXor);
        DrawUsageStatus(p);
    }
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
    return radius ? Outcome::Done : Outcome::Cancelled;
}
