// The glyph step and ready strings on small fonts written by the tests: where strokes land on
// the screen and in the store, the point carried between glyphs, erasing, a full store.
#include <gtest/gtest.h>

#include <vector>

#include "text/text.h"
#include "text_fixture.h"

namespace {

using Stroke = std::vector<float>;

// Strokes count from 1. The five floats come back as one vector, so a test can compare a whole
// stroke, layer included, exactly.
Stroke StoredStroke(const Program& p, int i)
{
    const TextStore& ts = p.text;
    return {ts.X1[i], ts.Y1[i], ts.X2[i], ts.Y2[i], ts.Layer[i]};
}

// 'A': a V from (1,1) up to (3,5) and down to (5,1); 'B': a draw from wherever the glyph
// before ended to (1,1), then a move and a stroke (2,2)-(2,3); 8: one stroke.
const std::string TestFont = FontBytes({
    {'A', GlyphBytes("MDD", "024", "040")},
    {'B', GlyphBytes("DMD", "011", "012")},
    {8, GlyphBytes("MD", "00", "09")},
    {'C', GlyphBytes("MD", "00", "00")},
});

struct GlyphTest : ::testing::Test {
    TextRun run{&TestFont};
    // The reference is bound to the program inside run, so run has to be declared first.
    Program& p = run.p;
    void SetUp() override
    {
        // At size 2 a glyph unit is 2 across and 2.5 up. The layer set below turns up as the fifth
        // value of the stored strokes.
        p.textSettings.TextSize = 2.0f;
        p.current.CurrentLayer = 3;
    }
};

}  // namespace

TEST_F(GlyphTest, StrokesGoToTheScreenRoundedAndToTheStoreUnrounded)
{
    TraceCapture trace(p.sys);
    // The result is the number of strokes stored. 'A' has three points and the first is a move, so
    // there are two. Its point (1,1) lands at 100 + 2 and 200 - 2.5.
    EXPECT_EQ(DrawGlyph(p, 'A', 0, 100, 200, 7, GlyphMode::Store), 2);
    ASSERT_EQ(p.text.TextCount, 2);
    // One unit is 2 pixels across and 2.5 up.
    EXPECT_EQ(StoredStroke(p, 1), (Stroke{102, 197.5f, 106, 187.5f, 3}));
    EXPECT_EQ(StoredStroke(p, 2), (Stroke{106, 187.5f, 110, 197.5f, 3}));
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"SetTextStyle 1 1 0", "DrawLine 102 198 106 188 7 0",
                                                        "DrawLine 106 188 110 198 7 0"}))
        << "halves round to even";
    EXPECT_TRUE(p.drawing.DrawingChanged);
}

TEST_F(GlyphTest, TheLastPointCarriesIntoTheNextGlyphsCell)
{
    DrawGlyph(p, 'A', 0, 100, 200, 7, GlyphMode::Store);
    ASSERT_EQ(DrawGlyph(p, 'B', 1, 100, 200, 7, GlyphMode::Store), 2);
    // (5,1) taken in cell 1, 7.6 units further on, to (1,1) there.
    const Stroke carried = StoredStroke(p, 3);
    // The point carried over is (5,1) in glyph units, not pixels, and it is placed with the cell
    // of the new glyph: (5 + 7.6) * 2 = 25.2 to the right of the line start. In cell 0 it would
    // have been 10.
    EXPECT_FLOAT_EQ(carried[0], 100 + (5 + 7.6f) * 2);
    EXPECT_FLOAT_EQ(carried[1], 197.5f);
    EXPECT_FLOAT_EQ(carried[2], 100 + (1 + 7.6f) * 2);
    // 'B' ends at (2,3), and that is what the next glyph would take over.
    EXPECT_EQ(p.textFiles.previousX, 2);
    EXPECT_EQ(p.textFiles.previousY, 3);
}

TEST_F(GlyphTest, AngleWidthAndViewTurnAndScaleTheStrokes)
{
    // The turned row swaps the axes: 2 along the text goes up to y 198, and 2.5 above the line
    // goes left to x 97.5. In the view row the start is taken from the screen to the drawing, 100
    // / 2 - 10 = 40, and the glyph's 2 units are added unscaled, giving 42.
    const struct {
        const char* what;
        float angle, width, scale, offsetX;
        Stroke first;  // stroke 1 of 'A' from the line start (100, 200)
    } cases[] = {
        {"90 degrees runs upwards", 90, 1, 1, 0, {97.5f, 198, 87.5f, 194}},
        {"width 0 collapses onto the line start", 0, 0, 1, 0, {100, 197.5f, 100, 187.5f}},
        {"width 2 doubles across only", 0, 2, 1, 0, {104, 197.5f, 112, 187.5f}},
        {"view scale 2, offset 10", 0, 1, 2, 10, {(100 + 4) / 2.0f - 10, 195.0f / 2, (100 + 12) / 2.0f - 10, 175.0f / 2}},
    };
    for (const auto& c : cases) {
        // Emptying the store makes stroke 1 belong to this case. The settings outlast a turn of
        // the loop, so each case sets all four again.
        p.text.TextCount = 0;
        p.textSettings.TextAngle = c.angle;
        p.textSettings.TextWidthFactor = c.width;
        p.view.ViewScale = c.scale;
        p.view.ViewOffsetX = c.offsetX;
        DrawGlyph(p, 'A', 0, 100, 200, 7, GlyphMode::Store);
        ASSERT_EQ(p.text.TextCount, 2) << c.what;
        const Stroke got = StoredStroke(p, 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(got[k], c.first[k], 1e-4) << c.what << ", value " << k;
        }
    }
}

TEST_F(GlyphTest, EraseDrawsInColourZeroAndDropsAtMostTheStrokesAllowed)
{
    // 'C' moves to a point and draws to the same point, so a call adds exactly one stroke, of no
    // length.
    for (int i = 0; i < 5; ++i) {
        DrawGlyph(p, 'C', 0, 10, 10, 7, GlyphMode::Store);
    }
    ASSERT_EQ(p.text.TextCount, 5);
    TraceCapture trace(p.sys);
    // Erasing takes strokes off the count by number and does not look for matching ones: 'A' has
    // two strokes, so two of the 'C' strokes go, and 5 becomes 3.
    EXPECT_EQ(DrawGlyph(p, 'A', 0, 100, 200, 0, GlyphMode::Erase), 2);
    EXPECT_EQ(p.text.TextCount, 3);
    EXPECT_EQ(trace.Lines()[1], "DrawLine 102 198 106 188 0 0");
    // The last argument caps how many strokes may be dropped, so 'A' takes one here although it
    // has two.
    EXPECT_EQ(DrawGlyph(p, 'A', 0, 100, 200, 0, GlyphMode::Erase, 1), 1);
    EXPECT_EQ(p.text.TextCount, 2);
    p.text.TextCount = 1;
    EXPECT_EQ(DrawGlyph(p, 'A', 0, 100, 200, 0, GlyphMode::Erase), 1) << "never below an empty store";
    EXPECT_EQ(p.text.TextCount, 0);
}

TEST_F(GlyphTest, AFullStoreKeepsTheFirstStrokeOnTheScreenOnly)
{
    // With the store unable to grow, setting the count to the capacity makes the next stroke fail
    // without filling the store one by one.
    p.lines.BlocksLoaded = 1;  // the text store cannot grow
    p.text.TextCount = p.text.TextCapacity;
    TraceCapture trace(p.sys);
    // The first stroke is on the screen by the time storing it fails, so it is drawn but not
    // counted, and the second is not tried.
    EXPECT_EQ(DrawGlyph(p, 'A', 0, 100, 200, 7, GlyphMode::Store), 0);
    EXPECT_EQ(p.text.TextCount, p.text.TextCapacity);
    const std::vector<std::string> lines = trace.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DrawLine 102 198 106 188 7 0"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("DrawLine", 0) == 0; }), 1)
        << "the rest of the glyph is skipped";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DrawText \"Out of memory for text\" 10 450 0 15"), lines.end());
}

TEST_F(GlyphTest, AReadyStringStartsAtThePointerAndEnterGoesBackAndDown)
{
    p.textSettings.TextSize = 1.0f;
    p.loop.PointerX = 100;
    p.loop.PointerY = 100;
    PlaceString(p, "AB\rC");
    EXPECT_EQ(p.textSettings.CharSerial, 4) << "Enter counts as a character";
    // Two strokes from 'A', two from 'B' and one from 'C'; Enter adds none.
    ASSERT_EQ(p.text.TextCount, 5);
    // A in cell 0 of the first line; C in cell 1 of the second: 0.4 s left and 10 s lower.
    EXPECT_EQ(StoredStroke(p, 1)[0], 101.0f);
    // Enter moves the pointer 8 back, but a cell is 7.6 wide. 'C' therefore starts from 92 + 7.6 =
    // 99.6, and its x of 1 gives 100.6 where 'A' has 101.
    EXPECT_FLOAT_EQ(StoredStroke(p, 5)[0], 101.0f - 0.4f);
    EXPECT_FLOAT_EQ(StoredStroke(p, 5)[1], StoredStroke(p, 1)[1] + 10);
    EXPECT_EQ(p.loop.PointerX, 92);
    EXPECT_EQ(p.loop.PointerY, 110);
}

TEST_F(GlyphTest, AReadyStringDrawsBackspaceAndSkipsBytesBeyondTheCharacters)
{
    p.textSettings.TextSize = 1.0f;
    p.loop.PointerX = 50;
    p.loop.PointerY = 60;
    p.textFiles.previousX = 9;
    // The zero byte is added as a char, because inside a literal it would end the string. It and
    // 0x80 take up no cell, so the serial ends at 2.
    PlaceString(p, std::string("\x80") + '\0' + "\bC");
    EXPECT_EQ(p.textSettings.CharSerial, 2);
    ASSERT_EQ(p.text.TextCount, 2);
    EXPECT_EQ(StoredStroke(p, 1), (Stroke{51, 58.75f, 51, 47.5f, 3})) << "glyph 8 in cell 0";
    EXPECT_FLOAT_EQ(StoredStroke(p, 2)[0], 51 + 7.6f) << "C in cell 1";
}

TEST_F(GlyphTest, AReadyStringStartsFromTheCellOrigin)
{
    p.textSettings.TextSize = 1.0f;
    p.loop.PointerX = 50;
    p.loop.PointerY = 60;
    // These leftovers would make the first stroke of 'B' start at (59, 48.75) if PlaceString did
    // not reset the carried point.
    p.textFiles.previousX = 9;
    p.textFiles.previousY = 9;
    PlaceString(p, "B");
    ASSERT_EQ(p.text.TextCount, 2);
    EXPECT_EQ(StoredStroke(p, 1), (Stroke{50, 60, 51, 58.75f, 3})) << "a first draw starts at (0, 0)";
}

TEST_F(GlyphTest, StrokesBeyondWhatTheDrawingKeepsAreShownButNotStored)
{
    p.textSettings.TextSize = 1e18f;
    TraceCapture trace(p.sys);
    EXPECT_EQ(DrawGlyph(p, 'A', 0, 100, 200, 7, GlyphMode::Store), 0);
    EXPECT_EQ(p.text.TextCount, 0);
    const std::vector<std::string> lines = trace.Lines();
    // Both strokes of 'A' are still drawn: unlike a full store, a value too large to keep does not
    // stop the rest of the glyph.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("DrawLine", 0) == 0; }), 2);
}

// Texts of other programs' files draw the font's letters of other alphabets (records 128 on);
// where the font file has no glyph there, the stand-in takes the cell. The program's own
// ready texts skip those codes.
TEST(OtherAlphabetsTest, ImportedTextDrawsTheFontsOwnLettersOrTheStandIn)
{
    const std::string font = FontBytes({{'?', GlyphBytes("MDD", "000", "012")}, {128, GlyphBytes("MD", "09", "00")}}, 130);
    const std::string shortFont = FontBytes({{'?', GlyphBytes("MDD", "000", "012")}});
    struct Case {
        const std::string* font;
        const char* text;
        OtherAlphabets letters;
        int serial, strokes;
    } const cases[] = {
        {&font, "\x80\x81\x80", OtherAlphabets::Drawn, 3, 1 + 2 + 1},  // 129 draws nothing: the stand-in
        {&font, "\x80" "A\x81", OtherAlphabets::Skipped, 1, 0},          // only A, which this font leaves empty
        {&shortFont, "\x80\x9f", OtherAlphabets::Drawn, 2, 2 + 2},       // past the end of the file
        {&font, "\x7f", OtherAlphabets::Drawn, 0, 0},
    };
    for (const Case& c : cases) {
        TextRun run{c.font};
        Program& p = run.p;
        p.textSettings.TextSize = 1.0f;
        PlaceString(p, c.text, c.letters);
        EXPECT_EQ(p.textSettings.CharSerial, c.serial) << c.text;
        EXPECT_EQ(p.text.TextCount, c.strokes) << c.text;
    }
}

namespace {

GlyphRecord Record(const std::string& bytes)
{
    GlyphRecord r;
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

// A capital's box (1,3)-(7,9), a small letter's (1,3)-(6,7), an acute over the x-height.
const std::string Capital = GlyphBytes("MDD", "066", "282");
const std::string Small = GlyphBytes("MDD", "055", "262");
const std::string Acute = GlyphBytes("MD", "24", "79");

}  // namespace

// A mark moves onto the ink of the letter before it: centred over or under it, raised as far as
// the letter rises above the x-height, right of its highest stroke, under its right end.
TEST(MarkPlacementTest, AMarkSitsOnTheInkOfItsLetter)
{
    struct Case {
        const char* what;
        std::string base;
        MarkAnchor anchor;
        float along, up;
    } const cases[] = {
        {"over a capital", Capital, MarkAnchor::Above, 0, 2},
        {"over a small letter", Small, MarkAnchor::Above, -0.5f, 0},
        {"over a dotted i", GlyphBytes("MDMD", "2222", "2689"), MarkAnchor::Above, -1, 3},
        {"over a blank", GlyphBytes("", "", ""), MarkAnchor::Above, 0, 0},
        {"right of d's stem", GlyphBytes("MDD", "550", "282"), MarkAnchor::AboveRight, 6, 0},
        {"right of L's stem, not its foot", GlyphBytes("MDD", "006", "822"), MarkAnchor::AboveRight, 1, 0},
        {"right of t's stem, a unit lower", GlyphBytes("MDD", "225", "723"), MarkAnchor::AboveRight, 3, -1},
        {"under a capital", Capital, MarkAnchor::Below, 0, 0},
        {"under a small letter's right end", Small, MarkAnchor::BelowRight, 0, 0},
        {"under a capital's right end", Capital, MarkAnchor::BelowRight, 1, 0},
    };
    for (const Case& c : cases) {
        const MarkOffset o = PlaceMark(Record(c.base), c.anchor);
        EXPECT_FLOAT_EQ(o.along, c.along) << c.what;
        EXPECT_FLOAT_EQ(o.up, c.up) << c.what;
    }
}

// Imported text draws a mark in its letter's cell, and a user's font without the records of
// marks, letters or signs draws the base letter or the signs in letters: never the stand-in
// where a base is given.
TEST(MarkPlacementTest, ImportedTextDrawsMarksOrTheBaseLetterAlone)
{
    const std::string stand = GlyphBytes("MDD", "000", "012");
    const std::string one = GlyphBytes("MD", "00", "09");
    const std::string font = FontBytes({{'?', stand}, {'E', Capital}, {'e', Small}, {241, Acute}}, 241);
    const std::string userFont = FontBytes({{'?', stand}, {'E', Capital}, {'O', Capital}, {'+', one}, {'/', one}, {'-', one}});
    struct Case {
        const std::string* font;
        std::string text;
        OtherAlphabets letters;
        int serial, strokes;
    } const cases[] = {
        {&font, "E\xF1" "e\xF1", OtherAlphabets::Drawn, 4, 2 + 1 + 2 + 1},
        {&font, "E\xF1", OtherAlphabets::Skipped, 1, 2},  // the program's own texts
        {&userFont, "E\xF1", OtherAlphabets::Drawn, 1, 2},  // no mark record: E alone
        {&userFont, FontCharacters(U'Ø'), OtherAlphabets::Drawn, 1, 2},  // the base letter
        {&userFont, FontCharacters(U'±'), OtherAlphabets::Drawn, 3, 3},  // the sign in letters
        {&userFont, FontCharacters(U'Ж'), OtherAlphabets::Drawn, 1, 2},  // no base: the stand-in
    };
    for (const Case& c : cases) {
        TextRun run{c.font};
        Program& p = run.p;
        p.textSettings.TextSize = 1.0f;
        PlaceString(p, c.text, c.letters);
        EXPECT_EQ(p.textSettings.CharSerial, c.serial) << c.text;
        EXPECT_EQ(p.text.TextCount, c.strokes) << c.text;
    }
}

TEST(MarkPlacementTest, AMarkIsDrawnInItsLettersCellOverItsInk)
{
    const std::string font = FontBytes({{'E', Capital}, {'e', Small}, {241, Acute}}, 241);
    struct Case {
        const char* what;
        std::string text;
        Stroke mark;  // the mark's stroke, one unit 1 pixel across and 1.25 up from (50, 60)
        int markAt;
    } const cases[] = {
        {"raised over a capital", "E\xF1", {53, 47.5f, 55, 45, 1}, 3},
        {"over a small letter in cell 1", "Ee\xF1", {50 + 2.5f + 7.6f, 50, 50 + 4.5f + 7.6f, 47.5f, 1}, 5},
        {"over a blank cell of its own", "\xF1" "E", {53, 50, 55, 47.5f, 1}, 1},
    };
    for (const Case& c : cases) {
        TextRun run{&font};
        Program& p = run.p;
        p.textSettings.TextSize = 1.0f;
        p.loop.PointerX = 50;
        p.loop.PointerY = 60;
        PlaceString(p, c.text, OtherAlphabets::Drawn);
        ASSERT_GE(p.text.TextCount, c.markAt) << c.what;
        const Stroke mark = StoredStroke(p, c.markAt);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(mark[k], c.mark[k], 1e-3f) << c.what << " coordinate " << k;
        }
    }
    TextRun run{&font};
    run.p.textSettings.TextSize = 1.0f;
    run.p.loop.PointerX = 50;
    run.p.loop.PointerY = 60;
    PlaceString(run.p, "\xF1" "E", OtherAlphabets::Drawn);
    EXPECT_NEAR(StoredStroke(run.p, 2)[0], 50 + 1 + 7.6f, 1e-3f) << "the letter after a lone mark takes the next cell";
}
