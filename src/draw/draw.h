// Drawing commands: lines, double lines, rectangles, segmenting, circles, arcs, polygons,
// curves, fillet, chamfer, trim and extend.
#pragma once

#include <string>

#include "draw/draw_state.h"
#include "frame/outcome.h"

struct Program;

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

// Whether count records that belong together fit the line store, growing it when needed;
// nothing is stored. Called before a group of AddLine calls that must all succeed. A refusal
// may still leave the line store grown at the text store's expense (no record changes).
bool MakeRoomForLines(Program& p, int count);

// The line sequence's pair in double-line mode: stores the two parallel lines of the current
// segment (SegmentX/Y [1] to [2]) in travel order, draws them, counts the pair and, from the
// second pair on, joins it to the previous one.
void StoreDoubleLine(Program& p);
// Puts the double lines of the chain (the 2 x DoubleSegments records up to the last pair, as
// far as they are still in the store) in X1 <= X2 order and forgets the pairs: the next pair
// is not joined to them. Records other commands stored behind the pairs are left alone.
void EndDoubleLinePairs(Program& p);
// Marks the last record as the end of the chain's pairs and the segment's end point as the
// place the next pair starts from (after each pair and its join).
void RememberPairsEnd(Program& p);
// The two parallel lines of a segment from (xs, ys) to (xe, ye), screen coordinates: [0] at
// offset #1 left of the travel direction as seen on the screen, [1] at offset #2 right of it.
struct ScreenSegment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
void DoubleLineOffsets(float xs, float ys, float xe, float ye, float left, float right, float scale,
                       ScreenSegment pair[2]);
// DD toggles double-line drawing; TH asks for the two offsets.
Outcome Cmd_DD(Program& p);
Outcome Cmd_TH(Program& p);

// The fillet of double-line drawing, run by the line sequence after each pair from the
// second on (and what FL does while double-line drawing is on): the new pair meets the
// previous one at sharp corners, second lines first, then first lines; no picks, no
// message, the corner value ignored. Parallel segments beep and stay apart.
void JoinDoubleLines(Program& p);
// Draws line i in its own colour and line type (DecodePen) in the current write mode.
void DrawLineInOwnPen(Program& p, int i);
// Where (x, y) lies from (cx, cy) on the screen: 1 right and above, 4 right and below, 3 left
// and below, 2 left and above, 0 straight above or below (y grows downwards).
int QuadrantCode(float x, float y, float cx, float cy);
// Puts line i in X1 <= X2 order (a vertical line in Y1 <= Y2 order); true when it exchanged
// the endpoints, so the caller can put a line kept in travel order back.
bool OrderLine(Program& p, int i);
// Moves one end of line i (in OrderLine's order) to the point (ix, iy) on its infinite line:
// the part on the side of the pick point stays, a line short of the point grows at its
// nearer end.
void MeetAt(Program& p, int i, float ix, float iy, float pickX, float pickY);

// Two barbs at the first endpoint of line i, pointing along it, 6 text sizes long and 2 to
// each side, in the current colour or (for dimensions) pen 7. Replace mode while they are
// drawn; the write mode is put back afterwards. No barb is stored when the two do not both fit.
enum class ArrowPen { Current, Dimension };
void ArrowHead(Program& p, int i, ArrowPen pen);
// After the line sequence stored line i: an arrow armed by AP goes on its first endpoint.
void AttachArmedArrow(Program& p, int i);
// AP arms the arrowhead for the next segment of the line sequence.
Outcome Cmd_AP(Program& p);
// RE: a rectangle through the two-corner dialogue.
Outcome Cmd_RE(Program& p);
// SL: divides a picked line into equal pieces; the picked record becomes the last one.
Outcome Cmd_SL(Program& p);
