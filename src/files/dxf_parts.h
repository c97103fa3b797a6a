// The pure pieces of the DXF reader: curves as points for chords, and DXF text values as the
// characters the vector font draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DxfPoint {
    double x = 0, y = 0;
};

// The chord ends of an arc as the arc command stores one: ArcChordCount(sweep) chords,
// counter-clockwise from the start as seen on the screen (y grows downwards); degrees.
std::vector<DxfPoint> ArcPoints(double cx, double cy, double radius, double startAngle, double sweep);
// The points of an elliptic arc c + major cos t + minor sin t for t from t0 by sweep
// (radians, positive), as many chords as the arc command gives an arc of that sweep.
std::vector<DxfPoint> EllipsePoints(DxfPoint c, DxfPoint major, DxfPoint minor, double t0, double sweep);
// The points of a B-spline of the given degree by de Boor's evaluation, each span of the knot
// vector as many chords as an arc that turns as far as its control points (eight at the
// least); weights (one a control point, or none) make it rational. Nothing when
// the knots do not fit the control points.
std::vector<DxfPoint> SplinePoints(int degree, const std::vector<double>& knots, const std::vector<DxfPoint>& control,
                                   const std::vector<double>& weights);
// A smooth curve through the points (Catmull-Rom, the chords between two points by how far
// the points about them turn, eight at the least), closed
// back to the first point when asked.
std::vector<DxfPoint> CurveThrough(const std::vector<DxfPoint>& points, bool closed);

// A TEXT value: the %% codes (%%d %%p %%c %%% and %%nnn), \U+XXXX, UTF-8 (or single bytes of
// the Western code page where the bytes are no UTF-8), each character as the font draws it.
std::string DxfPlainText(std::string_view value);
// The blank no line is broken at (\~ of MTEXT), until WrapLine has broken the lines.
inline constexpr char NonBreakingBlank = '\x1f';
// An MTEXT value as its lines: \P ends a paragraph, \~ is a NonBreakingBlank, \\ \{ \} are
// themselves, \U+XXXX a character, the %% codes as in TEXT, \S a stacked fraction shown as
// a/b, the codes with an argument run to their ";", the switches (\L \l \O \o \K \k) are
// dropped, and braces only group.
std::vector<std::string> DxfMTextLines(std::string_view value);
// Lines broken at blanks so that none is longer than `most` cells (most >= 1; a mark takes the
// cell of the character before it): the blanks at a break go, the blanks that begin the line
// stay (an indent), a word longer than `most` stands alone; NonBreakingBlank is no place to
// break.
std::vector<std::string> WrapLine(const std::string& line, int most);

// One horizontal line of a filled area, from x1 to x2 (x1 < x2) at height y.
struct DxfFillLine {
    double x1, x2, y;
};
// The lines that fill the area the loops enclose by the even-odd rule (an island inside
// an outline stays open), one row every `pitch` at originY + (k + 1/2) pitch for whole k;
// each loop closes back to its first point. False, with `out` empty, when the fill would
// take more than `most` lines or the rows lie too far from originY to count.
bool FillLines(const std::vector<std::vector<DxfPoint>>& loops, double originY, double pitch, long most,
               std::vector<DxfFillLine>& out);

// One family of a fill pattern's lines, in drawing units: lines in the direction `along`
// through base + k offset for every whole k. `along` is as long as a unit of the dash
// lengths; the dashes repeat along each line from base + k offset: a positive length is
// drawn, a negative one a gap, 0 a dot. No dashes: the lines are whole.
struct DxfPatternLine {
    DxfPoint base;
    DxfPoint along;
    DxfPoint offset;
    std::vector<double> dashes;
};
// One piece of a pattern's lines (a dot when from and to are the same point).
struct DxfPatternPiece {
    DxfPoint from, to;
};
// The pieces of the families' lines inside the area the loops enclose by the even-odd rule
// (islands stay open). False, with `out` empty, when they would take more than `most`
// pieces, or a family's lines have no direction, lie on one another or lie too far apart
// to count.
bool PatternPieces(const std::vector<std::vector<DxfPoint>>& loops, const std::vector<DxfPatternLine>& families,
                   long most, std::vector<DxfPatternPiece>& out);
