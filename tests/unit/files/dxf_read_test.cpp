// The DXF reader: files this program writes read back to the same drawing, and small files
// of every entity kind as other programs write them.
#include <cmath>
#include <string>

#include "files/dxf_read.h"
#include "files_fixture.h"
#include "files/files.h"
#include "text/text.h"

namespace {

// Group code / value pairs as a DXF text, one pair per two lines.
struct Dxf {
    // Grows by one pair per G call, so the order of calls is the order of groups in the file.
    std::string text;

    // Returns the same object, so a chain of calls keeps appending to one text.
    Dxf& G(int code, const std::string& value)
    {
        text += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    // Nine significant digits are enough to carry a float through text unchanged. Large values
    // come out with an exponent: 2e18 is written as 2e+18.
    Dxf& R(int code, double value)
    {
        char digits[40];
        std::snprintf(digits, sizeof digits, "%.9g", value);
        return G(code, digits);
    }
    // A DXF point spreads over three codes ten apart: P(11, x, y) writes x under 11, y under 21
    // and a zero z under 31.
    Dxf& P(int code, double x, double y) { return R(code, x).R(code + 10, y).R(code + 20, 0.0); }
    Dxf& Begin(const std::string& section) { return G(0, "SECTION").G(2, section); }
    Dxf& End() { return G(0, "ENDSEC"); }
    // Appends the end mark to the stored text itself, so call it once, after the last section is
    // closed.
    std::string Done() { return G(0, "EOF").text; }
    // A negative colour marks the layer as off, and bit 1 of flags marks it as frozen. Both must
    // read back as a negative layer number.
    Dxf& Layer(const std::string& name, int colour, int flags = 0)
    {
        return G(0, "LAYER").G(2, name).G(70, std::to_string(flags)).G(62, std::to_string(colour)).G(6, "CONTINUOUS");
    }
    // Writes no colour group, so the line takes the colour of its layer.
    Dxf& Line(const std::string& layer, double x1, double y1, double x2, double y2)
    {
        return G(0, "LINE").G(8, layer).P(10, x1, y1).P(11, x2, y2);
    }
};

// Tolerance for coordinates and angles that pass through scaling or trigonometry. Values that are
// merely copied or negated are compared exactly.
constexpr float Near = 1e-4f;

// The writer negates y and the reader negates it back, so -5.5 must return as -5.5. Colour, dashes
// and the sign of the layer make the same round trip.
TEST_F(FilesTest, DxfWrittenHereReadsBackToTheSameDrawing)
{
    Program q(sys);
    PutLine(q, 10, 20, 110, 20, 15, 1);          // white, solid
    PutLine(q, 0, -5.5f, 3.25f, 7, 4.204f, 3);   // red, dashed
    PutLine(q, 1, 1, 2, 2, 2, -3);               // hidden beside visible ones of layer 3
    PutLine(q, 5, 5, 6, 6, 14, -7);              // a layer with only hidden records
    PutCircle(q, 40, -30, 12.5f, 2);
    const DxfContent read = ReadDxfText(EncodeDxf(q));

    ASSERT_EQ(read.status, DxfStatus::Read);
    // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the end.
    ASSERT_EQ(read.segments.size(), 4u);
    const DxfSegment& white = read.segments[0];
    EXPECT_EQ(white.x1, 10);
    EXPECT_EQ(white.y1, 20);
    EXPECT_EQ(white.x2, 110);
    EXPECT_EQ(white.y2, 20);
    EXPECT_EQ(white.colour, 15);
    EXPECT_FALSE(white.dashed);
    EXPECT_EQ(white.layer, 1);
    const DxfSegment& red = read.segments[1];
    EXPECT_EQ(red.y1, -5.5f);
    EXPECT_EQ(red.x2, 3.25f);
    EXPECT_EQ(red.colour, 4);
    EXPECT_TRUE(red.dashed);
    EXPECT_EQ(red.layer, 3);
    // Layer 3 also has a visible line, so the hidden one is written on a DXF layer of its own. The
    // reader has to bring that layer back to -3 and not hand out a new number.
    EXPECT_EQ(read.segments[2].layer, -3);
    EXPECT_EQ(read.segments[2].colour, 2);
    EXPECT_EQ(read.segments[3].layer, -7);
    ASSERT_EQ(read.circles.size(), 1u);
    EXPECT_EQ(read.circles[0].cx, 40);
    EXPECT_EQ(read.circles[0].cy, -30);
    EXPECT_EQ(read.circles[0].radius, 12.5f);
    EXPECT_EQ(read.circles[0].layer, 2);
}

// A layer whose name is a number keeps it, and the others fill the gaps in table order: "0"
// becomes 1, WALLS skips 2 and becomes 3, Doors 4, FROZEN 5. UNLISTED is in no table and gets the
// next one, 6.
TEST(DxfRead, ForeignLayersTakeFreeNumbersAndKeepTheirStateAndColour)
{
    Dxf d;
    d.Begin("TABLES").G(0, "TABLE").G(2, "LAYER");
    d.Layer("0", 7).Layer("WALLS", 1).Layer("2", 3).Layer("Doors", -5).Layer("FROZEN", 2, 1);
    d.G(0, "ENDTAB").End();
    d.Begin("ENTITIES");
    d.Line("0", 0, 0, 1, 0).Line("WALLS", 0, 0, 1, 0).Line("2", 0, 0, 1, 0);
    d.Line("DOORS", 0, 0, 1, 0).Line("FROZEN", 0, 0, 1, 0).Line("UNLISTED", 0, 0, 1, 0);
    d.End();
    const DxfContent read = ReadDxfText(d.Done());

    ASSERT_EQ(read.segments.size(), 6u);
    EXPECT_EQ(read.segments[0].layer, 1);   // the default layer
    EXPECT_EQ(read.segments[1].layer, 3);   // 2 is taken by the layer named "2"
    EXPECT_EQ(read.segments[2].layer, 2);
    EXPECT_EQ(read.segments[3].layer, -4);  // off, matched without regard to case
    EXPECT_EQ(read.segments[4].layer, -5);  // frozen
    EXPECT_EQ(read.segments[5].layer, 6);   // met first in the entities
    EXPECT_EQ(read.segments[0].colour, 15);  // by layer: index 7
    EXPECT_EQ(read.segments[1].colour, 4);   // index 1, pure red
    EXPECT_EQ(read.segments[2].colour, 2);   // index 3, pure green
}

TEST(DxfRead, ArcsPolylinesAndBulgesBecomeArcsCounterClockwiseAsSeen)
{
    Dxf d;
    d.Begin("ENTITIES");
    // From 350 to 10 degrees the arc crosses zero, so the sweep is 10 - 350 + 360 = 20. The
    // centre's y changes sign, but the angles stay as written.
    d.G(0, "ARC").G(8, "0").P(10, 5, 5).R(40, 2).R(50, 350).R(51, 10);
    // A closed square with one half-circle bulge on its first side.
    d.G(0, "LWPOLYLINE").G(8, "0").G(90, "4").G(70, "1");
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 4 x 45 = 180 degrees.
    // Group 42 follows its vertex and bends the side that starts there, here (0, 0) to (10, 0).
    d.R(10, 0).R(20, 0).R(42, 1).R(10, 10).R(20, 0).R(10, 10).R(20, 10).R(10, 0).R(20, 10);
    // The older form of a polyline: each vertex is an entity of its own and SEQEND closes the run.
    // Flag 70 is 0, so no side leads back to the start.
    d.G(0, "POLYLINE").G(8, "0").G(66, "1").G(70, "0");
    d.G(0, "VERTEX").G(8, "0").P(10, 0, 0).G(0, "VERTEX").G(8, "0").P(10, 3, 4).R(42, -1);
    d.G(0, "VERTEX").G(8, "0").P(10, 3, 8).G(0, "SEQEND").G(8, "0");
    d.End();
    const DxfContent read = ReadDxfText(d.Done());

    ASSERT_EQ(read.arcs.size(), 3u);
    EXPECT_NEAR(read.arcs[0].cx, 5, Near);
    EXPECT_NEAR(read.arcs[0].cy, -5, Near);
    EXPECT_NEAR(read.arcs[0].startAngle, 350, Near);
    EXPECT_NEAR(read.arcs[0].sweep, 20, Near);
    // Bulge 1 from (0, 0) to (10, 0): the half circle below the side, centre (5, 0).
    EXPECT_NEAR(read.arcs[1].cx, 5, Near);
    EXPECT_NEAR(read.arcs[1].cy, 0, Near);
    EXPECT_NEAR(read.arcs[1].radius, 5, Near);
    EXPECT_NEAR(read.arcs[1].startAngle, 180, Near);
    EXPECT_NEAR(read.arcs[1].sweep, 180, Near);
    // Bulge -1 from (3, 4) to (3, 8): clockwise, so counter-clockwise from (3, 8).
    EXPECT_NEAR(read.arcs[2].cx, 3, Near);
    EXPECT_NEAR(read.arcs[2].cy, -6, Near);
    // Seen from the centre (3, 6) in file coordinates, (3, 8) lies straight up, which is 90
    // degrees.
    EXPECT_NEAR(read.arcs[2].startAngle, 90, Near);
    EXPECT_NEAR(read.arcs[2].sweep, 180, Near);
    ASSERT_EQ(read.segments.size(), 4u);  // three sides of the square, one polyline side
    // The bulged side became an arc, so the square leaves segments 0 to 2. The last runs from (0,
    // 10) back to (0, 0), with y negated.
    EXPECT_EQ(read.segments[2].x1, 0);
    EXPECT_EQ(read.segments[2].y1, -10);
    EXPECT_EQ(read.segments[2].x2, 0);
    EXPECT_EQ(read.segments[2].y2, 0);  // the closing side
    EXPECT_EQ(read.segments[3].x2, 3);
    EXPECT_EQ(read.segments[3].y2, -4);
}

TEST(DxfRead, TextAndMTextKeepHeightAngleAndLines)
{
    Dxf d;
    d.Begin("ENTITIES");
    d.G(0, "TEXT").G(8, "0").P(10, 1, 2).R(40, 2.5).R(50, 90).G(1, "45%%d ok");
    // Long MTEXT is split over groups 3 and 1, which must be joined before the codes are read:
    // here the word "First" is cut in two. The braces and the font code vanish, \P starts a new
    // line and \~ is a space.
    d.G(0, "MTEXT").G(8, "0").P(10, 0, 20).R(40, 3).G(3, "{\\fArial|b0;Fi").G(1, "rst}\\PSecond\\~line");
    d.End();
    const DxfContent read = ReadDxfText(d.Done());

    ASSERT_EQ(read.texts.size(), 3u);
    EXPECT_EQ(read.texts[0].text, "45" + FontCharacters(U'°') + " ok");
    EXPECT_EQ(read.texts[0].x, 1);
    EXPECT_EQ(read.texts[0].y, -2);
    EXPECT_EQ(read.texts[0].height, 2.5f);
    EXPECT_NEAR(read.texts[0].angle, 90, Near);
    EXPECT_EQ(read.texts[1].text, "First");
    EXPECT_NEAR(read.texts[1].y, -17, Near);  // the top of the first line at y 20
    EXPECT_EQ(read.texts[2].text, "Second line");
    // The first baseline is one height below the top, 20 - 3 = 17. The next is 5 lower, 5/3 of the
    // height, giving 12.
    EXPECT_NEAR(read.texts[2].y, -12, Near);
}

// A right-aligned or centred text with accented letters ends where the same text without
// the accents ends: a mark takes no room of its own.
TEST(DxfRead, AccentedLettersTakeTheRoomOfTheirLetters)
{
    // In group 72, 1 is centred and 2 is right-aligned. Both place the text by the second point, x
    // = 100, so the start x depends on the measured width.
    for (const char* across : {"1", "2"}) {
        Dxf d;
        d.Begin("ENTITIES");
        d.G(0, "TEXT").G(8, "0").P(10, 0, 0).P(11, 100, 0).R(40, 5).G(72, across).G(1, "\\U+00C9t\\U+00E9 \\U+0141\\U+00F3d\\U+017A");
        d.G(0, "TEXT").G(8, "0").P(10, 0, 0).P(11, 100, 0).R(40, 5).G(72, across).G(1, "Ete Lodz");
        d.End();
        const DxfContent read = ReadDxfText(d.Done());
        ASSERT_EQ(read.texts.size(), 2u);
        // Without this check a reader that simply dropped the accents would pass as well.
        EXPECT_NE(read.texts[0].text, read.texts[1].text);
        EXPECT_NEAR(read.texts[0].x, read.texts[1].x, Near) << "72 = " << across;
    }
}

// The steps are base point, scale, rotation, then insertion point. The line's end (3, 0) becomes
// (2, 0), (4, 0), (0, 4) and (10, 14), and y is negated to -14. The block is found although its
// name differs in case, and an insert of an unknown block adds nothing.
TEST(DxfRead, InsertsPlaceTheirBlockByPointScaleAndRotation)
{
    Dxf d;
    d.Begin("BLOCKS").G(0, "BLOCK").G(8, "0").G(2, "TICK").P(10, 1, 0);
    d.Line("0", 1, 0, 3, 0).G(0, "CIRCLE").G(8, "0").P(10, 1, 0).R(40, 1);
    d.G(0, "ENDBLK").G(8, "0").End();
    d.Begin("ENTITIES");
    d.G(0, "INSERT").G(8, "LEGS").G(2, "tick").P(10, 10, 10).R(41, 2).R(42, 2).R(50, 90);
    d.G(0, "INSERT").G(8, "0").G(2, "MISSING").P(10, 0, 0);
    d.End();
    const DxfContent read = ReadDxfText(d.Done());

    ASSERT_EQ(read.segments.size(), 1u);
    EXPECT_NEAR(read.segments[0].x1, 10, Near);
    EXPECT_NEAR(read.segments[0].y1, -10, Near);
    EXPECT_NEAR(read.segments[0].x2, 10, Near);
    EXPECT_NEAR(read.segments[0].y2, -14, Near);  // 2 x 2 long, turned to point upwards
    EXPECT_EQ(read.segments[0].layer, 2);         // layer 0 inside takes the insert's layer
    ASSERT_EQ(read.circles.size(), 1u);
    EXPECT_NEAR(read.circles[0].radius, 2, Near);
}

TEST(DxfRead, BadFilesGiveNothing)
{
    Dxf good;
    good.Begin("ENTITIES").Line("0", 0, 0, 1, 1).Line("0", 2, 2, 3, 3).End();
    const std::string whole = good.Done();
    // Shows that the uncut text is good, so the failures below come from the cutting alone.
    ASSERT_EQ(ReadDxfText(whole).segments.size(), 2u);
    // The text ends in "0", "EOF" and their line ends, six characters. Each cut drops at least
    // five, so no part of EOF survives. Length 0 covers the empty file.
    for (size_t length = 0; length + 4 < whole.size(); length += 7) {
        const DxfContent cut = ReadDxfText(whole.substr(0, length));
        EXPECT_EQ(cut.status, DxfStatus::Damaged) << length;
        EXPECT_TRUE(cut.segments.empty()) << length;
    }
    // The length is given because the text holds null characters; without it the string would stop
    // at the first one, after 17 characters.
    const std::string binary("AC-like binary\r\n\x1a\0\0\0", 20);
    EXPECT_EQ(ReadDxfText(binary).status, DxfStatus::Binary);
    // A group code that is not a number spoils the whole file, even with EOF in place.
    EXPECT_EQ(ReadDxfText("zero\nSECTION\n0\nEOF\n").status, DxfStatus::Damaged);
}

TEST(DxfRead, ValuesThatCannotBeDrawnAreSkippedWithTheirEntity)
{
    Dxf d;
    d.Begin("ENTITIES");
    d.G(0, "LINE").G(8, "0").G(10, "nan").G(20, "0").G(11, "1").G(21, "1");
    // Above the largest float, about 3.4e38, so it cannot be stored as a finite one. The -3e38
    // below does fit a float and is still refused.
    d.G(0, "LINE").G(8, "0").G(10, "1e39").G(20, "0").G(11, "1").G(21, "1");
    d.G(0, "LINE").G(8, "0").G(10, "0").G(20, "-3e38").G(11, "1").G(21, "1");  // beyond the limit
    d.G(0, "CIRCLE").G(8, "0").P(10, 0, 0).R(40, 2e18);
    d.G(0, "CIRCLE").G(8, "0").P(10, 0, 0).R(40, -3);
    d.G(0, "ARC").G(8, "0").P(10, 0, 0).R(40, 1).G(50, "inf").R(51, 3);
    // A good line after the bad entities shows that the reader carries on past them.
    d.Line("0", 4, 4, 5, 5);
    d.End();
    const DxfContent read = ReadDxfText(d.Done());
    ASSERT_EQ(read.segments.size(), 1u);
    EXPECT_EQ(read.segments[0].x1, 4);
    EXPECT_TRUE(read.circles.empty());
    EXPECT_TRUE(read.arcs.empty());
}

TEST(DxfRead, ColourIndicesGoToTheNearestScreenColourButNeverBlack)
{
    // Index 0 means "by block" and 300 is outside the table of 1 to 255; both fall back to 15.
    struct Case {
        int index, colour;
    } const cases[] = {
        {1, 4}, {2, 14}, {3, 2}, {4, 11}, {5, 1}, {6, 13}, {7, 15}, {8, 7}, {9, 7},
        {250, 8}, {172, 1}, {92, 2}, {30, 6}, {0, 15}, {300, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenColourOfIndex(c.index), c.colour) << c.index;
    }
    // Starts at 1 because no index reads back as 0. The other screen colours must survive writing
    // and reading unchanged.
    for (int colour = 1; colour < 16; ++colour) {
        EXPECT_EQ(ScreenColourOfIndex(DxfColour(colour)), colour) << colour;
    }
}

}  // namespace
