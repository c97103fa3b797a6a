// The status texts: one row each at x 284, 8 pixels apart from the top of the status area.
#include "numbers.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "store/store.h"
#include "view/view.h"

namespace {

// Draws the rows of the status area and keeps the window title up to date, working from the
// current values in Program. The text functions build a row's words and the drawing functions
// place them, so a full repaint by DrawStatusTexts and an update of a single row show the same
// text. Single-row updates hide and show the pointer themselves, mostly through DrawStatus, while
// DrawStatusTexts leaves the pointer alone.
constexpr int StatusX = 284;
// x of the two offsets after "TH,".
constexpr int ThicknessNumbersX = 308;

enum StatusRow : int {
    RowAttributes = 5,
    RowThickness = 13,
    RowUsage = 21,
    RowDimText = 29,
    RowTextSize = 37,
    RowTextAngle = 45,
    RowDrawingName = 53,
};

// The row is an offset from StatusTop, so RowThickness puts the text 13 pixels below it. No box is
// drawn over the field first, unlike in DrawUsageStatus.
void DrawStatus(Program& p, const std::string& text, int x, StatusRow row, int colour)
{
    HidePointer(p.sys);
    DrawText(p.sys, text, x, p.screen.StatusTop + row, 0, colour);
    ShowPointer(p.sys);
}

std::string ThicknessNumbers(const Program& p)
{
    // Nothing is put between the two numbers, so any gap comes from FormatNumber.
    return FormatNumber(p.loop.DoubleLineLeft) + FormatNumber(p.loop.DoubleLineRight);
}

}  // namespace

std::string AttributeStatusText(const Program& p)
{
    const char* kind = p.current.CurrentLineType != 0 ? "Line Type= dashed, Layer=" : "Line Type= solid, Layer=";
    return kind + FormatNumber(static_cast<float>(p.current.CurrentLayer));
}

std::string ThicknessStatusText(const Program& p)
{
    return "TH," + ThicknessNumbers(p);
}

std::string DimTextStatusText(const Program& p)
{
    return p.dimension.DimTextOff != 0 ? "Dim text OFF" : "Dim text  ON";
}

std::string TextSizeStatusText(const Program& p)
{
    // The size is shown in steps of 0.125: a TextSize of 0.25 reads as 2.
    return "Text size =" + FormatNumber(p.textSettings.TextSize / 0.125f);
}

std::string TextAngleStatusText(const Program& p)
{
    return "Text angle =" + FormatNumber(p.textSettings.TextAngle);
}

std::string DrawingNameStatusText(const Program& p)
{
    const std::string& name = p.drawing.DrawingName;
    std::string shown = name.empty() ? "UNTITLED" : name;
    // A dot anywhere in the name keeps the extension off: PLAN becomes PLAN.DWG, while PLAN.OLD
    // stays as it is.
    if (shown.find('.') == std::string::npos) {
        shown += ".DWG";
    }
    return "Dwg name " + shown;
}

void DrawStatusTexts(Program& p)
{
    Platform& sys = p.sys;
    int top = p.screen.StatusTop;
    DrawText(sys, UsageText(p), StatusX, top + RowUsage, 0, 14);
    // Only this row takes the current drawing colour; the others are drawn in 14.
    DrawText(sys, AttributeStatusText(p), StatusX, top + RowAttributes, 0, p.current.CurrentColour);
    DrawText(sys, ThicknessStatusText(p), StatusX, top + RowThickness, 0, 14);
    DrawText(sys, DimTextStatusText(p), StatusX, top + RowDimText, 0, 14);
    DrawText(sys, TextSizeStatusText(p), StatusX, top + RowTextSize, 0, 14);
    DrawText(sys, TextAngleStatusText(p), StatusX, top + RowTextAngle, 0, 14);
    DrawText(sys, DrawingNameStatusText(p), StatusX, top + RowDrawingName, 0, 14);
}

void DrawUsageStatus(Program& p)
{
    int y = p.screen.StatusTop + RowUsage;
    HidePointer(p.sys);
    // The box ends at y + 6, short of the next row, which starts at y + 8.
    DrawBox(p.sys, StatusX, y, 500, y + 6, 0, -1);
    DrawText(p.sys, UsageText(p), StatusX, y, 0, 14);
    ShowPointer(p.sys);
}

void DrawAttributeStatus(Program& p, int colour)
{
    DrawStatus(p, AttributeStatusText(p), StatusX, RowAttributes, colour);
}

void DrawThicknessStatus(Program& p, int colour)
{
    DrawStatus(p, ThicknessStatusText(p), StatusX, RowThickness, colour);
}

// Leaves the label alone: its three characters at 8 pixels each put the numbers at 284 + 24 = 308,
// so a change to the label's length must move ThicknessNumbersX too.
void DrawThicknessNumbers(Program& p, int colour)
{
    DrawStatus(p, ThicknessNumbers(p), ThicknessNumbersX, RowThickness, colour);
}

void DrawDimTextStatus(Program& p, int colour)
{
    DrawStatus(p, DimTextStatusText(p), StatusX, RowDimText, colour);
}

void DrawTextSizeStatus(Program& p, int colour)
{
    DrawStatus(p, TextSizeStatusText(p), StatusX, RowTextSize, colour);
}

void DrawTextAngleStatus(Program& p, int colour)
{
    DrawStatus(p, TextAngleStatusText(p), StatusX, RowTextAngle, colour);
}

void ShowWindowTitle(Program& p)
{
    const DrawingFile& d = p.drawing;
    std::string title = "PLANDOR - " + (d.DrawingName.empty() ? std::string("UNTITLED") : d.DrawingName) + ".DWG";
    if (d.DrawingChanged) {
        title += " *";
    }
    // The last title set is remembered, so frequent calls reach the host only when the text
    // differs.
    if (title != p.loop.WindowTitle) {
        p.loop.WindowTitle = title;
        p.sys.host.SetTitle(title);
    }
}

void DrawDrawingNameStatus(Program& p, int colour)
{
    DrawStatus(p, DrawingNameStatusText(p), StatusX, RowDrawingName, colour);
}
