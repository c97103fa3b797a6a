// The shell: start-up, the main loop, the dispatcher with the common finish, the menus
// that run commands, and the frame's own commands. It sits above every command folder and
// is included only by the shell's files and the hosts; a body that needs the shell to run a
// key calls the hook it installed (p.shell.runKey). The services the bodies call have
// headers of their own: frame/prompt_line.h, frame/prompt_input.h, frame/locate_point.h,
// frame/interaction.h, frame/side_menu.h.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/frame_state.h"
#include "frame/interaction.h"
#include "frame/outcome.h"
#include "frame/prompt_input.h"
#include "frame/side_menu.h"

struct Program;

// Runs once: installs the shell's hooks, then stores, expanded memory, graphics mode,
// screen layout, pointer, configuration.
void StartUp(Program& p);
// Reads "config.fil" into the settings as start-up does: every line but the reserved ones,
// the working directory included; a missing file, a missing line or a refused value keeps the value.
void ReadConfiguration(Program& p);
// The main loop; returns only when the host ends the run (RunEnded is thrown through it).
void MainLoop(Program& p);

// Runs one key (one character, NUL + scan code, or a menu's code) through the command
// line: accumulates two-letter codes and runs the command to its end. x, y: where a
// pending rubber band ends.
void Dispatch(Program& p, const std::string& key, int x, int y);
// The common finish of a command, also run by Esc: erases the prompt and the band, clears
// the prompt box and resets the chain, the pending point and the snap flags.
void FinishCommand(Program& p, int x, int y);
// QU: offers to save the drawing, then ends the run (throws RunEnded) or goes back.
Outcome Cmd_QU(Program& p);

// Blanks the screen until the pointer moves or a key is pressed, then regenerates it.
void IdleBlank(Program& p);

// The menu bar when the pointer touches the top of the drawing area.
void PullDownMenus(Program& p, int x, int y);
// One pull-down menu as the help lists it: its title and the code and label of each row
// (labels without their trailing blanks; the Exit row left out).
struct MenuListing {
    std::string_view title;
    std::vector<std::pair<std::string_view, std::string_view>> rows;
};
// The menus of the bar from left to right.
std::vector<MenuListing> MenuListings();
// Highlights side-menu row `row` (limited to 2..38) while the pointer stays on it and runs
// its code when clicked (rows 2..34 with a label only).
void SideMenuTrack(Program& p, int row);
