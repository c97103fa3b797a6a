// Files: the drawing file, the file picker, plot import, scripts and external programs.
#pragma once

#include <string>

struct Program;

struct DrawingFile {
    std::string DrawingName;       // empty: UNTITLED
    bool DrawingChanged = false;
};
