// The help: the reference of the codes by menu and of the keys, shown on the screen with F1
// and written out by --help-commands. Part of the shell: the dispatcher shows it for F1,
// and the point and answer dialogues below it hand F1 to the shell (RunKeyInShell).
#pragma once

#include <string>
#include <vector>

struct Program;

// The reference, one line each of at most 80 characters: the codes of every menu with their
// labels and names, the codes in no menu, the mouse buttons, the keys and the typed points.
// Made from the command table and the menus, so every code of the table is in it.
std::vector<std::string> HelpReference();
// F1: the reference over the whole screen, a page at a time (Space, PgDn or Down the next,
// PgUp or Up the one before); Esc, any other key or a button press leaves, as does the next
// page after the last. The screen and the graphics state are then put back as they were, so
// whatever ran goes on.
void ShowHelp(Program& p);
