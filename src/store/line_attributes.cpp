// The attributes of new lines: LC takes the current colour from the palette, LT sets the
// line type; and drawing a stored line in its own pen.
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "program.h"
#include "shared.h"
#include "store/attributes.h"
#include "store/store.h"
#include "view/view.h"

void DrawLineInItsPen(Program& p, int i)
{
    int colour = 0, pattern = 0;
    DecodePen(p.lines.Pen[i], colour, pattern);
    DrawStoredLine(p, i, colour, pattern);
}

void RedrawLineInItsPen(Program& p, int i)
{
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawStoredLine(p, i, 0, 0);
    DrawLineInItsPen(p, i);
}

// A line type other than dashed becomes solid; the attribute text shows the new colour.
Outcome Cmd_LC(Program& p)
{
    if (const std::optional<int> colour = ChooseLineColour(p)) {
        Attributes& current = p.current;
        current.CurrentColour = *colour;
        if (current.CurrentLineType != DashedLineType) {
            current.CurrentLineType = 0;
        }
        DrawAttributeStatus(p, current.CurrentColour);
    }
    return Outcome::Done;
}

// One key: 1 for dashed, anything else for solid.
Outcome Cmd_LT(Program& p)
{
    static const char question[] = "(0)=solid line, (1)=dashed line";
    PromptMessage(p, question, Colour::Yellow);
    const std::string key = WaitKey(p.sys);
    DrawAttributeStatus(p, 0);
    p.current.CurrentLineType = RoundHalfEven(Val(key)) == 1 ? DashedLineType : 0;
    PromptMessage(p, question, Colour::Black);
    DrawAttributeStatus(p, p.current.CurrentColour);
    return Outcome::Done;
}
