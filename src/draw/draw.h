// Drawing commands: lines, double lines, rectangles, segmenting, circles, arcs, polygons,
// curves, fillet, chamfer, trim and extend.
#pragma once

struct Program;

struct DrawSettings {
    float CornerValue = 0.0f;  // fillet radius / chamfer distance
};

// Ends a running line chain (erasing the band unless bandShown is false); nothing in
// double-line mode.
void EndRubberBand(Program& p, int x, int y, bool bandShown);
// A left click the main loop hands to the line sequence (ClickCount already counted).
void LineSequenceClick(Program& p);
// Ends the line sequence after a middle click.
void EndLineSequence(Program& p);
// Removes the rubber band from the screen when it is shown (it runs from the band start to
// where the pointer was when it was drawn).
void EraseRubberBand(Program& p);

// The two-corner dialogue of rectangles, zoom windows and window operations: "Locate
// first corner", "Locate 2nd corner", a rubber rectangle. Screen corners; false on Esc.
bool LocateTwoCorners(Program& p, float& xa, float& ya, float& xb, float& yb);
