// The DXF reader on files other programs write (tools/make_dxf_fixtures.py made them): each
// kind of entity lands where the file has it, text is justified and decoded, planes seen
// from below are turned over, and what cannot be kept is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing_bytes.h"
#include "files/dxf_parts.h"
#include "files/dxf_read.h"
#include "text/text.h"

namespace {

constexpr float Near = 1e-3f;

DxfContent ReadFixture(const std::string& name)
{
    const std::string bytes = DrawingFixture("dxf/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    DxfContent read = ReadDxfText(bytes);
    EXPECT_EQ(read.status, DxfStatus::Read) << name;
    EXPECT_EQ(read.report.skipped, 0) << name;
    EXPECT_EQ(LeftOutText(read.report.leftOut, read.report.fillsLeftOut), "") << name;
    return read;
}

bool HasSegment(const DxfContent& read, float x1, float y1, float x2, float y2)
{
    for (const DxfSegment& s : read.segments) {
        const bool forward = std::fabs(s.x1 - x1) < Near && std::fabs(s.y1 - y1) < Near &&
                             std::fabs(s.x2 - x2) < Near && std::fabs(s.y2 - y2) < Near;
        const bool backward = std::fabs(s.x1 - x2) < Near && std::fabs(s.y1 - y2) < Near &&
                              std::fabs(s.x2 - x1) < Near && std::fabs(s.y2 - y1) < Near;
        if (forward || backward) {
            return true;
        }
    }
    return false;
}

// The ink of a read text, in drawing units, by the font's advance: 7.6 n - 1.6 text sizes.
double InkOf(const DxfText& t)
{
    const double n = static_cast<double>(t.text.size());
    return (CellPitch * n - (CellPitch - 6.0)) * t.width * t.height / 7.5;
}

// The segments as one chain: each starts where the one before it ended.
void ExpectChained(const std::vector<DxfSegment>& s, size_t from, size_t to, const char* what)
{
    for (size_t i = from + 1; i < to; ++i) {
        EXPECT_NEAR(s[i].x1, s[i - 1].x2, Near) << what << " " << i;
        EXPECT_NEAR(s[i].y1, s[i - 1].y2, Near) << what << " " << i;
    }
}

TEST(DxfKinds, EllipsesAndEllipticArcsAreChordsOnTheirCurve)
{
    const DxfContent read = ReadFixture("ellipse.dxf");
    // The whole ellipse by the chord rule of a full turn, the quarter by that of 90 degrees.
    ASSERT_EQ(read.segments.size(), 80u + 16u);
    for (size_t i = 0; i < 80; ++i) {
        const DxfSegment& s = read.segments[i];
        const double u = (s.x1 - 10) / 8.0, v = (s.y1 + 5) / 4.0;
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-4) << i;
    }
    ExpectChained(read.segments, 0, 80, "whole");
    EXPECT_NEAR(read.segments[79].x2, 18, Near);  // closed where it began
    // The quarter from the end of the upright major axis (40, 4) to the minor's (39, 0).
    EXPECT_NEAR(read.segments[80].x1, 40, Near);
    EXPECT_NEAR(read.segments[80].y1, -4, Near);
    EXPECT_NEAR(read.segments[95].x2, 39, Near);
    EXPECT_NEAR(read.segments[95].y2, 0, Near);
    ExpectChained(read.segments, 80, 96, "quarter");
}

TEST(DxfKinds, SplinesByControlPointsAndThroughFitPoints)
{
    const DxfContent control = ReadFixture("spline_control.dxf");
    // One span whose control points turn by more than a right angle: the chords of such an arc.
    ASSERT_EQ(control.segments.size(), 24u);
    EXPECT_NEAR(control.segments[0].x1, 0, Near);
    EXPECT_NEAR(control.segments[23].x2, 30, Near);
    EXPECT_NEAR(control.segments[11].x2, 15, Near);  // a cubic Bezier's middle: (15, 15)
    EXPECT_NEAR(control.segments[11].y2, -15, Near);
    ExpectChained(control.segments, 0, 24, "control");

    const DxfContent fit = ReadFixture("spline_fit.dxf");
    ASSERT_FALSE(fit.segments.empty());
    ExpectChained(fit.segments, 0, fit.segments.size(), "fit");
    const float through[4][2] = {{0, 0}, {10, -10}, {20, 0}, {30, -10}};
    for (const auto& p : through) {
        bool met = false;
        for (const DxfSegment& s : fit.segments) {
            met = met || (std::fabs(s.x1 - p[0]) < Near && std::fabs(s.y1 - p[1]) < Near) ||
                  (std::fabs(s.x2 - p[0]) < Near && std::fabs(s.y2 - p[1]) < Near);
        }
        EXPECT_TRUE(met) << p[0] << " " << p[1];
    }
}

// Each span of a curve takes the chords of an arc that turns as far as its points do: a
// straight span keeps the fewest, a span that turns back on itself the most.
TEST(DxfKinds, CurveSpansTakeTheChordsOfTheirTurning)
{
    const std::vector<double> knots{0, 0, 0, 0, 1, 1, 1, 1};
    const struct {
        const char* name;
        std::vector<DxfPoint> control;
        size_t chords;
    } cases[] = {
        {"straight", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 8},
        {"gentle", {{0, 0}, {10, -2}, {20, -2}, {30, 0}}, 8},
        {"arch", {{0, 0}, {0, -20}, {30, -20}, {30, 0}}, 24},
        {"loop", {{0, 0}, {30, -30}, {30, 0}, {0, -30}}, 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplinePoints(3, knots, c.control, {}).size(), c.chords + 1) << c.name;
    }
    // Through fit points: the spans of a zigzag turn more than those of a row of points.
    const size_t row = CurveThrough({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false).size();
    const size_t zigzag = CurveThrough({{0, 0}, {10, -10}, {20, 0}, {30, -10}}, false).size();
    EXPECT_EQ(row, 3u * 8 + 1);
    EXPECT_GT(zigzag, row);
}

TEST(DxfKinds, HatchBoundariesAreOutlinesOfEveryEdgeKind)
{
    const DxfContent read = ReadFixture("hatch.dxf");
    EXPECT_TRUE(HasSegment(read, 0, 0, 10, 0));    // line edges
    EXPECT_TRUE(HasSegment(read, 10, -10, 0, -10));
    EXPECT_TRUE(HasSegment(read, 30, 0, 30, -10));  // the polyline path, closed
    EXPECT_TRUE(HasSegment(read, 20, -10, 20, 0));
    ASSERT_EQ(read.arcs.size(), 3u);
    // The arc edge on the right of the first path, counter-clockwise from 270 to 90.
    EXPECT_NEAR(read.arcs[0].cx, 10, Near);
    EXPECT_NEAR(read.arcs[0].cy, -5, Near);
    EXPECT_NEAR(read.arcs[0].startAngle, 270, Near);
    EXPECT_NEAR(read.arcs[0].sweep, 180, Near);
    // The bulge of the polyline path: the half circle below its first side.
    EXPECT_NEAR(read.arcs[1].cx, 25, Near);
    EXPECT_NEAR(read.arcs[1].startAngle, 180, Near);
    EXPECT_NEAR(read.arcs[1].sweep, 180, Near);
    // A clockwise edge from 0 to 180: the same half circle as counter-clockwise, above.
    EXPECT_NEAR(read.arcs[2].cx, 50, Near);
    EXPECT_NEAR(read.arcs[2].startAngle, 0, Near);
    EXPECT_NEAR(read.arcs[2].sweep, 180, Near);
    // The elliptic edge: half an ellipse left of x 0 from (0, 10) to (0, 0).
    int elliptic = 0;
    for (const DxfSegment& s : read.segments) {
        if (s.x1 < -Near || s.x2 < -Near) {
            ++elliptic;
            const double u = s.x1 / 2.0, v = (s.y1 + 5) / 5.0;
            EXPECT_NEAR(u * u + v * v, 1.0, 1e-4);
        }
    }
    EXPECT_GE(elliptic, 20);
    EXPECT_EQ(read.segments[0].colour, 4);  // the hatch's own colour, red
}

TEST(DxfKinds, PointsSolidsAndFacesAreDotsAndOutlines)
{
    const DxfContent points = ReadFixture("point.dxf");
    EXPECT_TRUE(HasSegment(points, 5, -5, 5, -5));
    EXPECT_TRUE(HasSegment(points, -3, -7, -3, -7));
    EXPECT_EQ(points.segments.size(), 3u);

    const DxfContent solids = ReadFixture("solid_3dface.dxf");
    // The square of corners 1, 2, 3, 4 given in the order 1 2 4 3, the triangle, the face
    // without its hidden second edge.
    EXPECT_TRUE(HasSegment(solids, 0, 0, 10, 0));
    EXPECT_TRUE(HasSegment(solids, 10, 0, 10, -10));
    EXPECT_TRUE(HasSegment(solids, 10, -10, 0, -10));
    EXPECT_TRUE(HasSegment(solids, 0, -10, 0, 0));
    EXPECT_TRUE(HasSegment(solids, 30, 0, 25, -8));
    EXPECT_TRUE(HasSegment(solids, 25, -8, 20, 0));
    EXPECT_TRUE(HasSegment(solids, 40, 0, 50, 0));
    EXPECT_FALSE(HasSegment(solids, 50, 0, 50, -10));
    EXPECT_EQ(solids.segments.size(), 4u + 3u + 3u);
}

// The area a loop encloses (by the shoelace rule), whichever way round it runs.
double AreaOf(const std::vector<DxfPoint>& loop)
{
    double twice = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const DxfPoint& a = loop[i];
        const DxfPoint& b = loop[(i + 1) % loop.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

void ExpectLoop(const DxfFill& fill, const std::vector<DxfPoint>& corners, const char* what)
{
    ASSERT_EQ(fill.loops.size(), 1u) << what;
    ASSERT_EQ(fill.loops[0].size(), corners.size()) << what;
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(fill.loops[0][i].x, corners[i].x, Near) << what << " " << i;
        EXPECT_NEAR(fill.loops[0][i].y, corners[i].y, Near) << what << " " << i;
    }
}

TEST(DxfKinds, SolidsAndSolidHatchesGiveTheAreasTheyFillBesideTheirOutlines)
{
    const DxfContent read = ReadFixture("solid_fill.dxf");
    // The square, the ring, the bow tie, the pattern hatch with its one family of lines, the
    // block's triangle and the bulged square.
    ASSERT_EQ(read.fills.size(), 6u);
    ExpectLoop(read.fills[0], {{0, 0}, {20, 0}, {20, -20}, {0, -20}}, "square");
    EXPECT_EQ(read.fills[0].kind, "SOLID");
    EXPECT_EQ(read.fills[0].colour, read.segments[1].colour);  // the outline's pen
    EXPECT_EQ(read.fills[0].layer, read.segments[1].layer);
    const DxfFill& ring = read.fills[1];
    EXPECT_EQ(ring.kind, "HATCH");
    ASSERT_EQ(ring.loops.size(), 2u);
    EXPECT_NEAR(AreaOf(ring.loops[0]), 400, 1e-3);
    EXPECT_NEAR(AreaOf(ring.loops[1]), 3.14159 * 25, 0.2);  // the island by its 80 chords
    ExpectLoop(read.fills[2], {{60, 0}, {80, 0}, {60, -20}, {80, -20}}, "bow tie");
    ExpectLoop(read.fills[3], {{90, 0}, {110, 0}, {110, -20}, {90, -20}}, "pattern hatch");
    EXPECT_EQ(read.fills[3].pattern.size(), 1u);
    ExpectLoop(read.fills[4], {{130, 0}, {130, -20}, {110, 0}}, "turned triangle");
    EXPECT_NE(read.fills[4].colour, read.fills[0].colour);
    ASSERT_EQ(read.fills[5].loops.size(), 1u);
    EXPECT_NEAR(AreaOf(read.fills[5].loops[0]), 400 - 3.14159 * 100 / 2, 1.0);  // the bulge cuts in
    for (size_t i = 0; i < read.fills.size(); ++i) {
        EXPECT_EQ(read.fills[i].pattern.empty(), i != 3) << i;
    }

    // Arcs and bulges join their loops at whichever end goes on: each loop of the hatch
    // fixture is its whole shape (the chords cut a little off the curves).
    const DxfContent hatch = ReadFixture("hatch.dxf");
    ASSERT_EQ(hatch.fills.size(), 2u);
    ASSERT_EQ(hatch.fills[0].loops.size(), 2u);
    const double half = 3.14159 / 2;
    EXPECT_NEAR(AreaOf(hatch.fills[0].loops[0]), 100 + half * 25 + half * 5 * 2, 0.4);
    EXPECT_NEAR(AreaOf(hatch.fills[0].loops[1]), 100 + half * 25, 0.4);
    ASSERT_EQ(hatch.fills[1].loops.size(), 1u);
    EXPECT_NEAR(AreaOf(hatch.fills[1].loops[0]), half * 9, 0.1);
}

TEST(DxfKinds, DimensionsMinsertGridsAndPolyfacesPlaceWhatTheyHold)
{
    const DxfContent dimension = ReadFixture("dimension.dxf");
    EXPECT_TRUE(HasSegment(dimension, 0, 0, 0, -10));  // extension lines from the block
    EXPECT_TRUE(HasSegment(dimension, 50, 0, 50, -10));
    ASSERT_EQ(dimension.texts.size(), 1u);
    EXPECT_EQ(dimension.texts[0].text, "50");
    EXPECT_NEAR(dimension.texts[0].x + InkOf(dimension.texts[0]) / 2, 25, 0.05);

    const DxfContent grid = ReadFixture("minsert.dxf");
    ASSERT_EQ(grid.circles.size(), 6u);
    ASSERT_EQ(grid.segments.size(), 6u);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const DxfRound& c = grid.circles[static_cast<size_t>(row * 3 + column)];
            EXPECT_NEAR(c.cx, 10 + 4 * column, Near);
            EXPECT_NEAR(c.cy, -(10 + 5 * row), Near);
        }
    }

    const DxfContent mesh = ReadFixture("polyface.dxf");
    ASSERT_EQ(mesh.segments.size(), 8u);  // two faces of four edges, no stray line
    for (const DxfSegment& s : mesh.segments) {
        EXPECT_NEAR(std::hypot(s.x2 - s.x1, s.y2 - s.y1), 10, Near);
    }
}

TEST(DxfKinds, AClosedPolylineOfTwoBulgesIsAWholeCircle)
{
    const DxfContent read = ReadFixture("lwpolyline_two_bulges.dxf");
    ASSERT_EQ(read.arcs.size(), 2u);
    for (const DxfArc& a : read.arcs) {
        EXPECT_NEAR(a.cx, 5, Near);
        EXPECT_NEAR(a.cy, 0, Near);
        EXPECT_NEAR(a.radius, 5, Near);
        EXPECT_NEAR(a.sweep, 180, Near);
    }
    EXPECT_NEAR(std::fmod(read.arcs[0].startAngle + 180, 360), std::fmod(read.arcs[1].startAngle + 360, 360), Near);
}

TEST(DxfKinds, TextIsDecodedAndCharactersTheFontLacksFallBack)
{
    const std::string eAcute = FontCharacters(U'é'), degree = FontCharacters(U'°');
    EXPECT_EQ(ReadFixture("mtext_unicode_escape.dxf").texts.at(0).text,
              "\x83\x9a\xa1o " + eAcute + "t" + eAcute + " 25" + degree);
    EXPECT_EQ(ReadFixture("text_unicode_r12.dxf").texts.at(0).text, FontCharacters(U'É') + "t" + eAcute);
    const DxfContent utf8 = ReadFixture("text_utf8_r2007.dxf");
    ASSERT_EQ(utf8.texts.size(), 3u);
    EXPECT_EQ(utf8.texts[0].text, "Caf" + eAcute + " 90" + degree + " \x83");
    EXPECT_EQ(utf8.texts[1].text, "na" + FontCharacters(U'ï') + "ve");
    EXPECT_EQ(utf8.texts[2].text, "deux");

    struct Case {
        const char* value;
        std::string shown;
    } const cases[] = {
        {"caf\xe9", "caf" + eAcute},                 // a single byte of the Western code page
        {"\xc3\x9f\xc3\x86", FontCharacters(U'ß') + FontCharacters(U'Æ')},  // UTF-8
        {"%%c20 %%p0.1 %%176", FontCharacters(U'⌀') + "20 " + FontCharacters(U'±') + "0.1 " + degree},
        {"\\U+4E2D!", "?!"},
        {"\\U+00", "\\U+00"},                // no escape: kept as typed
        {"a\x01" "b\x7f" "c", "abc"},       // control characters dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DxfPlainText(c.value), c.shown) << c.value;
    }
    EXPECT_EQ(DxfMTextLines("\\S1^2;\\P\\U+00D8 5"), (std::vector<std::string>{"1/2", FontCharacters(U'Ø') + " 5"}));
    EXPECT_EQ(DxfMTextLines("%%p0.1\\~%%c5\\P\\U+0416%%"),
              (std::vector<std::string>{FontCharacters(U'±') + "0.1" + std::string(1, NonBreakingBlank) +
                                            FontCharacters(U'⌀') + "5",
                                        "\x83%%"}));
}

TEST(DxfKinds, TextJustificationFitAlignedAndWidthUseTheFontsAdvance)
{
    const DxfContent read = ReadFixture("text_justified.dxf");
    ASSERT_EQ(read.texts.size(), 7u);
    const DxfText& right = read.texts[0];
    EXPECT_NEAR(right.x + InkOf(right), 100, Near);  // bottom right at (100, 0)
    EXPECT_NEAR(right.y, -1, Near);                  // the baseline a third of the height above
    const DxfText& centre = read.texts[1];
    EXPECT_NEAR(centre.x + InkOf(centre) / 2, 50, Near);
    EXPECT_NEAR(centre.y, -18.5, Near);
    EXPECT_NEAR(read.texts[2].y, -37, Near);  // top left: the capitals' top at y 40
    const DxfText& fitted = read.texts[4];
    EXPECT_NEAR(fitted.x, 0, Near);
    EXPECT_NEAR(fitted.height, 3, Near);
    EXPECT_NEAR(InkOf(fitted), 60, Near);  // stretched between its two points
    // Imported text is drawn narrower than the font's cells, about as other programs' fonts
    // set it: a character some 0.7 to 0.8 of its height along; a width factor of 2 twice that.
    const DxfText& aligned = read.texts[5];
    EXPECT_NEAR(InkOf(aligned), 40, Near);  // its height grown to fill them
    EXPECT_GT(aligned.height, 5);
    const DxfText& plain = read.texts[2];
    const double advance = InkOf(plain) / plain.height / static_cast<double>(plain.text.size());
    EXPECT_TRUE(advance > 0.6 && advance < 0.8) << advance;
    EXPECT_NEAR(aligned.width, plain.width, Near);
    EXPECT_NEAR(read.texts[6].width, 2 * plain.width, Near);
}

TEST(DxfKinds, MTextAttachmentAndWidthBreakAndPlaceTheLines)
{
    const DxfContent read = ReadFixture("mtext_attachment.dxf");
    ASSERT_EQ(read.texts.size(), 3u);
    EXPECT_EQ(read.texts[0].text, "one two three");
    EXPECT_EQ(read.texts[1].text, "four five six");
    // Middle centre at (50, 50): every line centred on x 50, the block's middle at y 50.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(read.texts[i].x + InkOf(read.texts[i]) / 2, 50, Near) << i;
        EXPECT_LE(InkOf(read.texts[i]), 20.0 * 1.2 + Near) << i;
    }
    const double top = -read.texts[0].y + 2, bottom = -read.texts[1].y;
    EXPECT_NEAR((top + bottom) / 2, 50, Near);
    EXPECT_NEAR(read.texts[1].y - read.texts[0].y, 2 * 5.0 / 3.0, Near) << "rows 5/3 of the height apart";
    // Bottom right at (100, 0).
    EXPECT_NEAR(read.texts[2].x + InkOf(read.texts[2]), 100, Near);
    EXPECT_NEAR(read.texts[2].y, 0, Near);
}

// A box that is the lines' own length in a narrow font wraps none of them, an indent stays,
// \~ never breaks, and a long paragraph wraps at its blanks into rows the box holds.
TEST(DxfKinds, MTextWrapsOnlyWhatOverrunsItsBoxAndAtBlanksThatBreak)
{
    const DxfContent read = ReadFixture("mtext_wrap.dxf");
    std::vector<std::string> rows;
    for (const DxfText& t : read.texts) {
        rows.push_back(t.text);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Base B9A, pins viewed from", "      Suppressor Grid (kp,g3)",
                                              "1. no break here", "alpha beta gamma", "delta epsilon zeta",
                                              "eta theta"}));
    ASSERT_EQ(read.texts.size(), 6u);
    EXPECT_DOUBLE_EQ(read.texts[0].x, read.texts[1].x) << "the indent is blanks of the row";
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_LE(InkOf(read.texts[i]), 12 * 1.2) << rows[i];
    }
}

TEST(DxfKinds, LinesWrapAtBlanksKeepingTheirIndent)
{
    const std::string kept(1, NonBreakingBlank);
    const std::string e = FontCharacters(U'é'), o = FontCharacters(U'ô');
    struct Case {
        std::string line;
        int most;
        std::vector<std::string> rows;
    } const cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 3, {"one", "two", "three"}},
        {"one  two", 4, {"one", "two"}},                       // the blanks at a break go
        {"   one two", 7, {"   one", "two"}},                  // the indent stays
        {"   one", 2, {"   one"}},                              // an indent is no place to break
        {"averylongword x", 4, {"averylongword", "x"}},         // a long word stands alone
        {"one" + kept + "two three", 8, {"one" + kept + "two", "three"}},
        {"one" + kept + "two", 3, {"one" + kept + "two"}},
        {"one two ", 3, {"one", "two"}},
        {"", 3, {""}},
        // Marks take no cell of their own: "été tôt" is two words of three cells.
        {e + "t" + e + " t" + o + "t", 7, {e + "t" + e + " t" + o + "t"}},
        {e + "t" + e + " t" + o + "t", 6, {e + "t" + e, "t" + o + "t"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapLine(c.line, c.most), c.rows) << c.line << " / " << c.most;
    }
}

TEST(DxfKinds, PlanesSeenFromBelowLieAtNegativeX)
{
    for (const char* name : {"extrusion_r2000.dxf", "extrusion_r12.dxf"}) {
        const DxfContent read = ReadFixture(name);
        EXPECT_TRUE(HasSegment(read, -10, 0, -20, 0)) << name;  // the polyline
        EXPECT_TRUE(HasSegment(read, -20, 0, -20, -5)) << name;
    }
    const DxfContent read = ReadFixture("extrusion_r2000.dxf");
    EXPECT_TRUE(HasSegment(read, -10, -20, -15, -20));  // the insert's block
    ASSERT_EQ(read.circles.size(), 1u);
    EXPECT_NEAR(read.circles[0].cx, -10, Near);
    ASSERT_EQ(read.texts.size(), 1u);
    // Readable over the place the mirrored text covers: from x -10 leftwards.
    EXPECT_NEAR(read.texts[0].x + InkOf(read.texts[0]), -10, Near);
    EXPECT_NEAR(read.texts[0].angle, 0, Near);
    EXPECT_NEAR(read.texts[0].y, -10, Near);
}

TEST(DxfKinds, TrueColourGoesToTheNearestScreenColour)
{
    const DxfContent read = ReadFixture("true_colour.dxf");
    ASSERT_EQ(read.segments.size(), 2u);
    EXPECT_EQ(read.segments[0].colour, 2);   // green, over the line's red index
    EXPECT_EQ(read.segments[1].colour, 14);  // a light yellow
    EXPECT_EQ(ScreenColourOfRgb(0x000000), 8);  // never black
    EXPECT_EQ(ScreenColourOfRgb(0xFFFFFF), 15);
}

// ---- what is left out ---------------------------------------------------------------

std::string G(int code, const std::string& value)
{
    return std::to_string(code) + "\n" + value + "\n";
}

std::string Entities(const std::string& body)
{
    return G(0, "SECTION") + G(2, "ENTITIES") + body + G(0, "ENDSEC") + G(0, "EOF");
}

TEST(DxfKinds, KindsNotDrawnAreCountedAndSkippedRecordsToo)
{
    std::string blocks = G(0, "SECTION") + G(2, "BLOCKS");
    // Each block inserts the one before it: ten deep.
    blocks += G(0, "BLOCK") + G(2, "B0") + G(10, "0") + G(20, "0") + G(0, "LINE") + G(10, "0") + G(20, "0") +
              G(11, "1") + G(21, "0") + G(0, "ENDBLK");
    for (int i = 1; i <= 10; ++i) {
        blocks += G(0, "BLOCK") + G(2, "B" + std::to_string(i)) + G(10, "0") + G(20, "0") + G(0, "INSERT") +
                  G(2, "B" + std::to_string(i - 1)) + G(10, "0") + G(20, "1") + G(0, "ENDBLK");
    }
    blocks += G(0, "ENDSEC");
    const std::string body = G(0, "IMAGE") + G(8, "0") + G(0, "IMAGE") + G(0, "REGION") + G(0, "VIEWPORT") +
                             G(0, "INSERT") + G(2, "NOWHERE") + G(0, "INSERT") + G(2, "B10") + G(10, "0") +
                             G(20, "0") + G(0, "TEXT") + G(10, "0") + G(20, "0") + G(40, "1") +
                             G(1, std::string(70000, 'A')) + G(0, "LINE") + G(10, "5") + G(20, "5") + G(11, "6") +
                             G(21, "6");
    std::string text = blocks + Entities(body);
    text = text.substr(0, text.size() - G(0, "EOF").size());
    const DxfContent read = ReadDxfText(text + G(0, "EOF"));
    ASSERT_EQ(read.status, DxfStatus::Read);
    EXPECT_EQ(LeftOutText(read.report.leftOut), "Left out: 2 IMAGE, 1 INSERT, 1 REGION");
    // The insert nested deeper than eight, and the text's value too long to keep.
    EXPECT_EQ(read.report.skipped, 1 + 1);
    EXPECT_TRUE(read.texts.empty());
    EXPECT_TRUE(HasSegment(read, 5, -5, 6, -6));  // reading went on after them
}

// A kind's name comes from the file: what the message shows of it is printable, so that a
// name cannot move the terminal's cursor, change its title or ring it.
TEST(DxfKinds, KindsLeftOutAreNamedInPrintableCharacters)
{
    const DxfContent read =
        ReadDxfText(Entities(G(0, "\x1b[31mRED\x1b]0;title\a") + G(0, "CAF\xc9") + G(0, "A B") + G(0, "IMAGE")));
    ASSERT_EQ(read.status, DxfStatus::Read);
    EXPECT_EQ(LeftOutText(read.report.leftOut), "Left out: 1 ?[31MRED?]0;TITLE?, 1 A?B, 1 CAF?, 1 IMAGE");
}

TEST(DxfKinds, CountsAFileClaimsAreBoundedByWhatItHolds)
{
    const std::string blocks = G(0, "SECTION") + G(2, "BLOCKS") + G(0, "BLOCK") + G(2, "EMPTY") + G(10, "0") +
                               G(20, "0") + G(0, "ENDBLK") + G(0, "ENDSEC");
    std::string body = G(0, "INSERT") + G(2, "EMPTY") + G(70, "1000000000") + G(71, "1000000000") + G(44, "1") +
                       G(45, "1");  // a grid of 10^18 empty cells
    body += G(0, "POLYLINE") + G(70, "16") + G(71, "4000000000") + G(72, "4000000000") + G(0, "VERTEX") +
            G(10, "1") + G(20, "1") + G(0, "VERTEX") + G(10, "2") + G(20, "2") + G(0, "SEQEND");
    body += G(0, "POLYLINE") + G(70, "64") + G(0, "VERTEX") + G(70, "192") + G(10, "1") + G(20, "1") +
            G(0, "VERTEX") + G(70, "128") + G(71, "1") + G(72, "-7") + G(73, "99") + G(0, "SEQEND");
    for (int i = 0; i < 60; ++i) {
        body += G(0, "KIND" + std::to_string(i));
    }
    const DxfContent read = ReadDxfText(blocks + Entities(body));
    ASSERT_EQ(read.status, DxfStatus::Read);
    EXPECT_GT(read.report.skipped, 0);              // the grid's cells beyond a million
    EXPECT_TRUE(HasSegment(read, 1, -1, 2, -2));    // the mesh taken as its points in order
    EXPECT_EQ(read.report.leftOut.size(), 41u);     // forty kinds by name, the rest together
    EXPECT_EQ(read.report.leftOut.at("OTHER"), 20);
}

TEST(DxfKinds, FillsComeFromSolidFlagsAndPlanesAndStayWithinTheirMemory)
{
    const std::string square = G(10, "0") + G(20, "0") + G(11, "4") + G(21, "0") + G(12, "0") + G(22, "4") +
                               G(13, "4") + G(23, "4");
    auto hatch = [](const std::string& flag, const std::string& pattern) {
        return G(0, "HATCH") + G(2, pattern) + G(70, flag) + G(91, "1") + G(92, "2") + G(72, "0") + G(73, "1") +
               G(93, "3") + G(10, "0") + G(20, "0") + G(10, "4") + G(20, "0") + G(10, "0") + G(20, "4");
    };
    struct Case {
        const char* what;
        std::string body;
        size_t fills;
        double firstX;  // of the fill's second corner
    } const cases[] = {
        {"a trace", G(0, "TRACE") + square, 1, 4},
        {"a solid seen from below", G(0, "SOLID") + square + G(230, "-1"), 1, -4},
        {"a hatch of solid fill", hatch("1", "SOLID"), 1, 4},
        {"a hatch of the solid pattern", hatch("0", "SOLID"), 1, 4},
        {"a pattern hatch", hatch("0", "ANSI31"), 0, 0},
        {"a solid of one point", G(0, "SOLID") + G(10, "1") + G(20, "1") + G(11, "1") + G(21, "1") + G(12, "1") +
                                     G(22, "1"), 0, 0},
        {"a solid of two points", G(0, "SOLID") + G(10, "1") + G(20, "1"), 0, 0},
    };
    for (const Case& c : cases) {
        const DxfContent read = ReadDxfText(Entities(c.body));
        ASSERT_EQ(read.status, DxfStatus::Read) << c.what;
        EXPECT_FALSE(read.segments.empty() && c.fills > 0) << c.what;
        ASSERT_EQ(read.fills.size(), c.fills) << c.what;
        if (c.fills > 0) {
            EXPECT_NEAR(read.fills[0].loops.at(0).at(1).x, c.firstX, Near) << c.what;
        }
    }

    // A hatch of more points than the reader keeps for fills: its outline is given, its
    // fill counted; a later fill has its room again.
    std::string circles;
    for (int i = 0; i < 13000; ++i) {
        circles += G(72, "2") + G(10, std::to_string(i)) + G(20, "0") + G(40, "1") + G(50, "0") + G(51, "360") +
                   G(73, "1");
    }
    const std::string large = G(0, "HATCH") + G(2, "SOLID") + G(70, "1") + G(91, "1") + G(92, "1") +
                              G(93, "13000") + circles;
    const DxfContent read = ReadDxfText(Entities(large + G(0, "SOLID") + square));
    ASSERT_EQ(read.status, DxfStatus::Read);
    EXPECT_EQ(read.arcs.size(), 13000u);
    ASSERT_EQ(read.fills.size(), 1u);
    EXPECT_EQ(read.fills[0].kind, "SOLID");
    EXPECT_EQ(LeftOutText(read.report.leftOut, read.report.fillsLeftOut), "Left out: fill of 1 HATCH");
    // The same outline with a pattern: its pattern counted.
    const std::string patterned = G(0, "HATCH") + G(2, "ANSI31") + G(70, "0") + G(91, "1") + G(92, "1") +
                                  G(93, "13000") + circles + G(78, "1") + G(53, "45") + G(43, "0") + G(44, "0") +
                                  G(45, "-1") + G(46, "1") + G(79, "0");
    const DxfContent withPattern = ReadDxfText(Entities(patterned));
    EXPECT_TRUE(withPattern.fills.empty());
    EXPECT_EQ(LeftOutText({}, withPattern.report.fillsLeftOut, withPattern.report.patternsLeftOut),
              "Left out: pattern of 1 HATCH");
    EXPECT_EQ(LeftOutText({{"IMAGE", 2}}, {{"HATCH", 3}, {"SOLID", 1}}, {{"HATCH", 4}}),
              "Left out: 2 IMAGE, fill of 3 HATCH, fill of 1 SOLID, pattern of 4 HATCH");
    EXPECT_EQ(LeftOutText({}, {}, {{"HATCH", 1}}), "Left out: pattern of 1 HATCH");
}

// A pattern hatch carries its lines in its own plane, already scaled and turned: they are
// given in drawing units, y down, through the placing insert; a hatch with the name of a
// pattern only, or with pattern values beyond the drawing's limit, is counted.
TEST(DxfKinds, PatternHatchesGiveTheirLinesInThePlaneTheyArePlacedIn)
{
    const DxfContent read = ReadFixture("pattern_fill.dxf");
    ASSERT_EQ(read.status, DxfStatus::Read);
    ASSERT_EQ(read.fills.size(), 3u);
    EXPECT_TRUE(read.report.patternsLeftOut.empty());
    // The section lines: 45 degrees, a unit long, 3.175 apart across the lines, island kept.
    const DxfFill& section = read.fills[0];
    ASSERT_EQ(section.pattern.size(), 1u);
    EXPECT_EQ(section.loops.size(), 2u);
    const DxfPatternLine& line = section.pattern[0];
    EXPECT_NEAR(line.along.x, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(line.along.y, -std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(std::fabs(line.offset.x * line.along.y - line.offset.y * line.along.x), 3.175, 1e-6);
    EXPECT_TRUE(line.dashes.empty());
    // The drawing's own pattern: two families, the dashes as the file gives them.
    const DxfFill& own = read.fills[1];
    ASSERT_EQ(own.pattern.size(), 2u);
    EXPECT_EQ(own.pattern[0].dashes, (std::vector<double>{3, -1}));
    EXPECT_NEAR(own.pattern[0].base.x, 50, Near);
    EXPECT_NEAR(own.pattern[0].offset.x, 2, Near);
    EXPECT_NEAR(own.pattern[0].offset.y, -4, Near);
    EXPECT_NEAR(own.pattern[1].base.x, 52, Near);
    EXPECT_NEAR(own.pattern[1].along.y, -1, Near);
    // Through the insert, a quarter turn round and twice the size: lines at 135 degrees, a unit
    // two long, from the insert's point, 6.35 apart.
    const DxfFill& placed = read.fills[2];
    ASSERT_EQ(placed.pattern.size(), 1u);
    const DxfPatternLine& turned = placed.pattern[0];
    EXPECT_NEAR(turned.base.x, 100, Near);
    EXPECT_NEAR(turned.base.y, 0, Near);
    EXPECT_NEAR(turned.along.x, -std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(turned.along.y, -std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(std::fabs(turned.offset.x * turned.along.y - turned.offset.y * turned.along.x) / 2.0, 6.35, 1e-5);

    auto hatch = [](const std::string& pattern) {
        return G(0, "HATCH") + G(2, "ANSI31") + G(70, "0") + G(91, "1") + G(92, "2") + G(72, "0") + G(73, "1") +
               G(93, "3") + G(10, "0") + G(20, "0") + G(10, "4") + G(20, "0") + G(10, "0") + G(20, "4") + G(75, "1") +
               G(76, "1") + G(52, "0") + G(41, "1") + G(77, "0") + pattern;
    };
    struct Case {
        const char* what;
        std::string pattern;
        size_t fills;
    } const cases[] = {
        {"a line", G(78, "1") + G(53, "45") + G(43, "0") + G(44, "0") + G(45, "-1") + G(46, "1") + G(79, "0"), 1},
        {"no lines", G(78, "0"), 0},
        {"no count", "", 0},
        {"an offset beyond the limit",
         G(78, "1") + G(53, "45") + G(43, "0") + G(44, "0") + G(45, "1e30") + G(46, "1") + G(79, "0"), 0},
        {"a dash that is no number",
         G(78, "1") + G(53, "0") + G(43, "0") + G(44, "0") + G(45, "0") + G(46, "1") + G(79, "1") + G(49, "nan"), 0},
    };
    // Seen from below, the plane is mirrored: the base point and the lines' direction with it.
    const std::string dashedLine = G(78, "1") + G(53, "30") + G(43, "2") + G(44, "1") + G(45, "0") + G(46, "1") +
                                   G(79, "2") + G(49, "1") + G(49, "-0.5");
    const DxfContent below = ReadDxfText(Entities(hatch(dashedLine) + G(210, "0") + G(220, "0") + G(230, "-1")));
    ASSERT_EQ(below.fills.size(), 1u);
    ASSERT_EQ(below.fills[0].pattern.size(), 1u);
    const DxfPatternLine& mirrored = below.fills[0].pattern[0];
    EXPECT_NEAR(mirrored.base.x, -2, Near);
    EXPECT_NEAR(mirrored.base.y, -1, Near);
    EXPECT_NEAR(mirrored.along.x, -std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(mirrored.along.y, -0.5, 1e-9);
    EXPECT_NEAR(mirrored.offset.x, 0, Near);
    EXPECT_NEAR(mirrored.offset.y, -1, Near);
    EXPECT_EQ(mirrored.dashes, (std::vector<double>{1, -0.5}));
    EXPECT_NEAR(below.fills[0].loops.at(0).at(1).x, -4, Near);

    for (const Case& c : cases) {
        const DxfContent one = ReadDxfText(Entities(hatch(c.pattern)));
        ASSERT_EQ(one.status, DxfStatus::Read) << c.what;
        EXPECT_EQ(one.segments.size(), 3u) << c.what;  // the outline always
        EXPECT_EQ(one.fills.size(), c.fills) << c.what;
        EXPECT_EQ(LeftOutText(one.report.leftOut, one.report.fillsLeftOut, one.report.patternsLeftOut),
                  c.fills == 0 ? "Left out: pattern of 1 HATCH" : "")
            << c.what;
    }
}

// A sink that stops after a number of asks, as Esc does.
class StopAfter : public DxfSink {
public:
    explicit StopAfter(int asks) : asks_(asks) {}
    void Begin() override { began = true; }
    void Segment(const DxfSegment&) override { ++segments; }
    void Circle(const DxfRound&) override {}
    void Arc(const DxfArc&) override {}
    void Text(const DxfText&) override {}
    bool KeepReading() override { return --asks_ > 0; }
    bool began = false;
    int segments = 0;

private:
    int asks_;
};

TEST(DxfKinds, TheSinkStopsTheReadInEitherPass)
{
    std::string body;
    for (int i = 0; i < 60000; ++i) {
        body += G(0, "LINE") + G(10, std::to_string(i)) + G(20, "0") + G(11, std::to_string(i)) + G(21, "1");
    }
    const std::string text = Entities(body);  // about 2.5 megabytes: several stretches
    {
        DxfMemoryInput in(text);
        StopAfter sink(1);
        EXPECT_EQ(ReadDxf(in, sink).status, DxfStatus::Stopped);
        EXPECT_FALSE(sink.began);  // stopped while the file was checked: nothing was given
    }
    {
        DxfMemoryInput in(text);
        StopAfter sink(14);
        EXPECT_EQ(ReadDxf(in, sink).status, DxfStatus::Stopped);
        EXPECT_TRUE(sink.began);
        EXPECT_GT(sink.segments, 0);
        EXPECT_LT(sink.segments, 60000);
    }
    {
        DxfMemoryInput in(text);
        StopAfter sink(1000000);
        EXPECT_EQ(ReadDxf(in, sink).status, DxfStatus::Read);
        EXPECT_EQ(sink.segments, 60000);
    }
}

}  // namespace
