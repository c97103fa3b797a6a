// The main loop: tracks the pointer and the line chain's rubber band, opens the menus, blanks
// the idle screen and hands keys and the right button to the dispatcher.
#include <cmath>

#include "draw/draw.h"
#include "frame/commands.h"
#include "frame/frame.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

constexpr float IdleSeconds = 900.0f;
constexpr int MenuBarTouchY = 14;   // the top of the pointer's range
constexpr int BandColour = 7;

void RestoreXorMode(Program& p)
{
    SetTextStyle(p.sys, 1, 1, WriteXor);
}

// While Alt is held the full-screen crosshair follows the pointer.
void CrosshairWhileAlt(Program& p)
{
    if (!AltHeld(p.sys)) {
        return;
    }
    const HiddenPointer hidden(p.sys);
    FullCrosshair(p, p.loop.PointerX, p.loop.PointerY);
}

// Whether the row of the code picks up a chain that the command's redraw ended.
bool ResumesChain(const std::string& code, bool snapActive)
{
    const CommandRow* row = FindRow(code);
    if (row == nullptr) {
        return false;
    }
    return row->resume == Resume::Yes || (row->resume == Resume::UnlessSnap && !snapActive);
}

// The dispatcher keeps the last code until the next key, so the code alone does not say that
// a command ran for this key: it did when the key completed a new code or Space repeated one.
bool CommandRanForKey(const std::string& codeBefore, const std::string& codeAfter, const std::string& key)
{
    return codeAfter.size() == 2 && (codeAfter != codeBefore || key == " ");
}

// A left click on the start point's new screen position restarts the chain where it was.
void ResumeChain(Program& p, float startX, float startY)
{
    LoopState& lp = p.loop;
    lp.PendingX = ToScreenX(p.view, startX);
    lp.PendingY = ToScreenY(p.view, startY);
    lp.PointerX = ToPixel(lp.PendingX);
    lp.PointerY = ToPixel(lp.PendingY);
    lp.BandStartX = lp.PointerX;
    lp.BandStartY = lp.PointerY;
    p.prompt.CommandCode.clear();
    lp.Buttons = ButtonLeft;
}

// A typed key, or "np" for the right button. Extended keys keep their scan code as it is.
void RunKey(Program& p, bool fromRightButton)
{
    LoopState& lp = p.loop;
    bool chainActive = lp.ClickCount == 1;
    float startX = ToDrawingX(p.view, lp.SegmentX[1]);
    float startY = ToDrawingY(p.view, lp.SegmentY[1]);
    std::string codeBefore = p.prompt.CommandCode;
    std::string key = lp.KeyText[0] == '\0' ? lp.KeyText : UpperCase(lp.KeyText);
    Dispatch(p, key, lp.LastX, lp.LastY);
    lp.IdleSince = Timer(p.sys);
    const std::string& code = p.prompt.CommandCode;
    // A chain that is still running (the command redrew nothing) needs no restart.
    if (chainActive && lp.ClickCount == 0 && !fromRightButton && ResumesChain(code, lp.SnapActive) &&
        CommandRanForKey(codeBefore, code, key)) {
        ResumeChain(p, startX, startY);
    }
    RestoreXorMode(p);
    if (lp.ClickCount == 0 && lp.SnapActive) {
        lp.SnapActive = false;
        lp.ContinueFromEnd = true;
    }
    DrawEnterCommand(p);
    ShowWindowTitle(p);
}

// While Ctrl is held the axis follows the larger distance from the start; during a chain the
// pointer is held on it, so the band drawn is the constrained segment.
void ConstrainToAxis(Program& p)
{
    LoopState& lp = p.loop;
    if (!lp.OrthoHeld) {
        return;
    }
    bool vertical = std::abs(lp.PointerX - lp.SegmentX[1]) < std::abs(lp.PointerY - lp.SegmentY[1]);
    if (lp.ClickCount != 1) {
        return;
    }
    if (vertical) {
        lp.PointerX = ToPixel(lp.SegmentX[1]);
    } else {
        lp.PointerY = ToPixel(lp.SegmentY[1]);
    }
}

// The blank lasts until the pointer leaves the position read in this pass, not the one the
// Ctrl axis holds it on (the regeneration ends the chain anyway).
void BlankWhenIdle(Program& p, int readX, int readY)
{
    LoopState& lp = p.loop;
    const float now = Timer(p.sys);
    if (!(now > lp.IdleSince + IdleSeconds)) {
        WakeAfter(p.sys, lp.IdleSince + IdleSeconds - now);
        return;
    }
    lp.PointerX = readX;
    lp.PointerY = readY;
    IdleBlank(p);
    RestoreXorMode(p);
    lp.IdleSince = Timer(p.sys);
}

// The side menu is tracked row by row until the pointer leaves it or a key waits (a
// request to close the window among them).
void TrackSideMenu(Program& p)
{
    LoopState& lp = p.loop;
    lp.ClickCount = 0;
    HidePointer(p.sys);
    while (lp.PointerX > p.screen.DrawingRight && !KeyWaiting(p.sys)) {
        ReadPointer(p.sys, lp.PointerX, lp.PointerY, lp.Buttons);
        SideMenuTrack(p, lp.PointerY / 10);
        lp.IdleSince = Timer(p.sys);
        RestoreXorMode(p);
    }
    p.prompt.CommandCode.clear();
    ShowPointer(p.sys);
}

// A click a snap has just made (Buttons set) is taken before any menu, even when its point
// lies under the menu bar's edge or right of a narrowed drawing area.
void OpenTouchedMenu(Program& p)
{
    LoopState& lp = p.loop;
    if (lp.Buttons != 0) {
        return;
    }
    if (lp.PointerY == MenuBarTouchY && lp.PointerX <= p.screen.DrawingRight) {
        PullDownMenus(p, lp.LastX, lp.LastY);
        RestoreXorMode(p);
        lp.IdleSince = Timer(p.sys);
        DrawEnterCommand(p);
        ShowWindowTitle(p);
    } else if (lp.PointerX > p.screen.DrawingRight && p.menus.SideMenuShown && !lp.SnapActive) {
        TrackSideMenu(p);
        DrawEnterCommand(p);
        ShowWindowTitle(p);
    }
}

void DrawBand(Program& p)
{
    LoopState& lp = p.loop;
    lp.BandStartX = ToPixel(lp.SegmentX[1]);
    lp.BandStartY = ToPixel(lp.SegmentY[1]);
    const HiddenPointer hidden(p.sys);
    DrawLine(p.sys, lp.BandStartX, lp.BandStartY, lp.LastX, lp.LastY, BandColour, 0);
    lp.RubberBandShown = true;
}

// One pass of the polling phase; the band is redrawn only when the pointer (held on the
// Ctrl axis, or on a pending point) has moved.
void PollingPass(Program& p)
{
    LoopState& lp = p.loop;
    lp.OrthoHeld = CtrlHeld(p.sys);
    ReadPointer(p.sys, lp.PointerX, lp.PointerY, lp.Buttons);
    const int readX = lp.PointerX, readY = lp.PointerY;
    CrosshairWhileAlt(p);
    lp.KeyText = InKey(p.sys);
    bool rightButton = (lp.Buttons & ButtonRight) != 0;
    if (rightButton) {
        lp.ClickState = ClickButton::Right;
        lp.KeyText = "np";
    }
    if (!lp.KeyText.empty()) {
        RunKey(p, rightButton);
    }
    ConstrainToAxis(p);
    BlankWhenIdle(p, readX, readY);
    if (lp.PointerX == lp.LastX && lp.PointerY == lp.LastY) {
        return;
    }
    lp.IdleSince = Timer(p.sys);
    EraseRubberBand(p);
    if (!lp.OrthoHeld && (lp.PendingX != 0.0f || lp.PendingY != 0.0f)) {
        lp.PointerX = ToPixel(lp.PendingX);
        lp.PointerY = ToPixel(lp.PendingY);
    }
    lp.LastX = lp.PointerX;
    lp.LastY = lp.PointerY;
    OpenTouchedMenu(p);
    if (lp.ClickCount == 1) {
        DrawBand(p);
    }
}

// A middle click: the chain, the pending point and the snaps end, the prompt box is cleared.
void EndChainByMiddleClick(Program& p)
{
    EndLineSequence(p);
    EndChain(p);
    p.loop.KeyText.clear();
    p.prompt.CommandCode.clear();
    ClearClick(p);
    ClearPreparedPoint(p);
    {
        const HiddenPointer hidden(p.sys);
        ClearPromptBox(p);
    }
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    DrawEnterCommand(p);
}

void HandlePress(Program& p)
{
    LoopState& lp = p.loop;
    SetPointerRange(p.sys, AxisHorizontal, 0, p.screen.DrawingRight);
    if (lp.Buttons & ButtonLeft) {
        lp.ClickState = ClickButton::Left;
    }
    if (lp.Buttons & ButtonRight) {
        lp.ClickState = ClickButton::Right;
    }
    if (lp.Buttons & ButtonMiddle) {
        lp.ClickState = ClickButton::Middle;
    }
    WaitForRelease(p, lp.Buttons);
    if (lp.ClickState == ClickButton::Left && p.current.CurrentColour != 0) {
        lp.ClickCount += 1;
        if (lp.ClickCount == 1) {
            SetViewport(p.sys, 0, 0, p.screen.DrawingRight, ScreenBottom);
        }
        LineSequenceClick(p);
    } else if (lp.ClickState == ClickButton::Left) {
        // Colour 0 places nothing, but the click still uses up a snapped point: left pending,
        // it would hold the pointer on it at every pass.
        ClearPreparedPoint(p);
    } else if (lp.ClickState == ClickButton::Middle) {
        EndChainByMiddleClick(p);
    }
    // A right press nobody turned into a click must not make the next key look like one.
    if (lp.ClickState == ClickButton::Right) {
        lp.ClickState = ClickButton::None;
    }
}

}  // namespace

void MainLoop(Program& p)
{
    LoopState& lp = p.loop;
    // However start-up ended (a drawing opened and regenerated, a hand-back, a notice), the
    // loop's bands and crosshair are drawn in exclusive-or mode, and text in its style.
    const KitState& kit = p.sys.kit;
    if (kit.writeMode != WriteXor || kit.xmag != 1 || kit.ymag != 1) {
        RestoreXorMode(p);
    }
    lp.IdleSince = Timer(p.sys);
    for (;;) {
        ShowWindowTitle(p);
        lp.Buttons = 0;
        do {
            PollingPass(p);
        } while (lp.Buttons == 0);
        HandlePress(p);
    }
}
