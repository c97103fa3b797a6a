// The main loop.
#include "frame/frame.h"
#include "program.h"

void MainLoop(Program& p)
{
    // FIXME: placeholder until the line chain lands; reads input until the host ends the run.
    for (;;) {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(p.sys, x, y, buttons);
        InKey(p.sys);
    }
}
