// The state of the drawing file: its name and whether it changed since it was saved.
#pragma once

#include <string>

struct DrawingFile {
    std::string DrawingName;       // empty: UNTITLED
    bool DrawingChanged = false;
    std::string LoadedFile;        // the name the drawing was loaded by, as the folder spells it
    int SkippedRecords = 0;        // records the last read left out: values the drawing cannot hold
    bool LinesLeftOut = false;     // the last plot import stopped at a full line store
};
