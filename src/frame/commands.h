// The command table, the shell's registry: every two-letter code, how the dispatcher opens
// and ends it, its body and its file dialogue. Only the shell looks rows up; a body that
// needs its row's file dialogue is handed the same Files value the row names.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/file_use.h"
#include "frame/outcome.h"

struct Program;

// Whether a running line chain ends before the command takes points of its own.
enum class Chain {
    Keeps,     // the chain goes on (snaps, view commands, settings)
    Ends,      // the dispatcher calls EndRubberBand before the body
    BodyEnds,  // the body calls EndRubberBand itself
};
// How the dispatcher ends the command after its body returns.
enum class End {
    Finish,      // the common finish (FinishCommand) whatever the outcome
    Prompt,      // Done: the prompt is erased (EndPrompt); Cancelled: the common finish
    PromptOnly,  // the prompt is erased whatever the outcome; the chain goes on
};
// What must exist for the row to run; otherwise the code is ignored like one outside the table.
enum class Needs { Nothing, Lines, Circles };
// Whether a line chain that the command's redraw ended is picked up again afterwards.
enum class Resume {
    No,
    Yes,
    UnlessSnap,  // unless a snap was active when the command ended
};
using CommandBody = Outcome (*)(Program& p);
// The body of a row whose command is not built yet: the row is ignored like a code outside
// the table. A built command names its body `Outcome Cmd_XX(Program& p)` directly.
constexpr CommandBody NotBuilt = nullptr;

struct CommandRow {
    const char* code;
    const char* label;  // the menu row's text ("" when no menu shows the code)
    const char* name;   // appended to the command line while the command runs ("" none)
    Chain chain;
    End end;
    CommandBody body;   // NotBuilt while the command is still to come
    Needs needs;
    Resume resume;
    Files files;
};

// All rows in comparison order.
std::span<const CommandRow> CommandTable();
// The row of the code whether or not it can run now; null outside the table.
const CommandRow* FindRow(std::string_view code);
// Whether the row can run now: its body is built and what it needs exists.
bool RowRuns(const Program& p, const CommandRow& row);
// The first row of the table with this code that can run; null when none.
const CommandRow* FindCommand(const Program& p, std::string_view code);
// Runs one row: the name on the command line, EndRubberBand(x, y) when the row ends the
// chain, the body, and the row's end for the body's outcome (FinishCommand(x, y) or EndPrompt).
void RunCommandRow(Program& p, const CommandRow& row, int x, int y);
// The row's end for the body's outcome: FinishCommand(x, y), or EndPrompt.
void EndCommand(Program& p, const CommandRow& row, Outcome outcome, int x, int y);
