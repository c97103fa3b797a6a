// Zooming about a picked centre (ZI, ZO), panning (PA) and going back to the last view (ZL).
#include <utility>

#include "frame/interaction.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {

constexpr float ZoomStep = 0.7f;
const char* const ZoomTooLarge = "Zoom factor to large";
const char* const LocateNewCentre = "Locate new center of screen";

enum class Zoom { In, Out };

// ZI and ZO: a new scale, then the picked point of the old view becomes the centre.
Outcome ZoomAbout(Program& p, Zoom zoom)
{
    View& v = p.view;
    SaveView(p);
    float oldScale = v.ViewScale;
    float oldOffsetX = v.ViewOffsetX, oldOffsetY = v.ViewOffsetY;
    v.ViewScale = zoom == Zoom::In ? v.ViewScale / ZoomStep : v.ViewScale * ZoomStep;
    int px = 0, py = 0;
    if (!LocateCentre(p, px, py)) {
        RestoreSavedView(p);
        return Outcome::Cancelled;
    }
    float right = static_cast<float>(p.screen.DrawingRight);
    float bottom = static_cast<float>(p.screen.StatusTop);
    v.ViewOffsetX = right / v.ViewScale * 0.5f - static_cast<float>(px) / oldScale + oldOffsetX;
    v.ViewOffsetY = bottom / v.ViewScale * 0.5f - static_cast<float>(py) / oldScale + oldOffsetY;
    if (!ViewFits(v) || !ExtentsFitScreen(p, Counted::All)) {
        return RefuseZoom(p);
    }
    RedrawView(p, Repaint::DrawingArea);
    return Outcome::Done;
}

// The beep and the message of a refused view, the view left as it is.
void RefuseView(Program& p)
{
    RefusalBeep(p.sys);
    PromptMessage(p, ZoomTooLarge, Colour::Yellow);
    Pause(p.sys, 1.0);
    PromptMessage(p, ZoomTooLarge, Colour::Black);
}

}  // namespace

bool LocateCentre(Program& p, int& px, int& py)
{
    Platform& sys = p.sys;
    SetPointerRange(sys, AxisHorizontal, 0, p.screen.DrawingRight);
    PromptMessage(p, LocateNewCentre, Colour::Yellow);
    int x = 0, y = 0, buttons = 0;
    do {
        ReadPointer(sys, x, y, buttons);
        if (AltHeld(sys)) {
            HidePointer(sys);
            FullCrosshair(p, x, y);
            ShowPointer(sys);
        }
        if (InKey(sys) == std::string(1, KeyEsc)) {
            PromptMessage(p, LocateNewCentre, Colour::Black);
            return false;
        }
    } while (buttons == 0);
    const PointerReading released = WaitForRelease(p, buttons, Release::AllUp);
    PromptMessage(p, LocateNewCentre, Colour::Black);
    px = released.x;
    py = released.y;
    return true;
}

Outcome RefuseZoom(Program& p)
{
    RestoreSavedView(p);
    RefuseView(p);
    return Outcome::Cancelled;
}

Outcome Cmd_ZI(Program& p)
{
    return ZoomAbout(p, Zoom::In);
}

Outcome Cmd_ZO(Program& p)
{
    return ZoomAbout(p, Zoom::Out);
}

Outcome Cmd_PA(Program& p)
{
    View& v = p.view;
    SaveView(p);
    int px = 0, py = 0;
    if (!LocateCentre(p, px, py)) {
        return Outcome::Cancelled;
    }
    float right = static_cast<float>(p.screen.DrawingRight);
    float bottom = static_cast<float>(p.screen.StatusTop);
    v.ViewOffsetX = right / v.ViewScale * 0.5f - static_cast<float>(px) / v.ViewScale + v.ViewOffsetX;
    v.ViewOffsetY = bottom / v.ViewScale * 0.5f - static_cast<float>(py) / v.ViewScale + v.ViewOffsetY;
    // No screen check on the extents here, but a pan far out must not run the offsets
    // beyond what the view can carry.
    if (!ViewFits(v)) {
        return RefuseZoom(p);
    }
    RedrawView(p, Repaint::DrawingArea);
    return Outcome::Done;
}

Outcome Cmd_ZL(Program& p)
{
    View& v = p.view;
    const View saved{v.SavedScale, v.SavedOffsetX, v.SavedOffsetY, 0.0f, 0.0f, 0.0f};
    if (v.SavedScale != 0.0f && !ViewFits(saved)) {
        RefuseView(p);
    } else if (v.SavedScale != 0.0f) {
        std::swap(v.ViewScale, v.SavedScale);
        std::swap(v.ViewOffsetX, v.SavedOffsetX);
        std::swap(v.ViewOffsetY, v.SavedOffsetY);
        RedrawView(p, Repaint::DrawingArea);
    }
    return Outcome::Done;
}
