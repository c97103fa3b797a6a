// The command table: every two-letter code, how the dispatcher opens and ends it, its body.
#pragma once

#include <span>
#include <string_view>

struct Program;

// Whether a running line chain ends before the command takes points of its own.
enum class Chain {
    Keeps,     // the chain goes on (snaps, view commands, settings)
    Ends,      // the dispatcher calls EndRubberBand before the body
    BodyEnds,  // the body calls EndRubberBand itself
};
// How a command ends.
enum class End {
    Finish,  // the dispatcher runs FinishCommand after the body
    Return,  // the body erased its prompt itself (EndPrompt, or FinishCommand on its failures)
};
// What must exist for the row to run; otherwise the code is ignored like one outside the table.
enum class Needs { Nothing, Lines, Circles };

struct CommandRow {
    const char* code;
    const char* label;  // the menu row's text ("" when no menu shows the code)
    const char* name;   // appended to the command line while the command runs ("" none)
    Chain chain;
    End end;
    void (*body)(Program&);  // null while the body is not linked in
    Needs needs;
};

// All rows in comparison order.
std::span<const CommandRow> CommandTable();
// Whether the row can run now: its body is linked in and what it needs exists.
bool RowRuns(const Program& p, const CommandRow& row);
// The first row of the table with this code that can run; null when none.
const CommandRow* FindCommand(const Program& p, std::string_view code);
// Runs one row: the name on the command line, EndRubberBand(x, y) when the row ends the
// chain, the body, and FinishCommand(x, y) for rows that end with a finish.
void RunCommandRow(Program& p, const CommandRow& row, int x, int y);
