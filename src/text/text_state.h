// The state of text and dimensions: text settings, the font and log files, and dimension
// settings.
#pragma once

#include <fstream>
#include <string>

#include "platform/scratch_file.h"

struct TextSettings {
    float TextSize = 0.5f;        // internal units; shown and entered as TextSize / 0.125
    float TextAngle = 0.0f;
    float TextWidthFactor = 1.0f;
    float TextLineSpacing = 1.0f;
    int CharSerial = 0;
};

// The font file and the character log, open for the whole run, and the point the glyph
// step carries from one glyph to the next (font units of the cell it was drawn in).
struct TextFiles {
    std::fstream font;   // "text.fnt": 60-byte records, record n for character code n
    ScratchFile log;     // the character log: 36-byte records, one per character typed, private to the run
    int previousX = 0, previousY = 0;
};

struct DimensionSettings {
    int DecimalPlaces = 2;
    std::string Units;
    int DimTextOff = 0;
    int Placement = 0;
    float Away = 1.0f;
    float Toward = 1.0f;
    int Stretch = 0;
};
