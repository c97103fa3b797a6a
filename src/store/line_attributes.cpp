// The attributes of new lines: LC takes the current colour from the palette, LT sets the
// line type; and drawing a stored line in its own pen.
#include "numbers.h"
#include "program.h"
#include "store/attributes.h"
#include "view/view.h"

namespace {

void DrawQuestion(Program& p, const char* question, int colour)
{
    HidePointer(p.sys);
    DrawText(p.sys, question, 10, p.screen.PromptY + 8, 0, colour);
    ShowPointer(p.sys);
}

}  // namespace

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
void Cmd_LC(Program& p)
{
    if (const std::optional<int> colour = ChooseLineColour(p)) {
        Attributes& current = p.current;
        current.CurrentColour = *colour;
        if (current.CurrentLineType != DashedLineType) {
            current.CurrentLineType = 0;
        }
        DrawAttributeStatus(p, current.CurrentColour);
    }
    EndPrompt(p);
}

// One key: 1 for dashed, anything else for solid.
void Cmd_LT(Program& p)
{
    static const char question[] = "(0)=solid line, (1)=dashed line";
    DrawQuestion(p, question, 14);
    const std::string key = WaitKey(p.sys);
    DrawAttributeStatus(p, 0);
    p.current.CurrentLineType = RoundHalfEven(Val(key)) == 1 ? DashedLineType : 0;
    DrawQuestion(p, question, 0);
    DrawAttributeStatus(p, p.current.CurrentColour);
    EndPrompt(p);
}
