// The state of the drawing file: its name and whether it changed since it was saved.
#pragma once

#include <string>

struct DrawingFile {
    std::string DrawingName;       // empty: UNTITLED
    bool DrawingChanged = false;
    std::string LoadedFile;        // the name the drawing was loaded by, as the folder spells it
    int SkippedRecords = 0;        // records the last read left out: values the drawing cannot hold
    bool LinesLeftOut = false;     // the last plot import stopped at a full line store
    // Records the last read (or DI) found no room for in the stores.
    struct LeftOutRecords {
        int lines = 0, strokes = 0, circles = 0;
        bool Any() const { return lines + strokes + circles > 0; }
    } LeftOut;
    std::string IncompleteFile;    // the file the drawing was loaded from without all its records
    std::string RefusedFile;       // the file DL could not read (a drawing kept), until DL says so
    std::string RecoveredFrom;     // the recovery file the drawing was loaded from, removed once saved
};
