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
PLANDOR_DEFAULT bool IntersectLines(Program&, int, int, float&, float&) { return false; }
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

// Platform services.
PLANDOR_DEFAULT void SetVideoMode(Platform& sys, int mode) { sys.kit.videoMode = mode; }
PLANDOR_DEFAULT void SetTextStyle(Platform& sys, int xmag, int ymag, int mode)
{
    sys.kit.xmag = xmag;
    sys.kit.ymag = ymag;
    sys.kit.writeMode = mode;
}
PLANDOR_DEFAULT void DrawText(Platform&, std::string_view, int, int, int, int) {}
PLANDOR_DEFAULT void DrawLine(Platform&, int, int, int, int, int, int) {}
PLANDOR_DEFAULT void DrawBox(Platform&, int, int, int, int, int, int) {}
PLANDOR_DEFAULT void DrawCircle(Platform&, int, int, int, int, int) {}
PLANDOR_DEFAULT void SetViewport(Platform& sys, int x1, int y1, int x2, int y2) { sys.kit.viewport = {x1, y1, x2, y2}; }
PLANDOR_DEFAULT void ClearArea(Platform& sys, int, int colour) { sys.kit.background = colour; }
PLANDOR_DEFAULT void SaveBlock(Platform&, int, int, int, int, BlockBuffer&) {}
PLANDOR_DEFAULT void RestoreBlock(Platform&, int, int, const BlockBuffer&, int) {}
PLANDOR_DEFAULT int DetectAdapter(Platform&) { return AdapterColourVga; }
PLANDOR_DEFAULT bool ResetPointer(Platform&) { return true; }
PLANDOR_DEFAULT void ReadPointer(Platform& sys, int& x, int& y, int& buttons)
{
    sys.host.Poll(sys, InputRead::Pointer);
    x = sys.pointer.x;
    y = sys.pointer.y;
    buttons = sys.pointer.buttons;
}
PLANDOR_DEFAULT void ShowPointer(Platform& sys) { sys.pointer.showCount = 0; }
PLANDOR_DEFAULT void HidePointer(Platform& sys) { sys.pointer.showCount = -1; }
PLANDOR_DEFAULT void MovePointer(Platform& sys, int x, int y)
{
    sys.pointer.x = x;
    sys.pointer.y = y;
}
PLANDOR_DEFAULT void SetPointerShape(Platform&, int, int, const std::array<std::uint8_t, 64>&) {}
PLANDOR_DEFAULT void SetPointerRange(Platform&, int, int, int) {}
PLANDOR_DEFAULT void SetPointerSpeedThreshold(Platform&, int) {}
PLANDOR_DEFAULT std::string InKey(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Keyboard);
    return "";
}
PLANDOR_DEFAULT bool KeyWaiting(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Keyboard);
    return false;
}
PLANDOR_DEFAULT std::string WaitKey(Platform& sys)
{
    for (;;) {
        std::string key = InKey(sys);
        if (!key.empty()) {
            return key;
        }
    }
}
PLANDOR_DEFAULT bool AltHeld(Platform&) { return false; }
PLANDOR_DEFAULT bool CtrlHeld(Platform&) { return false; }
PLANDOR_DEFAULT float Timer(Platform&) { return 0.0f; }
PLANDOR_DEFAULT CivilTime Now(Platform&) { return {}; }
PLANDOR_DEFAULT void Pause(Platform&, double) {}
PLANDOR_DEFAULT void Tone(Platform& sys, int, int) { ++sys.tones; }
PLANDOR_DEFAULT void ExpandedMemoryState(Platform&, bool& present, int& freePages)
{
    present = false;
    freePages = 0;
}
PLANDOR_DEFAULT int SaveArrayToExpanded(Platform&, const float*, int) { return 0; }
PLANDOR_DEFAULT void LoadArrayFromExpanded(Platform&, int, float*, int) {}
PLANDOR_DEFAULT void FreeExpanded(Platform&, int) {}
PLANDOR_DEFAULT float ArrayMinimum(const float* array, int count)
{
    float m = array[0];
    for (int i = 1; i < count; ++i) {
        m = array[i] < m ? array[i] : m;
    }
    return m;
}
PLANDOR_DEFAULT float ArrayMaximum(const float* array, int count)
{
    float m = array[0];
    for (int i = 1; i < count; ++i) {
        m = array[i] > m ? array[i] : m;
    }
    return m;
}
PLANDOR_DEFAULT std::string HostPath(Platform& sys, std::string_view dosName) { return sys.workDir + "/" + std::string(dosName); }
PLANDOR_DEFAULT std::string DataFilePath(Platform& sys, std::string_view name) { return sys.workDir + "/" + std::string(name); }
PLANDOR_DEFAULT bool WildcardMatch(std::string_view, std::string_view) { return false; }
PLANDOR_DEFAULT bool FileExists(Platform&, std::string_view) { return false; }
PLANDOR_DEFAULT int CountFiles(Platform&, std::string_view) { return 0; }
PLANDOR_DEFAULT std::vector<std::string> ListFiles(Platform&, std::string_view) { return {}; }
