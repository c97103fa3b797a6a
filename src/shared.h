// Constants and small helpers that more than one area uses: angles, the refusal beep, the
// sixteen colours by name and the screen's edges. Below every command folder.
#pragma once

#include "platform/framebuffer.h"
#include "platform/speaker.h"

// Degrees to radians, as every angle that is typed or stored is turned.
inline constexpr double DegreesToRadians = 0.017453292519944444;

// The beep of a refused entry or action: 2000 Hz for one tick or two.
inline constexpr int RefusalHz = 2000;
enum class BeepLength { Short = 1, Long = 2 };
inline void RefusalBeep(Platform& sys, BeepLength length = BeepLength::Short)
{
    Tone(sys, RefusalHz, static_cast<int>(length));
}

// The sixteen colours of the palette by name; colour 0 erases what was drawn in a colour.
namespace Colour {
inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7;
inline constexpr int DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12;
inline constexpr int LightMagenta = 13, Yellow = 14, White = 15;
}  // namespace Colour

// The screen's last column and last row, pixels.
inline constexpr int ScreenRight = ScreenWidth - 1;
inline constexpr int ScreenBottom = ScreenHeight - 1;
