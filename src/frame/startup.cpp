// Start-up: expanded memory, the title screen, the empty screen layout with its status
// texts, the pointer and the configuration file.
#include <fstream>

#include "calc/calc.h"
#include "files/files.h"
#include "frame/frame.h"
#include "frame/prompt_line.h"
#include "frame/settings.h"
#include "numbers.h"
#include "platform/clock.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/history.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

void TitleScreen(Program& p)
{
    Platform& sys = p.sys;
    SetTextStyle(sys, 4, 4, 0);
    ClearArea(sys, 0, 7);
    DrawText(sys, "PLANDOR v" PLANDOR_VERSION_SHORT, 130, 100, 0, 1);  // the build's version
    SetTextStyle(sys, 1, 1, 0);
    DrawBox(sys, 0, 0, ScreenRight, ScreenBottom, 1, 0);
    DrawBox(sys, 5, 5, 634, 474, 1, 0);
    DrawBox(sys, 125, 135, 516, 140, 1, 0);
    DrawText(sys, "Two-dimensional drafting for the", 130, 150, 0, 1);
    DrawText(sys, "640 x 480 colour screen and a mouse", 130, 168, 0, 1);
    DrawText(sys, p.text.ExpandedText ? "EMS enabled" : "EMS not present", 130, 186, 0, 4);
    DrawText(sys, "press any key to continue", 210, 400, 0, 1);
    Pause(sys, 5);  // a key that ends it is used up; one typed after the 5 seconds is not
}

void ScreenLayout(Program& p)
{
    Platform& sys = p.sys;
    Screen& s = p.screen;
    ClearArea(sys, 0, 0);
    SetTextStyle(sys, 1, 1, 0);
    DrawBox(sys, 0, 400, 280, ScreenBottom, 2, 0);
    DrawBox(sys, 280, 400, s.DrawingRight, ScreenBottom, 2, 0);
    DrawBox(sys, 0, 14, s.DrawingRight, 400, 15, 0);
    s.PromptY = 410;
    s.StatusTop = 399;
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
}

// The driver must answer; without one the program cannot be used and ends.
void StartPointer(Program& p)
{
    Platform& sys = p.sys;
    if (!ResetPointer(sys)) {
        DrawText(sys, "System halted, could not find mouse driver ", 10, 100, 0, 14);
        DrawText(sys, "Load your mouse driver then try again (Press any key)", 10, 116, 0, 14);
        WaitKey(sys);
        SetVideoMode(sys, 3);
        throw RunEnded{1};
    }
    SetPointerRange(sys, AxisVertical, 14, 400);
    SetPointerSpeedThreshold(sys, 100);
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    SetPointerSpeedThreshold(sys, 100);
    DrawText(sys, "Enter Command ", 10, p.screen.PromptY, 0, 14);
}

// Graphics mode, the title screen unless a drawing is being handed back, the empty layout
// and the pointer. Without a colour VGA the program ends on the text screen.
void StartupScreen(Program& p)
{
    Platform& sys = p.sys;
    if (DetectAdapter(sys) != AdapterColourVga) {
        throw RunEnded{1, 0, "Program requires Color VGA 640X480, will not run with this adaptor."};
    }
    SetVideoMode(sys, 18);
    p.screen.DrawingRight = p.menus.SideMenuShown ? 560 : ScreenRight;
    // A drawing handed back or named on the command line is what the user came for: no title.
    if (!FileExists(sys, "chaiback") && p.config.OpenAtStart.empty()) {
        TitleScreen(p);
    }
    ScreenLayout(p);
    StartPointer(p);
}

}  // namespace

namespace {

}  // namespace

void ReadConfiguration(Program& p)
{
    ApplyConfigLines(p, ReadConfigLines(p), ConfigRead::StartUp);
}

void StartUp(Program& p)
{
    Platform& sys = p.sys;
    p.shell.runKey = Dispatch;
    OpenTextFiles(p);
    // No input read yet: the title's wait is the first, so the time a user (or a script's
    // first wait) lets pass before a key counts against the title's 5 seconds.
    p.loop.IdleSince = TimerValue(sys);
    DetectExpandedMemory(p);
    StartupScreen(p);
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "cross.mse"));
    ShowPointer(sys);
    DrawMenuBar(p, 0);
    DrawThicknessStatus(p, 14);
    DrawDimTextStatus(p, 14);
    DrawUsageStatus(p);
    DrawDrawingNameStatus(p, 14);
    DrawKeypad(p);
    SetTextStyle(sys, 1, 1, 2);
    ShowPointer(sys);
    ReadConfiguration(p);
    DrawTextAngleStatus(p, 14);
    DrawTextSizeStatus(p, 14);
    DrawAttributeStatus(p, p.current.CurrentColour);
    if (FileExists(sys, "chaiback")) {
        ReloadHandedBack(p);
    }
    OpenDrawingAtStart(p);
    NoteRecoveryFiles(p);
    StartHistory(p);
    p.loop.IdleSince = Timer(sys);
}
