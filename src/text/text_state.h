// The state of text and dimensions: text settings and dimension settings.
#pragma once

#include <string>

struct TextSettings {
    float TextSize = 0.5f;        // internal units; shown and entered as TextSize / 0.125
    float TextAngle = 0.0f;
    float TextWidthFactor = 1.0f;
    float TextLineSpacing = 1.0f;
    int CharSerial = 0;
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
