// The view below the commands: the drawing-to-screen mapping, extents, the fit of the
// drawing, redraw and the status texts. The view commands are in view/view_commands.h.
#pragma once

#include <string>

#include "view/view_state.h"

struct Program;

// A box that grows to take in every point it is given; `any` is false until the first.
struct Bounds {
    bool any = false;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;

    void Widen(float x, float y);
};

// screen = (world + offset) x scale, both axes; no rounding.
inline float ToScreenX(const View& v, float x) { return (x + v.ViewOffsetX) * v.ViewScale; }
inline float ToScreenY(const View& v, float y) { return (y + v.ViewOffsetY) * v.ViewScale; }
// world = screen / scale - offset.
inline float ToDrawingX(const View& v, float sx) { return sx / v.ViewScale - v.ViewOffsetX; }
inline float ToDrawingY(const View& v, float sy) { return sy / v.ViewScale - v.ViewOffsetY; }

// Which records the extents take in: the visible ones (zoom all), or every record, hidden
// layers too (the screen check of a zoom window, zoom in and zoom out).
enum class Counted { Visible, All };
// Extents of the counted records; (32000, 0, 32000, 0) when nothing is counted.
void DrawingExtents(Program& p, Counted counted, float& xmin, float& xmax, float& ymin, float& ymax);
// Whether the counted extents land within 32000 pixels of the origin in the current view.
bool ExtentsFitScreen(Program& p, Counted counted);
// The same for extents already worked out (DrawingExtents' values).
bool BoxFitsScreen(const View& v, float xmin, float xmax, float ymin, float ymax);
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
// What a redraw repaints: the menu bar and the drawing area, or the whole screen with the
// prompt and status boxes and every status text (the regeneration).
enum class Repaint { DrawingArea, WholeScreen };
void RedrawView(Program& p, Repaint repaint);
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
// The window's title: the drawing's name, with an asterisk while it has unsaved changes. Set
// by the main loop after every press and command, and by a save (which may end the run).
void ShowWindowTitle(Program& p);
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
// The drawing units one pixel of the drawing area spans when zoom all fits a box w wide and
// h high, before its margin: the larger of w over the area's width and h over its height.
double FitUnitsPerPixel(const Program& p, double w, double h);
