// The erase commands: ER takes the last line away, UE takes the last removal back, ED
// empties the whole drawing after asking.
#include "draw/draw.h"
#include "files/files.h"
#include "frame/interaction.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"

namespace {

void ClearUsageField(Program& p)
{
    const int top = p.screen.StatusTop;
    DrawBox(p.sys, 284, top + 21, 500, top + 27, 0, -1);
}

void ShowUsageText(Program& p)
{
    DrawText(p.sys, UsageText(p), 284, p.screen.StatusTop + 21, 0, 14);
}

// The band ends where the main loop last drew it.
void EndBand(Program& p)
{
    EndRubberBand(p, p.loop.LastX, p.loop.LastY, /*bandShown=*/true);
}

void ClearDrawingArea(Program& p)
{
    SetViewport(p.sys, 1, 15, p.screen.DrawingRight - 1, p.screen.StatusTop);
    ClearArea(p.sys, 0, 0);
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
}

// No start point, no band, no click waiting, no pending snap point.
void ClearClickState(Program& p)
{
    EndChain(p);
    ClearClick(p);
    ClearPendingPoint(p);
    p.loop.SnapActive = false;
}

}  // namespace

void EmptyDrawing(Program& p)
{
    const HiddenPointer hidden(p.sys);
    ResetStore(p);
    ClearDrawingArea(p);
    EndChain(p);
    ShowUsageText(p);
}

// The removed line stays in the slot past the count, where UE finds it.
Outcome Cmd_ER(Program& p)
{
    EndBand(p);
    p.drawing.DrawingChanged = true;
    if (p.lines.LineCount <= 0) {
        return Outcome::Done;
    }
    {
        const HiddenPointer hidden(p.sys);
        ClearUsageField(p);
        EraseLast(p);
        ShowUsageText(p);
        SetTextStyle(p.sys, 1, 1, WriteReplace);
    }
    DrawStoredLine(p, p.lines.LineCount + 1, 0, 0);
    return Outcome::Done;
}

// The line that comes back is shown in colour 13 until the next redraw.
Outcome Cmd_UE(Program& p)
{
    p.drawing.DrawingChanged = true;
    if (!Unerase(p)) {
        return Outcome::Done;
    }
    {
        const HiddenPointer hidden(p.sys);
        ClearUsageField(p);
        ShowUsageText(p);
    }
    DrawStoredLine(p, p.lines.LineCount, 13, 0);
    return Outcome::Done;
}

// Keeps the drawing name, the current colour and the current layer.
Outcome Cmd_ED(Program& p)
{
    static const char question[] = "Erase drawing!! Are you sure?";
    EndBand(p);
    p.drawing.DrawingChanged = true;
    PromptMessage(p, question, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    const std::string key = WaitKey(p.sys);
    PromptMessage(p, question, Colour::Black, PromptRow::Question, PointerAround::Keep);
    if (UpperCase(key) == "Y") {
        HidePointer(p.sys);
        ClearUsageField(p);
        ShowPointer(p.sys);
        EmptyDrawing(p);
    }
    ClearClickState(p);
    return Outcome::Done;
}
