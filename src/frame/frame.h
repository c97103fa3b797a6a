// The program frame: start-up, the main loop, the dispatcher, the menus and the prompt line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/frame_state.h"
#include "frame/outcome.h"

struct Program;

// The named resets of the loop's interaction state; every reset site uses the ones it needs.
// No snapped point waits for the next click (PendingX, PendingY).
void ClearPendingPoint(Program& p);
// Neither SnapActive (a typed or snapped end waits) nor ContinueFromEnd (the next segment
// starts at the last end).
void ClearSnapFlags(Program& p);
// A prepared point used up or dropped: ClearPendingPoint and ClearSnapFlags.
void ClearPreparedPoint(Program& p);
// No click waits to be taken: no button and no click state.
void ClearClick(Program& p);
// No line chain runs: no start point, no band (the caller has erased it from the screen).
void EndChain(Program& p);

// Runs once: stores, expanded memory, graphics mode, screen layout, pointer, configuration.
void StartUp(Program& p);
// The 64-byte pointer shape of a shape file: all-ones screen mask, then the cursor mask
// words of its 16 lines ("1" a set bit, the last character bit 0), low byte first. A
// missing or short file gives a plain crosshair.
std::array<std::uint8_t, 64> LoadPointerShape(Program& p, const std::string& name);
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

// What a typed answer is read as: a point (it ends the current segment, with a click), a
// value (the text alone), or a length (the x part of a point, no click).
enum class AnswerKind { Point, Value, Length };
// An arrow-key move: the typed number moves along the arrow (y counts upwards).
enum class Arrow { None, Up, Left, Right, Down };
// One question on the prompt line, answered by typing.
struct PromptAnswer {
    std::string firstKey;      // the key that opened the input
    std::string typed;         // the answer
    std::string question;      // shown on line 2
    AnswerKind kind = AnswerKind::Point;
    Arrow arrow = Arrow::None; // an arrow-key move: firstKey is the arrow's extended key
    bool keepPointer = false;  // a point entry leaves the mouse pointer where it is
    float dx = 0, dy = 0;      // the point or length entered, drawing units, y upwards
    bool cancelled = false;    // Esc
};
// Reads one answer with the editing rules of the prompt line; a point entry sets the
// segment's end point, SnapActive and a simulated left click. The shown question with the
// answer stops at the prompt box's width (a key past it beeps), and a typed point whose
// numbers or end point do not fit the drawing beeps and is asked again. On Esc the answer is
// cancelled and empty, CommandCode and SnapActive are cleared; the caller clears its own flags.
void PromptInput(Program& p, PromptAnswer& answer);
// One typed value (the number at the start of the answer) that the drawing can hold
// (FitsDrawing); another beeps and is asked again. False on Esc, value then unchanged.
bool AskKeptValue(Program& p, const char* question, float& value);

// A typed relative point in drawing units, y upwards. fits is false when a number typed for
// it, or the offset it gives, breaks the rule of FitsDrawing (the point is then refused).
struct TypedPoint {
    float dx = 0, dy = 0;
    bool fits = true;
};
enum class PointParts { Both, XOnly };
// Reads a typed point text: "3,4", feet and inches "2'6,0", slope "10,3/4", angle "10,45D".
// viewScale drops slope and angle offsets that would land beyond 32000 pixels.
TypedPoint ParsePointText(std::string_view text, float viewScale, PointParts parts);

// The full-screen crosshair while Alt is held.
void FullCrosshair(Program& p, int x, int y);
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
// Reads "menu" n ".cme" into the side-menu rows and draws them.
void LoadSideMenu(Program& p);
// Highlights side-menu row `row` (limited to 2..38) while the pointer stays on it and runs
// its code when clicked (rows 2..34 with a label only).
void SideMenuTrack(Program& p, int row);

// One line of a side-menu file: label "/" code, then the highlight positions c and h, and
// when c = h the number m of the side menu an "ms" row switches to.
struct SideMenuLine {
    std::string label, code;
    int c = 0, h = 0, m = 0;
    std::string marks;         // " c h", plus "/ m" when c = h; empty when c is 0
};
// Splits one side-menu line; a line without "/" is all label, with no code.
SideMenuLine ParseSideMenuLine(std::string_view line);
// MF: shows or hides the side menu; the drawing area narrows to 560 or widens to 639.
Outcome Cmd_MF(Program& p);
// MS: switches to the side menu named by the chosen side-menu row (key "ms" only).
Outcome Cmd_MS(Program& p);
