// The view: drawing-to-screen mapping, extents, zoom and pan, redraw and the status texts.
#pragma once

#include <string>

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

// Extents of what the code counts (ZW, ZI, ZO: everything; otherwise visible records only).
void DrawingExtents(Program& p, const std::string& code, float& xmin, float& xmax, float& ymin, float& ymax);
// "RG" regenerates the whole screen; any other code redraws the drawing area.
void RedrawView(Program& p, const std::string& code);
// The status texts, each at x 284 in its row of the status area.
void DrawUsageStatus(Program& p);              // clears the field, draws UsageText in 14
void DrawAttributeStatus(Program& p, int colour);
void DrawThicknessStatus(Program& p, int colour);
void DrawDimTextStatus(Program& p, int colour);
void DrawTextSizeStatus(Program& p, int colour);
void DrawTextAngleStatus(Program& p, int colour);
void DrawDrawingNameStatus(Program& p, int colour);
// Zoom all; a drawing or plot load regenerates instead of redrawing.
enum class ZoomAllRedraw { Command, Regenerate };
void ZoomAll(Program& p, ZoomAllRedraw redraw);
