// The drawing file: its byte layout, the loader's rules for big and damaged files, and
// saving then loading the same drawing.
#include <limits>

#include "drawing_bytes.h"
#include "files/files.h"
#include "files_fixture.h"
#include "store/store.h"
#include "view/view.h"

namespace {

// complete.dwg: two lines (pen 12.204 on layer 1; pen 7 on hidden layer 3), one stroke
// on layer 2, one circle on hidden layer 4, trailer text size 0.75, 3 places, units "mm".
// no_trailer.dwg: the same without the trailer. units_100.dwg: trailer size 1, 4 places,
// units length 100 followed by the characters FEET.

void ExpectFixtureDrawing(const Program& q)
{
    const LineStore& ls = q.lines;
    // The fatal checks on the counts leave this helper before it reads slots that were not loaded.
    // They end only the helper, so the calling test goes on with its own checks.
    ASSERT_EQ(ls.LineCount, 2);
    // The values stand in the order of the file's line record: pen, x1, y1, x2, y2, layer. A
    // hidden layer is stored as a negative number, so layer 3 is expected as -3. The array counts
    // from 0 and the store from 1, hence lines[i - 1] below.
    const float lines[2][6] = {{12.204f, 10, 20, 110, 20, 1}, {7, 10, 20, 10, 120, -3}};
    for (int i = 1; i <= 2; ++i) {
        const float* want = lines[i - 1];
        EXPECT_EQ(ls.Pen[i], want[0]) << i;
        EXPECT_EQ(ls.X1[i], want[1]) << i;
        EXPECT_EQ(ls.Y1[i], want[2]) << i;
        EXPECT_EQ(ls.X2[i], want[3]) << i;
        EXPECT_EQ(ls.Y2[i], want[4]) << i;
        EXPECT_EQ(ls.Layer[i], want[5]) << i;
    }
    const TextStore& ts = q.text;
    ASSERT_EQ(ts.TextCount, 1);
    EXPECT_EQ(ts.X1[1], 1.5f);
    EXPECT_EQ(ts.Y1[1], 2.5f);
    EXPECT_EQ(ts.X2[1], 3.5f);
    EXPECT_EQ(ts.Y2[1], 4.5f);
    EXPECT_EQ(ts.Layer[1], 2.0f);
    const CircleTable& ct = q.circles;
    ASSERT_EQ(ct.CircleCount, 1);
    EXPECT_EQ(ct.CentreX[1], 50.0f);
    EXPECT_EQ(ct.CentreY[1], 60.0f);
    EXPECT_EQ(ct.Radius[1], 25.0f);
    EXPECT_EQ(ct.Layer[1], -4);
}

}  // namespace

// The round trip is closed at the byte level: a field that is loaded wrongly and written back the
// same way passes the byte comparison, so the values are checked one by one first.
TEST_F(FilesTest, CompleteFileLoadsFieldByFieldAndSavesToTheSameBytes)
{
    WriteHostFile("HOUSE.DWG", Fixture("complete.dwg"));
    // Set beforehand so that the check after the load shows the flag being cleared, not merely
    // never set.
    p.drawing.DrawingChanged = true;
    ASSERT_TRUE(LoadDrawing(p, "HOUSE.DWG"));
    ExpectFixtureDrawing(p);
    EXPECT_EQ(p.textSettings.TextSize, 0.75f);
    EXPECT_EQ(p.dimension.DecimalPlaces, 3);
    EXPECT_EQ(p.dimension.Units, "mm");
    EXPECT_EQ(p.drawing.DrawingName, "HOUSE");
    EXPECT_FALSE(p.drawing.DrawingChanged);

    // Comparing all the bytes also covers what the field checks don't look at, such as the header
    // values after the line count.
    const std::vector<std::uint8_t> saved = EncodeDrawing(p);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), Fixture("complete.dwg"));
}

TEST_F(FilesTest, SaveThenLoadGivesTheSameDrawing)
{
    // The values mix signs, fractions, very large and very small magnitudes, and visible and
    // hidden layers. The file holds raw floats, so the comparisons after loading can be exact.
    PutLine(p, 1.25f, -2.5f, 300, 400.75f, 12.204f, 1);
    PutLine(p, 5, 6, 7, 8, 7, -3);
    PutLine(p, -1e6f, 1e-6f, 0, 0, 15, 99);
    PutStroke(p, 10, 11, 12, 13, 2);
    PutStroke(p, 14, 15, 16, 17, -2);
    PutCircle(p, 100, 200, 30, 1);
    PutCircle(p, 0.5f, 0.25f, 0.125f, -5);
    p.textSettings.TextSize = 1.125f;
    p.dimension.DecimalPlaces = 4;
    p.dimension.Units = "Feet";
    ASSERT_TRUE(WriteDrawing(p, "PLAN.DWG"));
    // The sum spells out the layout: an 18-byte header (16-bit line count and four floats), 24
    // bytes a line, a 16-bit count and 20 bytes a stroke, a 16-bit count and 14 bytes a circle.
    // The trailer has a 4-byte text size, 2 bytes for the places, 2 for the units length and 2 for
    // each character of "Feet". Here that is 18 + 72 + 2 + 40 + 2 + 28 + 16 = 178.
    EXPECT_EQ(ReadHostFile("PLAN.DWG").size(), 18u + 3 * 24 + 2 + 2 * 20 + 2 + 2 * 14 + 4 + 2 + 2 + 4 * 2);

    // The second program shares the host but has its own stores, so whatever it holds after the
    // load came through the file.
    Program q(sys);
    ASSERT_TRUE(LoadDrawing(q, "PLAN.DWG"));
    ASSERT_EQ(q.lines.LineCount, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(q.lines.X1[i], p.lines.X1[i]) << i;
        EXPECT_EQ(q.lines.Y1[i], p.lines.Y1[i]) << i;
        EXPECT_EQ(q.lines.X2[i], p.lines.X2[i]) << i;
        EXPECT_EQ(q.lines.Y2[i], p.lines.Y2[i]) << i;
        EXPECT_EQ(q.lines.Pen[i], p.lines.Pen[i]) << i;
        EXPECT_EQ(q.lines.Layer[i], p.lines.Layer[i]) << i;
    }
    ASSERT_EQ(q.text.TextCount, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(q.text.X1[i], p.text.X1[i]) << i;
        EXPECT_EQ(q.text.Y2[i], p.text.Y2[i]) << i;
        EXPECT_EQ(q.text.Layer[i], p.text.Layer[i]) << i;
    }
    ASSERT_EQ(q.circles.CircleCount, 2);
    EXPECT_EQ(q.circles.Radius[2], 0.125f);
    EXPECT_EQ(q.circles.Layer[2], -5);
    EXPECT_EQ(q.textSettings.TextSize, 1.125f);
    EXPECT_EQ(q.dimension.DecimalPlaces, 4);
    EXPECT_EQ(q.dimension.Units, "Feet");
    EXPECT_EQ(q.drawing.DrawingName, "PLAN");
}

// A file without a trailer keeps the settings in force before the load. With a units length of 100
// and only four characters behind it, the size and places are still taken but the units become
// empty.
TEST_F(FilesTest, TrailerRules)
{
    struct Case {
        const char* fixture;
        float size;
        int places;
        const char* units;
    };
    // Settings before the load: size 2, 5 places, units "in".
    const Case cases[] = {
        {"no_trailer.dwg", 2.0f, 5, "in"},
        {"units_100.dwg", 1.0f, 4, ""},
        {"complete.dwg", 0.75f, 3, "mm"},
    };
    for (const Case& c : cases) {
        Program q(sys);
        // These settings differ from the values in both trailers, so a kept setting can be told
        // from a loaded one.
        q.textSettings.TextSize = 2.0f;
        q.dimension.DecimalPlaces = 5;
        q.dimension.Units = "in";
        WriteHostFile("D.DWG", Fixture(c.fixture));
        ASSERT_TRUE(LoadDrawing(q, "D.DWG")) << c.fixture;
        ExpectFixtureDrawing(q);
        EXPECT_EQ(q.textSettings.TextSize, c.size) << c.fixture;
        EXPECT_EQ(q.dimension.DecimalPlaces, c.places) << c.fixture;
        EXPECT_EQ(q.dimension.Units, c.units) << c.fixture;
    }
    // The size, 18 + 48 + 2 + 20 + 2 + 14 = 104, shows that the file ends right after its only
    // circle, with no byte of a trailer.
    EXPECT_EQ(Fixture("no_trailer.dwg").size(), 18u + 24 * 2 + 2 + 20 * 1 + 2 + 14 * 1);
}

TEST_F(FilesTest, DamagedFilesAreReadAsFarAsTheirRecordsAreWhole)
{
    WriteHostFile("T.DWG", Fixture("truncated.dwg"));
    ASSERT_TRUE(LoadDrawing(p, "T.DWG"));
    EXPECT_EQ(p.lines.LineCount, 2);
    EXPECT_EQ(p.lines.X1[2], 3.0f);
    EXPECT_EQ(p.lines.Pen[2], 2.0f);
    EXPECT_EQ(p.text.TextCount, 0);
    EXPECT_EQ(p.circles.CircleCount, 0);

    Program q(sys);
    // The line read before the damage is kept, and the load still succeeds.
    WriteHostFile("N.DWG", Fixture("negative_count.dwg"));
    ASSERT_TRUE(LoadDrawing(q, "N.DWG"));
    EXPECT_EQ(q.lines.LineCount, 1);
    EXPECT_EQ(q.lines.Y2[1], 4.0f);
    EXPECT_EQ(q.text.TextCount, 0);

    // Every prefix of a complete file loads without harm; one that holds no whole record
    // (but some bytes) holds no drawing, and the drawing stays.
    const std::string whole = Fixture("complete.dwg");
    for (std::size_t n = 0; n < whole.size(); ++n) {
        Program r(sys);
        // This line stands for the drawing already open: a refused load must leave it, which shows
        // as a count of 1.
        PutLine(r, 9, 9, 9, 9, 15, 1);
        WriteHostFile("P.DWG", whole.substr(0, n));
        const int expectLines = n < 18 ? 0 : static_cast<int>(n - 18) / 24 > 2 ? 2 : static_cast<int>(n - 18) / 24;
        // An empty file is the exception: it loads as an empty drawing and replaces the line put
        // in above. Prefixes of 1 to 41 bytes are refused.
        const bool holds = n == 0 || expectLines > 0;
        EXPECT_EQ(LoadDrawing(r, "P.DWG"), holds) << n;
        EXPECT_EQ(r.lines.LineCount, holds ? expectLines : 1) << n;
    }
}

TEST_F(FilesTest, MissingFileChangesNothing)
{
    PutLine(p, 1, 2, 3, 4, 15, 1);
    p.drawing.DrawingName = "OLD";
    EXPECT_FALSE(LoadDrawing(p, "NOPE.DWG"));
    // A folder exists under the name asked for but cannot be read as a file; both the full load
    // and the plain read must refuse it.
    std::filesystem::create_directory(dir / "FOLDER.DWG");
    EXPECT_FALSE(LoadDrawing(p, "FOLDER.DWG"));
    EXPECT_FALSE(ReadDrawing(p, "FOLDER.DWG"));
    EXPECT_EQ(p.lines.LineCount, 1);
    EXPECT_EQ(p.drawing.DrawingName, "OLD");
}

TEST_F(FilesTest, FileLargerThanTheStoreEnlargesIt)
{
    // One line more than the initial capacity is the smallest file that forces the store to grow.
    WriteHostFile("BIG.DWG", ManyLinesFile(InitialLineCapacity + 1));
    ASSERT_TRUE(LoadDrawing(p, "BIG.DWG"));
    EXPECT_EQ(p.lines.LineCount, InitialLineCapacity + 1);
    EXPECT_GE(p.lines.LineCapacity, InitialLineCapacity + 1);
    // Each generated line has its own number as x1, so the last slot shows that no record was lost
    // or shifted while the store grew.
    EXPECT_EQ(p.lines.X1[InitialLineCapacity + 1], static_cast<float>(InitialLineCapacity + 1));
    // The stroke and circle come after all the lines, so finding them shows that reading went on
    // at the right byte.
    EXPECT_EQ(p.text.TextCount, 1);
    EXPECT_EQ(p.circles.CircleCount, 1);
}

// The lines past the capacity are counted and left out; what follows them is read, and the
// drawing is marked as not the whole of its file.
TEST_F(FilesTest, WithExpandedTextTheLinesPastTheCapacityAreLeftOutAndCounted)
{
    // With this flag set the line store keeps its capacity during the load, so the same file that
    // enlarged it in the test above now overflows by one line.
    p.text.ExpandedText = true;
    WriteHostFile("BIG.DWG", ManyLinesFile(InitialLineCapacity + 1));
    ASSERT_TRUE(LoadDrawing(p, "BIG.DWG"));
    EXPECT_EQ(p.lines.LineCapacity, InitialLineCapacity);
    EXPECT_EQ(p.lines.LineCount, InitialLineCapacity);
    EXPECT_EQ(p.lines.X1[InitialLineCapacity], static_cast<float>(InitialLineCapacity));
    EXPECT_EQ(p.drawing.LeftOut.lines, 1);
    EXPECT_EQ(p.circles.CircleCount, 1);
    EXPECT_EQ(p.drawing.IncompleteFile, "BIG.DWG");
    EXPECT_EQ(LeftOutText(p.drawing.LeftOut), "Drawing larger than memory: 1 line left out");
    // The three numbers are lines, strokes and circles. Kinds with a count of 0 are not named, as
    // the message above shows, and a count of 1 takes the singular.
    EXPECT_EQ(LeftOutText({20767, 2, 6}), "Drawing larger than memory: 20767 lines, 2 text strokes, 6 circles left out");

    // A drawing that fits is whole again.
    WriteHostFile("SMALL.DWG", ManyLinesFile(10));
    // The same program loads again, so the count and file name left by the first load have to be
    // reset.
    ASSERT_TRUE(LoadDrawing(p, "SMALL.DWG"));
    EXPECT_FALSE(p.drawing.LeftOut.Any());
    EXPECT_EQ(p.drawing.IncompleteFile, "");
}

TEST_F(FilesTest, MoreStrokesThanSlotsTakeRoomFromTheLineStore)
{
    struct Case {
        int lines, strokes, lineCapacity;
    };
    // In the first case the line store gives up 500 slots to the strokes. In the last, 32767 is
    // the largest count a signed 16-bit field can hold, and the line store, holding nothing, goes
    // down to a single step.
    const Case cases[] = {
        {10, 1500, InitialLineCapacity - 500},
        // The line store never shrinks below the lines it holds and a step of room for more.
        {11800, 1500, InitialLineCapacity},
        {0, 32767, StoreStep},
    };
    for (const Case& c : cases) {
        Program q(sys);
        for (int i = 1; i <= c.lines; ++i) {
            PutLine(q, static_cast<float>(i), 1, 2, 3, 15, 1);
        }
        // Records are numbered from 1, so the arrays need one element more than the number of
        // strokes. They are enlarged directly because this program only serves to write the file;
        // the store under test is the one in r.
        for (auto* array : {&q.text.X1, &q.text.Y1, &q.text.X2, &q.text.Y2, &q.text.Layer}) {
            array->resize(static_cast<std::size_t>(c.strokes) + 1, 1.0f);
        }
        for (int i = 1; i <= c.strokes; ++i) {
            PutStroke(q, static_cast<float>(i), 1, 2, 3, 1);
        }
        ASSERT_TRUE(WriteDrawing(q, "S.DWG"));
        Program r(sys);
        ASSERT_TRUE(LoadDrawing(r, "S.DWG"));
        EXPECT_EQ(r.text.TextCapacity, c.strokes) << c.lines;
        EXPECT_EQ(r.text.TextCount, c.strokes) << c.lines;
        EXPECT_EQ(r.text.X1[c.strokes], static_cast<float>(c.strokes)) << c.lines;
        EXPECT_EQ(r.lines.LineCapacity, c.lineCapacity) << c.lines;
        EXPECT_EQ(r.lines.LineCount, c.lines) << c.lines;
        // In the case without lines this looks at the unused slot 0, which holds 0.
        EXPECT_EQ(r.lines.X1[c.lines], static_cast<float>(c.lines)) << c.lines;
    }
}

// No count above 299 can come from a program's own table, so the test saves a full one and then
// edits the bytes.
TEST_F(FilesTest, MoreCirclesThanTheTableHoldsAreLeftOutPastItsEnd)
{
    for (int i = 0; i < 299; ++i) {
        PutCircle(p, static_cast<float>(i + 1), 1, 1, 1);
    }
    std::vector<std::uint8_t> bytes = EncodeDrawing(p);
    // Announce 305 circles and append six more records before the trailer.
    const std::size_t countAt = 18 + 2;
    // The drawing has no lines or strokes, so the circle count follows the 18-byte header and the
    // 2-byte stroke count. It is stored low byte first: 305 is 1 * 256 + 49, giving the bytes 49
    // and 1.
    bytes[countAt] = 305 & 0xFF;
    bytes[countAt + 1] = 305 >> 8;
    // The first byte after the last circle: 20 + 2 + 299 * 14 = 4208. The six added records must
    // go exactly here, or the trailer would be read from the wrong place.
    const std::size_t trailerAt = countAt + 2 + 299 * 14;
    std::vector<std::uint8_t> extra(6 * 14, 0);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(trailerAt), extra.begin(), extra.end());
    WriteHostFile("C.DWG", std::string(bytes.begin(), bytes.end()));

    Program q(sys);
    // If the trailer were not read, this size would still be there at the end.
    q.textSettings.TextSize = 3.0f;
    ASSERT_TRUE(LoadDrawing(q, "C.DWG"));
    EXPECT_EQ(q.circles.CircleCount, 299);
    EXPECT_EQ(q.circles.CentreX[299], 299.0f);
    EXPECT_EQ(q.drawing.LeftOut.circles, 6);
    EXPECT_EQ(q.textSettings.TextSize, p.textSettings.TextSize);  // the trailer after them is read
}

// LoadDrawing takes the drawing's name from the file name, as HOUSE from HOUSE.DWG. ReadDrawing
// fills the stores and settings but leaves the name, which suits a work file whose name is not the
// drawing's.
TEST_F(FilesTest, ReadingAloneLeavesTheNameAndMessagesToTheCaller)
{
    WriteHostFile("plotwork.fil", Fixture("complete.dwg"));
    p.drawing.DrawingName = "HANDED";
    ASSERT_TRUE(ReadDrawing(p, "plotwork.fil"));
    ExpectFixtureDrawing(p);
    EXPECT_EQ(p.dimension.Units, "mm");
    EXPECT_EQ(p.drawing.DrawingName, "HANDED");
}

// A record with any value the drawing cannot hold is left out and counted; the records
// around it load as they are.
TEST_F(FilesTest, RecordsTheDrawingCannotHoldAreSkippedAndCounted)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    using Line = DrawingFileBytes::Line;
    using Stroke = DrawingFileBytes::Stroke;
    using Circle = DrawingFileBytes::Circle;
    struct Case {
        const char* what;
        Line line;
        Stroke stroke;
        Circle circle;
        int skipped;
    };
    const Line goodLine{15, 1, 2, 3, 4, 1};
    const Stroke goodStroke{1, 2, 3, 4, 1};
    const Circle goodCircle{5, 6, 7, 1};
    // Finite values can be refused too. Both ends at 3e38 fit a float, but the distance between
    // them, 6e38, does not. A record counts once however many of its values are bad, and in the
    // last case one record of each kind is dropped, giving 3.
    const Case cases[] = {
        {"all good", goodLine, goodStroke, goodCircle, 0},
        {"NaN coordinate", {15, nan, 2, 3, 4, 1}, goodStroke, goodCircle, 1},
        {"line at +-3e38", {15, -3e38f, 2, 3e38f, 4, 1}, goodStroke, goodCircle, 1},
        {"infinite pen", {inf, 1, 2, 3, 4, 1}, goodStroke, goodCircle, 1},
        {"NaN layer", {15, 1, 2, 3, 4, nan}, goodStroke, goodCircle, 1},
        {"NaN stroke", goodLine, {1, 2, nan, 4, 1}, goodCircle, 1},
        {"huge stroke layer", goodLine, {1, 2, 3, 4, 1e30f}, goodCircle, 1},
        {"infinite radius", goodLine, goodStroke, {5, 6, inf, 1}, 1},
        {"one of each", {15, 1, -inf, 3, 4, 1}, {nan, 2, 3, 4, 1}, {nan, 6, 7, 1}, 3},
    };
    for (const Case& c : cases) {
        DrawingFileBytes file;
        // The record under test stands between two good ones, and the last of each kind has a
        // first coordinate of its own (10, 5 and 9). With the middle line dropped the count is 2
        // and slot 2 holds x1 = 10, so the reader neither stopped at the bad record nor lost its
        // place.
        file.lines = {goodLine, c.line, {7, 10, 20, 30, 40, 2}};
        file.strokes = {goodStroke, c.stroke, {5, 6, 7, 8, 3}};
        file.circles = {goodCircle, c.circle, {9, 9, 1, 4}};
        WriteHostFile("BAD.DWG", file.Bytes());
        Program q(sys);
        ASSERT_TRUE(LoadDrawing(q, "BAD.DWG")) << c.what;
        EXPECT_EQ(q.drawing.SkippedRecords, c.skipped) << c.what;
        // Three records of each kind make 9 in the file.
        EXPECT_EQ(q.lines.LineCount + q.text.TextCount + q.circles.CircleCount, 9 - c.skipped) << c.what;
        // the record after the bad one moves up into its place
        EXPECT_EQ(q.lines.X1[q.lines.LineCount], 10.0f) << c.what;
        EXPECT_EQ(q.text.X1[q.text.TextCount], 5.0f) << c.what;
        EXPECT_EQ(q.circles.CentreX[q.circles.CircleCount], 9.0f) << c.what;
        EXPECT_EQ(FirstUnfitValue(q), "") << c.what;
        // Values can be acceptable one by one and still give a view out of range, so the view is
        // checked after zooming and the whole program's values once more.
        ZoomAll(q, ZoomAllRedraw::Command);
        EXPECT_TRUE(ViewFits(q.view)) << c.what;
        EXPECT_EQ(FirstUnfitValue(q), "") << c.what;
    }
}

// Each trailer value is judged by itself: a bad size becomes 0.5 while the places beside it are
// kept, and bad places become 2 while the size is kept. A size of 0 and places from 0 to 7 are
// accepted at their limits; 8 and -1 are not.
TEST_F(FilesTest, TrailerValuesOutOfRangeTakeTheirDefaults)
{
    struct Case {
        float size;
        int places;
        float sizeKept;
        int placesKept;
    };
    const Case cases[] = {
        {1.5f, 7, 1.5f, 7},
        {0, 0, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 3, 0.5f, 3},
        {std::numeric_limits<float>::infinity(), 3, 0.5f, 3},
        {1e30f, 3, 0.5f, 3},
        {-1, 3, 0.5f, 3},
        {1, 8, 1, 2},
        {1, -1, 1, 2},
        {1, 32767, 1, 2},
    };
    for (const Case& c : cases) {
        DrawingFileBytes file;
        file.lines = {{15, 1, 2, 3, 4, 1}};
        file.trailer = true;
        file.textSize = c.size;
        file.decimalPlaces = c.places;
        WriteHostFile("TR.DWG", file.Bytes());
        Program q(sys);
        // The earlier settings differ from the defaults 0.5 and 2, so the test tells a default
        // from a setting left alone. Only a missing trailer keeps the earlier settings; a bad
        // value in a trailer does not.
        q.textSettings.TextSize = 9;
        q.dimension.DecimalPlaces = 5;
        ASSERT_TRUE(LoadDrawing(q, "TR.DWG")) << c.size;
        EXPECT_EQ(q.textSettings.TextSize, c.sizeKept) << c.size << " " << c.places;
        EXPECT_EQ(q.dimension.DecimalPlaces, c.placesKept) << c.size << " " << c.places;
        // Replacing a trailer value is not counted as skipping a record.
        EXPECT_EQ(q.drawing.SkippedRecords, 0);
    }
}
