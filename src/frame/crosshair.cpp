// The full-screen crosshair shown while Alt is held, drawn in exclusive-or so it leaves the
// screen as it was.
#include "frame/interaction.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"

namespace {

constexpr int CrosshairColour = 7;

void DrawCrosshairLines(Program& p, int x, int y)
{
    DrawLine(p.sys, 0, y, p.screen.DrawingRight, y, CrosshairColour, 0);
    DrawLine(p.sys, x, 14, x, 400, CrosshairColour, 0);
}

}  // namespace

void FullCrosshair(Program& p, int x, int y)
{
    Platform& sys = p.sys;
    SetTextStyle(sys, 1, 1, WriteXor);
    DrawCrosshairLines(p, x, y);
    while (AltHeld(sys)) {
        int newX = x, newY = y, buttons = 0;
        ReadPointer(sys, newX, newY, buttons);
        if (newX != x || newY != y) {
            DrawCrosshairLines(p, x, y);
            DrawCrosshairLines(p, newX, newY);
            x = newX;
            y = newY;
        }
    }
    DrawCrosshairLines(p, x, y);
}
