// Drawing commands: lines, double lines, rectangles, segmenting, circles, arcs, polygons,
// curves, fillet, chamfer, trim and extend.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "draw/draw_state.h"
#include "frame/locate_point.h"
#include "frame/outcome.h"

struct Program;
struct View;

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
// Who asks for two points: the prompt and the value the pick gives depend on it.
enum class TwoPointCaller { Distance, Horizontal, Vertical, Angle };
struct TwoPoints {
    bool cancelled = true;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // drawing units
    float value = 0;                        // the distance the caller measures
};
// The two-point pick of measuring, dimensions and arcs: "Locate first point" (or "Locate
// center point" for the angle callers), then "Locate second point"; keys other than Esc run
// as commands meanwhile, and the prompt is shown again after them. Nothing is shown or stored.
TwoPoints LocateTwoPoints(Program& p, TwoPointCaller caller);
// One point of that pick, in screen coordinates: the prompt shown and erased, keys other than
// Esc run as commands, the running command's line and the prompt back after them. around
// runs before and after each such command (a preview taken down and put back); follow after
// each pointer read. Nothing on Esc.
enum class CommandTurn { Before, After };
std::optional<ScreenPoint> LocatePickPoint(Program& p, const char* prompt, const PointFollower& follow = {},
                                           const std::function<void(CommandTurn)>& around = {});

// A chord of a generated arc, drawing units.
struct Chord {
    float x1, y1, x2, y2;
};
// The n chords of the arc about the screen point (cx, cy) with a radius in pixels, from
// `start` degrees over `sweep` degrees, counter-clockwise as seen on the screen; each chord
// starts exactly where the one before it ends.
std::vector<Chord> ArcChords(const View& v, float cx, float cy, float radius, float start, float sweep, int n);
// Whose arc GenerateArc stores: figures and fillets in the current pen, angle dimensions in pen 7.
enum class ArcKind { Figure, AngleDimension, Fillet };
// Appends the chords with the current layer and draws each in its pen and the current write
// mode, inside the drawing area's viewport (left set). A chord the store refuses is skipped.
// Returns how many were stored.
int GenerateArc(Program& p, float cx, float cy, float radius, float start, float sweep, int n, ArcKind kind);
// The same chords drawn in the current pen and write mode (exclusive-or: drawn twice they are
// gone), stored nowhere.
void PreviewArc(Program& p, float cx, float cy, float radius, float start, float sweep, int n);
// The direction of (x, y) seen from (cx, cy), degrees counter-clockwise on the screen, 0..360.
float RayAngle(float cx, float cy, float x, float y);
// The sweep from the first direction to the third, counter-clockwise (0..360), rounded to
// `places` decimal places.
float ArcSweep(float firstAngle, float thirdAngle, int places);
// Chords of a stored arc by its sweep: 8, 16, 24, 40 or 80.
int ArcChordCount(float sweep);
// Chords of a fillet arc by the corner value: 10 to 60 by the radius; one for a chamfer (< 0).
int FilletChordCount(float cornerValue);
// The start angle of a polygon of n sides: one side lies horizontal at the bottom.
float PolygonStartAngle(int sides);
// The point B(u) of the cubic curve with control points P1..P4.
ScreenPoint BezierPoint(const ScreenPoint control[4], double u);
// The curve's points for u = 0, step, 2 step, ... while u <= 1.01.
std::vector<ScreenPoint> CurvePoints(const ScreenPoint control[4], double step);

// The radius step of circles, polygons and arcs about the screen point (cx, cy), with the
// prompt `question` (its typed form is the question, a blank and the key): the pointer
// goes to the centre; while it moves, preview(radius) draws the figure through it in
// exclusive-or (and again to erase it). A click gives the distance to its point (the right
// button: to the nearest line endpoint); a typed value v gives v x scale at once, a typed 0
// the distance to the pointer. Pixels; nothing on Esc, the preview gone either way.
std::optional<float> LocateRadius(Program& p, const std::string& question, float cx, float cy,
                                  const std::function<void(float)>& preview);
// The centre of a circle or polygon: the prompt, the pointer kept off the drawing area's
// edges, a click (a typed point only moves the pointer and the anchor). Screen point;
// nothing on Esc. The prompt is erased either way.
std::optional<ScreenPoint> LocateFigureCentre(Program& p, const std::string& prompt);

// The arc of AR (and of the angle dimension, with its own kind): centre and first point by
// the two-point pick, "Locate third point", the rounded sweep, the radius with a preview of
// 10 chords, then the chords the sweep asks for. Nothing on Esc.
struct StoredArc {
    int first = 0, count = 0;  // the slot of the first chord and how many were stored
    float sweep = 0;           // degrees, rounded to the decimal places
};
std::optional<StoredArc> LocateArc(Program& p, ArcKind kind);

// CI, PO, AR and CV: a circle, a regular polygon, an arc, a curve through four points.
Outcome Cmd_CI(Program& p);
Outcome Cmd_PO(Program& p);
Outcome Cmd_AR(Program& p);
Outcome Cmd_CV(Program& p);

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
// second on: the new pair meets the previous one at sharp corners, second lines first, then
// first lines; no picks, no message, the corner value ignored. Parallel segments beep and
// stay apart. (FL typed while double-line drawing is on picks its two lines as ever and makes
// a sharp corner.)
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

// Where a fillet or chamfer meets a horizontal and a vertical line at the corner (ix, iy):
// their corner ends set back by |corner value| away from it, and the arc between them about
// (horizontalEndX, verticalEndY), from the vertical line's end to the horizontal line's end.
// hOtherX is the horizontal line's far end, vOtherY the vertical line's. fits is false when a
// set-back end lies beyond what the drawing holds.
struct CornerArc {
    float horizontalEndX = 0, verticalEndY = 0;
    float start = 0, sweep = 0;  // degrees, counter-clockwise on the screen
    bool fits = true;
};
CornerArc CornerArcOf(float hOtherX, float vOtherY, float ix, float iy, float cornerValue);
// Where a line was picked, drawing units.
struct PickPoint {
    float x = 0, y = 0;
};
// MeetAt for line i in the order it needs; a line of a running double-line chain goes back to
// its travel order afterwards.
void MeetPicked(Program& p, int i, float ix, float iy, PickPoint pick);
enum class Meeting { Fillet, Extend };
// Lines a and b, whose infinite lines meet at (ix, iy), once picked: their images are erased
// and a (for a fillet b too) brought to the point; a fillet with a non-zero corner value,
// outside double-line drawing, rounds (or cuts) the corner of a horizontal and a vertical
// line. Nothing is redrawn but the chords.
void MakeLinesMeet(Program& p, int a, int b, float ix, float iy, PickPoint pickA, PickPoint pickB, Meeting meeting);
// FR and CH set the corner value (a radius, a chamfer distance as its negative); FL and XT
// pick two lines and make them meet; TR cuts or lengthens picked lines to one cutting line.
Outcome Cmd_FR(Program& p);
Outcome Cmd_CH(Program& p);
Outcome Cmd_FL(Program& p);
Outcome Cmd_XT(Program& p);
Outcome Cmd_TR(Program& p);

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
