// Zooming about a picked centre (ZI, ZO), panning (PA) and going back to the last view (ZL).
#include <utility>

#include "program.h"
#include "view/view.h"

namespace {

constexpr float ZoomStep = 0.7f;
const char* const ZoomTooLarge = "Zoom factor to large";
const char* const LocateNewCentre = "Locate new center of screen";

void ShowMessage(Program& p, const char* message, int colour)
{
    HidePointer(p.sys);
    DrawText(p.sys, message, 10, p.screen.PromptY + 8, 0, colour);
    ShowPointer(p.sys);
}

// Reads the pointer until no button is down.
void WaitForRelease(Program& p, int& x, int& y, int buttons)
{
    while (buttons != 0) {
        ReadPointer(p.sys, x, y, buttons);
    }
}

enum class Zoom { In, Out };

// ZI and ZO: a new scale, then the picked point of the old view becomes the centre.
void ZoomAbout(Program& p, Zoom zoom, const std::string& code)
{
    View& v = p.view;
    SaveView(p);
    float oldScale = v.ViewScale;
    float oldOffsetX = v.ViewOffsetX, oldOffsetY = v.ViewOffsetY;
    v.ViewScale = zoom == Zoom::In ? v.ViewScale / ZoomStep : v.ViewScale * ZoomStep;
    int px = 0, py = 0;
    if (!LocateCentre(p, px, py)) {
        RestoreSavedView(p);
        FinishCommand(p, p.loop.LastX, p.loop.LastY);
        return;
    }
    float right = static_cast<float>(p.screen.DrawingRight);
    float bottom = static_cast<float>(p.screen.StatusTop);
    v.ViewOffsetX = right / v.ViewScale * 0.5f - static_cast<float>(px) / oldScale + oldOffsetX;
    v.ViewOffsetY = bottom / v.ViewScale * 0.5f - static_cast<float>(py) / oldScale + oldOffsetY;
    if (!ViewFits(v) || !ExtentsFitScreen(p, code)) {
        RefuseZoom(p);
        return;
    }
    RedrawView(p, code);
    EndPrompt(p);
}

// The beep and the message of a refused view, the view left as it is.
void RefuseView(Program& p)
{
    Tone(p.sys, 2000, 1);
    ShowMessage(p, ZoomTooLarge, 14);
    Pause(p.sys, 1.0);
    ShowMessage(p, ZoomTooLarge, 0);
}

}  // namespace

bool LocateCentre(Program& p, int& px, int& py)
{
    Platform& sys = p.sys;
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    ShowMessage(p, LocateNewCentre, 14);
    int x = 0, y = 0, buttons = 0;
    do {
        ReadPointer(sys, x, y, buttons);
        if (AltHeld(sys)) {
            HidePointer(sys);
            FullCrosshair(p, x, y);
            ShowPointer(sys);
        }
        if (InKey(sys) == std::string(1, KeyEsc)) {
            ShowMessage(p, LocateNewCentre, 0);
            return false;
        }
    } while (buttons == 0);
    WaitForRelease(p, x, y, buttons);
    ShowMessage(p, LocateNewCentre, 0);
    px = x;
    py = y;
    return true;
}

void RefuseZoom(Program& p)
{
    RestoreSavedView(p);
    RefuseView(p);
    FinishCommand(p, p.loop.LastX, p.loop.LastY);
}

void Cmd_ZI(Program& p)
{
    ZoomAbout(p, Zoom::In, "ZI");
}

void Cmd_ZO(Program& p)
{
    ZoomAbout(p, Zoom::Out, "ZO");
}

void Cmd_PA(Program& p)
{
    View& v = p.view;
    SaveView(p);
    int px = 0, py = 0;
    if (!LocateCentre(p, px, py)) {
        FinishCommand(p, p.loop.LastX, p.loop.LastY);
        return;
    }
    float right = static_cast<float>(p.screen.DrawingRight);
    float bottom = static_cast<float>(p.screen.StatusTop);
    v.ViewOffsetX = right / v.ViewScale * 0.5f - static_cast<float>(px) / v.ViewScale + v.ViewOffsetX;
    v.ViewOffsetY = bottom / v.ViewScale * 0.5f - static_cast<float>(py) / v.ViewScale + v.ViewOffsetY;
    // No screen check on the extents here, but a pan far out must not run the offsets
    // beyond what the view can carry.
    if (!ViewFits(v)) {
        RefuseZoom(p);
        return;
    }
    RedrawView(p, "PA");
    EndPrompt(p);
}

void Cmd_ZL(Program& p)
{
    View& v = p.view;
    const View saved{v.SavedScale, v.SavedOffsetX, v.SavedOffsetY, 0.0f, 0.0f, 0.0f};
    if (v.SavedScale != 0.0f && !ViewFits(saved)) {
        RefuseView(p);
    } else if (v.SavedScale != 0.0f) {
        std::swap(v.ViewScale, v.SavedScale);
        std::swap(v.ViewOffsetX, v.SavedOffsetX);
        std::swap(v.ViewOffsetY, v.SavedOffsetY);
        RedrawView(p, "ZL");
    }
    EndPrompt(p);
}
