// Weak defaults for procedures whose subsystem has not landed yet: each does nothing
// useful, and the real definition replaces it at link time. FIXME: empty this file.
#include "numbers.h"
#include "program.h"

#define PLANDOR_DEFAULT __attribute__((weak))

PLANDOR_DEFAULT void Dispatch(Program&, const std::string&, int, int) {}
PLANDOR_DEFAULT void EndPrompt(Program&) {}
PLANDOR_DEFAULT void FinishCommand(Program&, int, int) {}
PLANDOR_DEFAULT void DrawEnterCommand(Program& p) { DrawText(p.sys, "Enter Command", 10, p.screen.PromptY, 0, 14); }
PLANDOR_DEFAULT void PromptInput(Program&, PromptAnswer& answer) { answer.cancelled = true; }
PLANDOR_DEFAULT void FullCrosshair(Program&, int, int) {}
PLANDOR_DEFAULT void IdleBlank(Program&) {}
PLANDOR_DEFAULT void PullDownMenus(Program&, int, int) {}
PLANDOR_DEFAULT void DrawMenuBar(Program&, int) {}
PLANDOR_DEFAULT void DrawPalette(Program&) {}
PLANDOR_DEFAULT void LoadSideMenu(Program&) {}
PLANDOR_DEFAULT void SideMenuTrack(Program&, int) {}
PLANDOR_DEFAULT void EndRubberBand(Program&, int, int, bool) {}
PLANDOR_DEFAULT void LineSequenceClick(Program&) {}
PLANDOR_DEFAULT void EndLineSequence(Program&) {}
PLANDOR_DEFAULT bool LocateTwoCorners(Program&, float&, float&, float&, float&) { return false; }
PLANDOR_DEFAULT void DrawingExtents(Program&, const std::string&, float& xmin, float& xmax, float& ymin, float& ymax)
{
    xmin = ymin = 32000;
    xmax = ymax = 0;
}
PLANDOR_DEFAULT void RedrawView(Program&, const std::string&) {}
PLANDOR_DEFAULT void DrawUsageStatus(Program&) {}
PLANDOR_DEFAULT void DrawAttributeStatus(Program&, int) {}
PLANDOR_DEFAULT void DrawThicknessStatus(Program&, int) {}
PLANDOR_DEFAULT void DrawDimTextStatus(Program&, int) {}
PLANDOR_DEFAULT void DrawTextSizeStatus(Program&, int) {}
PLANDOR_DEFAULT void DrawTextAngleStatus(Program&, int) {}
PLANDOR_DEFAULT void DrawDrawingNameStatus(Program&, int) {}
PLANDOR_DEFAULT void ZoomAll(Program&, ZoomAllRedraw) {}
PLANDOR_DEFAULT int PickLine(Program&, const std::string&, int, float&, float&, bool& cancelled)
{
    cancelled = false;
    return 0;
}
PLANDOR_DEFAULT void SnapNearestPoint(Program&, bool) {}
PLANDOR_DEFAULT float MakePen(int colour, int lineType) { return static_cast<float>(colour) + static_cast<float>(lineType) / 1000.0f; }
PLANDOR_DEFAULT void DecodePen(float pen, int& colour, int& lineType)
{
    colour = static_cast<int>(RoundHalfEven(pen));
    lineType = 0;
}
PLANDOR_DEFAULT bool AddLine(Program&, float, float, float, float, float, float) { return false; }
PLANDOR_DEFAULT bool AddTextStroke(Program&, float, float, float, float, float) { return false; }
PLANDOR_DEFAULT bool AddCircle(Program&, float, float, float, float) { return false; }
PLANDOR_DEFAULT bool GrowLineStore(Program&) { return false; }
PLANDOR_DEFAULT bool GrowTextStore(Program&) { return false; }
PLANDOR_DEFAULT void RemoveLine(Program&, int) {}
PLANDOR_DEFAULT void RemoveTextStroke(Program&, int) {}
PLANDOR_DEFAULT void EraseLast(Program&) {}
PLANDOR_DEFAULT bool Unerase(Program&) { return false; }
PLANDOR_DEFAULT void ResetStore(Program&) {}
PLANDOR_DEFAULT void SwapTextIn(Program&) {}
PLANDOR_DEFAULT void SwapTextOut(Program&) {}
PLANDOR_DEFAULT void DrawStoredLine(Program&, int, int, int) {}
PLANDOR_DEFAULT std::string UsageText(const Program&) { return "lines  0% Text 0%"; }
PLANDOR_DEFAULT void DetectExpandedMemory(Program&) {}
