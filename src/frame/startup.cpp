// Start-up: the graphics screen, its empty layout and the pointer.
#include "frame/frame.h"
#include "program.h"

void StartUp(Program& p)
{
    Platform& sys = p.sys;
    DetectExpandedMemory(p);
    SetVideoMode(sys, 18);
    ClearArea(sys, 0, 0);
    SetTextStyle(sys, 1, 1, 0);
    DrawBox(sys, 0, 400, 280, 479, 2, 0);
    DrawBox(sys, 280, 400, p.screen.DrawingRight, 479, 2, 0);
    DrawBox(sys, 0, 14, p.screen.DrawingRight, 400, 15, 0);
    SetViewport(sys, 0, 0, 639, 479);
    ResetPointer(sys);
    SetPointerRange(sys, AxisVertical, 14, 400);
    SetPointerSpeedThreshold(sys, 100);
    SetPointerRange(sys, AxisHorizontal, 0, 639);
    SetPointerSpeedThreshold(sys, 100);
    DrawText(sys, "Enter Command ", 10, p.screen.PromptY, 0, 14);
    DrawMenuBar(p, 0);
    SetTextStyle(sys, 1, 1, 2);
    ShowPointer(sys);
}
