// The program frame: start-up, the main loop, the dispatcher, the menus and the prompt line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kit.h"

struct Program;

// Fixed screen layout; DrawingRight narrows to 560 while the side menu is shown.
struct Screen {
    int DrawingRight = 639;
    int PromptY = 410;
    int StatusTop = 399;
};

// What start-up read from the configuration file beyond the settings it sets.
struct ConfigState {
    std::string WorkingDirectory;   // line 15: where a handed-back drawing is read from
};

// The main loop and its line chain.
struct LoopState {
    int PointerX = 0, PointerY = 0;
    int Buttons = 0;
    int ClickState = 0;        // 0 none, 1 left, 3 right, 2 middle
    int ClickCount = 0;        // 0 no chain, 1 start point placed, 2 while a segment is stored
    bool RubberBandShown = false;
    int BandStartX = 0, BandStartY = 0;
    int LastX = 0, LastY = 0;
    float SegmentX[3] = {0, 0, 0};  // [1] start, [2] end, screen coordinates
    float SegmentY[3] = {0, 0, 0};
    float PendingX = 0, PendingY = 0;  // a snapped point, screen; 0, 0 none
    bool SnapActive = false;
    bool ContinueFromEnd = false;
    bool OrthoHeld = false;
    int OrthoAxis = -1;        // -1 horizontal, 0 vertical
    bool DoubleLineMode = false;
    float DoubleLineLeft = 0.0f, DoubleLineRight = 3.5f;
    int DoubleSegments = 0;
    bool ArrowRequest = false;
    float IdleSince = 0.0f;
    std::string KeyText;
};

// The command line.
struct PromptState {
    std::string PromptText = "Enter Command ";
    std::string CommandCode;
    std::string LastCommand;
    std::string key;           // the key of the running Dispatch call, as given (a menu's "ms")
    int callX = 0, callY = 0;  // its pointer position: bodies that finish themselves pass it on
    int flag = 0;              // cleared by the dispatcher when a command is cancelled
};

// The menu bar, the side menu and the block buffer under pull-down menus.
struct MenuState {
    bool SideMenuShown = false;
    int SideMenuNumber = 1;
    struct SideRow {
        std::string label, code, marks;
    };
    std::array<SideRow, 41> rows;  // rows 1..40
    int row = 0;                   // the side-menu row last tracked; MS reads its menu number
    BlockBuffer buffer;
};

// Runs once: stores, expanded memory, graphics mode, screen layout, pointer, configuration.
void StartUp(Program& p);
// The 64-byte pointer shape of a shape file: all-ones screen mask, then the cursor mask
// words of its 16 lines ("1" a set bit, the last character bit 0), low byte first. A
// missing file gives a plain crosshair.
std::array<std::uint8_t, 64> LoadPointerShape(Program& p, const std::string& name);
// Reads lines 1..count of "config.fil" into the settings; a missing file or line keeps the value.
void ReadConfiguration(Program& p, int count);
// The main loop; returns only when the host ends the run (RunEnded is thrown through it).
void MainLoop(Program& p);

// Runs one key (one character, NUL + scan code, or a menu's code) through the command
// line: accumulates two-letter codes and runs the command to its end. x, y: where a
// pending rubber band ends.
void Dispatch(Program& p, const std::string& key, int x, int y);
// Erases PromptText (colour 0) and, unless double-line mode is on, frees the pointer to 0..639.
void EndPrompt(Program& p);
// The common finish of a command, also run by Esc: erases the prompt and the band, clears
// the prompt box and resets the chain, the pending point and the snap flags.
void FinishCommand(Program& p, int x, int y);
// Draws PromptText at the prompt line (colour 0 erases it), cut at the prompt box's right edge.
void DrawPromptText(Program& p, int colour);
// Draws "Enter Command" at the prompt line in colour 14.
void DrawEnterCommand(Program& p);
// QU: offers to save the drawing, then ends the run (throws RunEnded) or goes back.
void Cmd_QU(Program& p);

// One question on the prompt line, answered by typing.
struct PromptAnswer {
    std::string firstKey;      // the key that opened the input
    std::string typed;         // the answer
    std::string question;      // shown on line 2; "arrowkey..." for an arrow-key move
    bool valueOnly = false;    // return the text after Enter without reading a point
    bool keepPointer = false;  // a point entry leaves the mouse pointer where it is
    float dx = 0, dy = 0;      // the point entered, drawing units, y upwards
    bool cancelled = false;    // Esc
};
// Reads one answer with the editing rules of the prompt line; a point entry sets the
// segment's end point, SnapActive and a simulated left click. The shown question with the
// answer stops at the prompt box's width (a key past it beeps), and a typed point whose
// numbers or end point do not fit the drawing beeps and is asked again. On Esc the answer is
// cancelled and empty, CommandCode and SnapActive are cleared; the caller clears its own flags.
void PromptInput(Program& p, PromptAnswer& answer);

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
// The bar and its text in the given colour (0 normally, 14 while active), with the swatches.
// Leaves replace mode and the full-screen viewport.
void DrawMenuBar(Program& p, int textColour);
// The fifteen colour swatches, boxes (495 + 9i, 1)-(504 + 9i, 13) in the current viewport.
void DrawPalette(Program& p);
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
void Cmd_MF(Program& p);
// MS: switches to the side menu named by the chosen side-menu row (key "ms" only).
void Cmd_MS(Program& p);
