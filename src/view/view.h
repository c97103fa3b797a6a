// The view: drawing-to-screen mapping, extents, zoom and pan, redraw and the status texts.
#pragma once

struct Program;

struct View {
    float ViewScale = 1.0f;
    float ViewOffsetX = 0.0f;
    float ViewOffsetY = 0.0f;
    float SavedScale = 0.0f;     // 0: no view saved yet
    float SavedOffsetX = 0.0f;
    float SavedOffsetY = 0.0f;
};

// screen = (world + offset) x scale, both axes; no rounding.
inline float ToScreenX(const View& v, float x) { return (x + v.ViewOffsetX) * v.ViewScale; }
inline float ToScreenY(const View& v, float y) { return (y + v.ViewOffsetY) * v.ViewScale; }
// world = screen / scale - offset.
inline float ToDrawingX(const View& v, float sx) { return sx / v.ViewScale - v.ViewOffsetX; }
inline float ToDrawingY(const View& v, float sy) { return sy / v.ViewScale - v.ViewOffsetY; }
