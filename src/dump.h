// The state dump of a headless run: one JSON object of the stores and settings.
#pragma once

#include <string>

struct Program;

// The dump of the program's present state; each store under its own name even while the
// text strokes are swapped into the line arrays.
std::string DumpJson(const Program& p);
// Writes DumpJson to path; false with a message in error when it cannot.
bool WriteDump(const Program& p, const std::string& path, std::string& error);
