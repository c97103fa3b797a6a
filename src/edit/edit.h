// Editing: object and window operations.
#pragma once

#include <optional>
#include <string>

#include "frame/outcome.h"

struct Program;
struct View;

// A point in drawing units.
struct WorldPoint {
    float x = 0, y = 0;
    bool operator==(const WorldPoint&) const = default;
};

// The point (x, y) turned about (cx, cy) by `degrees`, counter-clockwise as seen on the screen
// (world y grows downwards); the centre itself stays where it is. Shared by the window
// rotation, radial copy and block placement.
WorldPoint RotatePoint(float cx, float cy, float x, float y, float degrees);

// The window of a window operation in drawing units: xmin < xmax, ymin < ymax (ymin is the
// top of the screen rectangle), whatever corner the user gave first.
struct Window {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
// The window between two screen corners.
Window WindowOfCorners(const View& v, float xa, float ya, float xb, float yb);

// Which records a window takes. Strict: wholly inside, the edges excluded; Inclusive: the
// edges count as inside; PerEnd: each end point on its own, strictly (a whole record then
// needs both). X1 is tested against xmin and X2 against xmax as stored, the y values in
// ascending order. Hidden records (layer 0 or less) are never inside.
enum class InsideTest { Strict, Inclusive, PerEnd };
bool LineInside(const Window& w, InsideTest test, float x1, float y1, float x2, float y2, float layer);
// One end point of a record, strictly inside (the stretch's test).
bool EndInside(const Window& w, float x, float y, float layer);
// A circle by its centre alone; PerEnd tests the centre strictly. Layer 1 or more.
bool CentreInside(const Window& w, InsideTest test, float cx, float cy, int layer);

// Which store a scan works on: the line records, or the text strokes standing in for them
// (a TextPass of the store).
enum class Pass { Lines, Text };

// A window from the two-corner dialogue, with its screen corners for the outline.
struct LocatedWindow {
    Window window;
    float xa = 0, ya = 0, xb = 0, yb = 0;
};

// The outline of the window on the screen, in exclusive-or colour 7 so that drawing it again
// removes it without a trace. Shown from construction until Remove or the end of its scope.
class WindowOutline {
public:
    WindowOutline(Program& p, const LocatedWindow& located);
    ~WindowOutline();
    WindowOutline(const WindowOutline&) = delete;
    WindowOutline& operator=(const WindowOutline&) = delete;
    void Remove();

private:
    void Draw();
    Program& p;
    int x1, y1, x2, y2;
    bool shown = true;
};

// The dialogue steps the window commands share.
// The two-corner dialogue; nothing on Esc. The pointer stays in the drawing area afterwards.
std::optional<LocatedWindow> LocateWindow(Program& p);
// "Locate reference point": a click (right button: the nearest line end point); keys other
// than Esc are ignored. Nothing on Esc.
std::optional<WorldPoint> LocateReferencePoint(Program& p);
// The destination with a rubber line from r to the pointer, or typed as an offset from r (y
// upwards) after the first key; prompt is shown as given and followed by a blank and the key
// when typed. Nothing on Esc; the rubber line is gone either way.
std::optional<WorldPoint> LocateDestination(Program& p, const std::string& prompt, WorldPoint r);
// One typed value at the prompt line (Val of the answer); nothing on Esc. A first key, when
// given, opens the input as if typed.
std::optional<double> AskValue(Program& p, const std::string& question, const std::string& firstKey = "");
// A count typed for copies: rounded to the nearest integer, 0 below 1, at most 32767.
int CopyCount(double value);

// The prologue of the window operations about a reference point. LocateWindowAndReference:
// the window (its outline shown from then on, until RemoveOutline or the end of the
// object), then the reference point; LocateWindowAndDestination: those, then the
// destination with `prompt`, as an offset from the reference point. False on Esc at any
// step (the outline then goes with the object).
class WindowOperation {
public:
    explicit WindowOperation(Program& program) : p(program) {}
    bool LocateWindowAndReference();
    bool LocateWindowAndDestination(const std::string& prompt);
    void RemoveOutline();

    Window window;
    WorldPoint reference;
    float dx = 0, dy = 0;  // destination - reference, drawing units

private:
    Program& p;
    std::optional<WindowOutline> outline;
};

// While it lives the window operation draws: the store-usage field blanked, the pointer
// hidden, replace mode, the drawing area as the viewport. At its end the pointer is shown,
// the viewport and the pointer range are the whole screen and the usage text is drawn again.
class OperationScope {
public:
    explicit OperationScope(Program& p);
    ~OperationScope();
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    Program& p;
};

// Drawing a record of a pass: a line in its own colour and pattern, a stroke in colour 7;
// erasing it in colour 0. Circle row c in the given colour with its centre dot.
void DrawPassRecord(Program& p, int i, Pass pass);
void ErasePassRecord(Program& p, int i);
void DrawCircleRow(Program& p, int c, int colour);

// The operations on what a window holds, each on the records present when it starts; the
// caller has the strokes standing in for the lines for Pass::Text. Changed and new records
// are drawn at once in the current write mode.
// Removes every record inside (strict) and every circle with its centre inside.
void EraseInside(Program& p, const Window& w);
void EraseCirclesInside(Program& p, const Window& w);
// Removes circle row c: the rows below move up by one.
void RemoveCircleRow(Program& p, int c);

// Copies: WC n copies at k x offset, WR one copy mirrored through the midpoint of R and R +
// offset, WX copies joined to their source by two lines (line records only). A copy the store
// refuses ends the copying silently.
enum class CopyKind { Copy, Mirror, Extend };
struct CopyPlan {
    CopyKind kind = CopyKind::Copy;
    WorldPoint reference;
    float dx = 0, dy = 0;
    int copies = 1;
};
void CopyInside(Program& p, const Window& w, const CopyPlan& plan, Pass pass);
void CopyCirclesInside(Program& p, const Window& w, const CopyPlan& plan);
// The whole copy of WC, WR and WX: lines, circles, then strokes, in the drawing frame.
void RunCopy(Program& p, const Window& w, const CopyPlan& plan);
// Moves what is inside (strict) by the offset, in place.
void MoveInside(Program& p, const Window& w, float dx, float dy, Pass pass);
void MoveCirclesInside(Program& p, const Window& w, float dx, float dy);
// The mirror of WR: the offset cut to thousandths, and a value mirrored in the line through
// the midpoint of r and r + offset on an axis whose cut offset is not 0.
float CutToThousandths(float d);
// One coordinate of a mirrored copy: 2 x (reference + cut offset / 2) - the source's, or the
// copy's own when the cut offset is 0.
float MirrorValue(float source, float copy, float reference, float offset);
// The two joining lines of WX from the copy's end points to the source's, each stored when
// there is room, with the source's pen and layer.
void JoinCopyToSource(Program& p, int copy, int source);
// Turns what is inside (inclusive) about r by `degrees`; lines in X1 <= X2 order afterwards.
void RotateInside(Program& p, const Window& w, WorldPoint r, float degrees, Pass pass);
void RotateCirclesInside(Program& p, const Window& w, WorldPoint r, float degrees);
// Scales what is inside (strict) about r; end points stay in their order. A circle's centre
// is scaled as a point, its radius by the size of sx.
void ScaleInside(Program& p, const Window& w, WorldPoint r, float sx, float sy, Pass pass);
void ScaleCirclesInside(Program& p, const Window& w, WorldPoint r, float sx, float sy);
// Moves each end point inside (per end point) by the offset; circles by their centre.
void StretchInside(Program& p, const Window& w, float dx, float dy, Pass pass);
void StretchCirclesInside(Program& p, const Window& w, float dx, float dy);
// RC: n copies turned about r by k x step degrees; a full store shows its message and ends
// the copying. False when the store was full.
bool RadialCopyInside(Program& p, const Window& w, WorldPoint r, int n, float step, Pass pass);
void RadialCopyCirclesInside(Program& p, const Window& w, WorldPoint r, int n, float step);
// The step of RC: T / n, or 360 / (n + 1) for a full turn (T 0 is a full turn).
float RadialStep(int n, float degrees);

// WG: what changes in the pens of the lines inside, and the pen a change gives: the colour
// in front of the line type, or the line type (0 solid, else dashed) behind the colour.
enum class WindowChange { Colour, LineType };
float PenWithChange(float pen, WindowChange change, int value);
void ChangeInside(Program& p, const Window& w, WindowChange change, int value);
// The absolute value of a typed colour or line type, rounded.
int ChangeValue(double typed);
// "Change line 1=color 2=type": left click the colour, right click the line type, or typed.
std::optional<WindowChange> AskWindowChange(Program& p);
// "(0)=solid line, (1)=dashed line", asked again while above 1; the value rounded.
std::optional<int> AskWindowLineType(Program& p);

// The window commands, run by the dispatcher.
Outcome Cmd_WE(Program& p);   // erase lines and circles inside
Outcome Cmd_EW(Program& p);   // WE, then the text inside with the same window
Outcome Cmd_WC(Program& p);   // n copies at n x offset
Outcome Cmd_WM(Program& p);   // move by the offset
Outcome Cmd_WR(Program& p);   // one mirrored copy
Outcome Cmd_WX(Program& p);   // copies joined to their source
Outcome Cmd_WO(Program& p);   // rotate about a point
Outcome Cmd_WZ(Program& p);   // scale about a point
Outcome Cmd_WS(Program& p);   // move the end points inside
Outcome Cmd_RC(Program& p);   // rotated copies about a point
Outcome Cmd_WG(Program& p);   // the colour or line type of the lines inside

// The object commands on one picked line, run by the dispatcher, which finishes them;
// Cancelled by Esc. Text strokes and circles are never touched: picking sees line records only.
Outcome Cmd_OE(Program& p);  // erase: the last line takes the slot, the erased one waits for UE
Outcome Cmd_OC(Program& p);  // copies at a typed offset, as many as typed or as fit up to a click
Outcome Cmd_OM(Program& p);  // move by a reference point and a clicked or typed destination

// How many copies at offset (offsetX, offsetY) (drawing units, y as stored) fill the
// distance from the copied line's first end point (x1, y1) to a click at (clickX, clickY):
// the nearest integer to distance / offset - 0.5001 (halves to even), along x unless the
// x offset is 0, then along y; 0 when both offsets are 0. A click exactly k offsets away
// gives k - 1, one before the line none. Kept within the 16-bit range.
int CopiesToClick(float clickX, float clickY, float x1, float y1, float offsetX, float offsetY);
