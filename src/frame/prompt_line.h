// The prompt line and the bar: what every command shows and waits for at the prompt box,
// the command line, the menu bar and the colour swatches. Below the dispatcher and the
// menus that run commands; commands call these, never the dispatcher.
#pragma once

#include <string_view>

struct Program;

// The command line: PromptText at the prompt line (colour 0 erases it), cut at the prompt
// box's right edge.
void DrawPromptText(Program& p, int colour);
// "Enter Command" at the prompt line in colour 14.
void DrawEnterCommand(Program& p);
// Erases PromptText (colour 0) and, unless double-line mode is on, frees the pointer to 0..639.
void EndPrompt(Program& p);
// Clears the inside of the prompt box (the command line and the rows below it); leaves the
// full-screen viewport.
void ClearPromptBox(Program& p);

// The rows of the prompt box below the command line, as offsets from the command line.
enum class PromptRow {
    Question = 8,   // questions, snap prompts, messages that wait for a key
    Refusal = 16,   // a refused entry, under its question
    Offer = 20,     // what Enter would take ("Enter saves as (...)")
    Setting = 24,   // a setting's value while a new one is asked for ("Currrent width =")
    Progress = 33,  // work under way ("Checking size", "Loading, (...)")
    Memory = 40,    // a full store
};
// Whether the pointer is hidden while a message is drawn (it is when it may stand over it).
enum class PointerAround { Hide, Keep };
// The one way to show (colour 14 or 15) or erase (colour 0) a message at the prompt box:
// at x 10 of the row, in the current write mode.
void PromptMessage(Program& p, std::string_view text, int colour, PromptRow row = PromptRow::Question,
                   PointerAround pointer = PointerAround::Hide);

// A message of this system's own (a thing that did not happen, a remark on a file) that does
// not wait for a key: it is drawn once the running command has ended and stays until the next
// command's first key or the next clearing of the prompt box. The caller beeps if it should.
void SayNotice(Program& p, std::string message, PromptRow row = PromptRow::Question);
// Draws the notice said since the last call, if any (the dispatcher after a command's end;
// start-up after opening a drawing).
void ShowPendingNotice(Program& p);
// Erases a notice on the screen (the dispatcher, at a command's first key).
void EraseNotice(Program& p);

// The bar and its text in the given colour (0 normally, 14 while active), with the swatches.
// Leaves replace mode and the full-screen viewport.
void DrawMenuBar(Program& p, int textColour);
// The fifteen colour swatches, boxes (495 + 9i, 1)-(504 + 9i, 13) in the current viewport.
void DrawPalette(Program& p);

// One reading of the pointer.
struct PointerReading {
    int x = 0, y = 0, buttons = 0;
};
// What ends a wait for the release of a press.
enum class Release {
    Change,  // the buttons differ from the press (one of a chord let go counts)
    AllUp,   // no button is down any more
};
// Reads the pointer until the press of `pressed` is over; no read when pressed is 0 or the
// driver holds no button (a click the program made). Returns the last reading (where the
// pointer was when the buttons changed).
PointerReading WaitForRelease(Program& p, int pressed, Release until = Release::Change);
