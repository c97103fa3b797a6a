// Text: the vector font, text strokes, text commands, dimensions and measuring.
#pragma once

#include <string>

struct Program;

struct TextSettings {
    float TextSize = 0.5f;        // internal units; shown and entered as TextSize / 0.125
    float TextAngle = 0.0f;
    float TextWidthFactor = 1.0f;
    float TextLineSpacing = 1.0f;
    int CharSerial = 0;
};

// The values the text and dimension settings may take when the configuration file or a
// drawing file brings them in: a text size (internal units), width factor or line spacing
// of 0 or more that fits the drawing (FitsDrawing), whole decimal places 0..7.
bool TextSizeFits(double size);
bool TextFactorFits(double factor);
bool DecimalPlacesFit(double places);

struct DimensionSettings {
    int DecimalPlaces = 2;
    std::string Units;
    int DimTextOff = 0;
    int Placement = 0;
    float Away = 1.0f;
    float Toward = 1.0f;
    int Stretch = 0;
};
