// The state of the drawing file: its name and whether it changed since it was saved.
#pragma once

#include <string>

struct DrawingFile {
    std::string DrawingName;       // empty: UNTITLED
    bool DrawingChanged = false;
};
