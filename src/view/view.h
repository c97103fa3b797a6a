// The view: drawing-to-screen mapping, extents, zoom and pan, redraw and the status texts.
#pragma once

#include <string>

struct Program;

// A box that grows to take in every point it is given; `any` is false until the first.
struct Bounds {
    bool any = false;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;

    void Widen(float x, float y);
};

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

// Extents of what the code counts (ZW, ZI, ZO: everything; otherwise visible records only);
// (32000, 0, 32000, 0) when nothing is counted.
void DrawingExtents(Program& p, const std::string& code, float& xmin, float& xmax, float& ymin, float& ymax);
// Whether the extents counted by code land within 32000 pixels of the origin in the current view.
bool ExtentsFitScreen(Program& p, const std::string& code);
// Whether a view may be taken: a finite scale between its limits and finite offsets with
// which the whole screen lies within reach of the origin (far beyond the largest stored
// value, so that the fit of anything the stores hold is a view that fits). Every view
// change is checked with it; a view that fits maps every storable value to a finite screen
// position and every screen position to a finite drawing point.
bool ViewFits(const View& v);
// Whether the drawing point dx, dy (drawing units, y upwards) away from the screen point
// (sx, sy) fits the drawing, computed in double.
bool OffsetPointFits(const View& v, double sx, double sy, double dx, double dy);
// Copies the current view into the saved view (for ZL and for undoing a failed zoom).
void SaveView(Program& p);
// Puts the saved view back as the current one.
void RestoreSavedView(Program& p);
// A zoom left the 16-bit range or made a view that does not fit: back to the saved view,
// beep, "Zoom factor to large" for a second, then the finish step.
void RefuseZoom(Program& p);
// Asks for a new centre of the screen with the pointer; false on Esc. Screen pixels.
bool LocateCentre(Program& p, int& px, int& py);
// "RG" regenerates the whole screen; any other code redraws the drawing area.
void RedrawView(Program& p, const std::string& code);
// All seven status texts in the regeneration's order (usage, attributes, "TH,", dimension
// text, text size, text angle, drawing name); the caller has hidden the pointer.
void DrawStatusTexts(Program& p);
// The status texts one by one, each at x 284 in its row of the status area.
void DrawUsageStatus(Program& p);              // clears the field, draws UsageText in 14
void DrawAttributeStatus(Program& p, int colour);
void DrawThicknessStatus(Program& p, int colour);
void DrawDimTextStatus(Program& p, int colour);
void DrawTextSizeStatus(Program& p, int colour);
void DrawTextAngleStatus(Program& p, int colour);
void DrawDrawingNameStatus(Program& p, int colour);
// Only the two double-line offsets of the "TH," row, at x 308 (DD and the finish step use it).
void DrawThicknessNumbers(Program& p, int colour);
// The texts of the status rows, as drawn by the functions above.
std::string AttributeStatusText(const Program& p);
std::string ThicknessStatusText(const Program& p);
std::string DimTextStatusText(const Program& p);
std::string TextSizeStatusText(const Program& p);
std::string TextAngleStatusText(const Program& p);
std::string DrawingNameStatusText(const Program& p);
// Zoom all; a drawing or plot load regenerates instead of redrawing. Does nothing on an
// empty drawing; leaves the prompt line to its caller.
enum class ZoomAllRedraw { Command, Regenerate };
void ZoomAll(Program& p, ZoomAllRedraw redraw);

// The view commands, run by the dispatcher after its prologue. Each erases its own prompt
// on success and runs the finish step itself after Esc or a failed zoom.
void Cmd_RD(Program& p);  // redraw
void Cmd_RG(Program& p);  // regenerate
void Cmd_ZA(Program& p);  // zoom all
void Cmd_ZW(Program& p);  // zoom window
void Cmd_ZI(Program& p);  // zoom in about a picked centre
void Cmd_ZO(Program& p);  // zoom out about a picked centre
void Cmd_PA(Program& p);  // pan to a picked centre
void Cmd_ZL(Program& p);  // exchange the view with the saved one
