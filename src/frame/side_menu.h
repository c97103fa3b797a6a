// The side menu's rows: reading a menu file into them and drawing them. Below the dispatcher:
// the shell's tracker (frame/side_menu_track.cpp) runs the chosen row's code, and MF, MS
// and the return from the DOS shell load a menu.
#pragma once

#include <string>
#include <string_view>

#include "frame/outcome.h"

struct Program;

// Reads "menu" n ".cme" into the side-menu rows and draws them.
void LoadSideMenu(Program& p);

// One line of a side-menu file: label "/" code, then the highlight positions c and h, and
// when c = h the number m of the side menu an "ms" row switches to.
struct SideMenuLine {
    std::string label, code;
    int c = 0, h = 0, m = 0;
    std::string marks;         // " c h", plus "/ m" when c = h; empty when c is 0
};
// Splits one side-menu line; a line without "/" is all label, with no code.
SideMenuLine ParseSideMenuLine(std::string_view line);

// A row drawn highlighted (white bar) or plain (its label with its marked letters).
enum class SideHighlight { On, Off };
void HighlightSideRow(Program& p, int row, SideHighlight highlight);

// MF: shows or hides the side menu; the drawing area narrows to 560 or widens to 639.
Outcome Cmd_MF(Program& p);
// MS: switches to the side menu named by the chosen side-menu row (key "ms" only).
Outcome Cmd_MS(Program& p);
