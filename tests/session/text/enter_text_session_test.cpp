// Typed text through TP: cells and lines, Backspace through the character log, the turned
// baseline, a full store, expanded memory, and text given by a caller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../unit/text/text_fixture.h"
#include "support/session.h"

namespace {

using Stroke = std::vector<float>;

// A, B and C: one upright stroke from (1,1) to (1,2); D: three strokes; 13: nothing.
const std::string TestFont = FontBytes({
    {'A', GlyphBytes("MD", "00", "01")},
    {'B', GlyphBytes("MD", "00", "01")},
    {'C', GlyphBytes("MD", "00", "01")},
    {'D', GlyphBytes("MDDD", "0220", "0022")},
});

// The test font replaces text.fnt for the run. With 0 pages the strokes stay out of expanded
// memory, which the first test checks through expanded_text; the default of 256 puts them there.
SessionOptions WithTestFont(int emsPages = 256)
{
    SessionOptions options;
    options.files["text.fnt"] = TestFont;
    options.emsPages = emsPages;
    return options;
}

// Returns stroke i as start x, start y, end x, end y. The dump counts strokes from 0, while the
// unit tests below read the program's own X1 and Y1 arrays from index 1.
Stroke Text(const nlohmann::json& dump, int i)
{
    const nlohmann::json& row = dump["text"][i];
    return {row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()};
}

// Size 8 (s = 1) and a click at (100, 100): the baseline runs through y 102.5.
const std::string SizeOneAt100 = "type TZ\ntype 8\nkey enter\ntype TP\nclick left 100 100\n";

}  // namespace

// Enter is itself a logged character and uses up a cell. It takes cell 0 of the new line, which
// lies one pitch of 7.6 left of the first line's column, so C in cell 1 comes out at x 101 again.
// The test runs with and without expanded memory because both stores must give the same strokes.
TEST(EnterTextSession, EnterPutsTheNextLinesFirstCharacterUnderTheFirstCell)
{
    for (int emsPages : {256, 0}) {
        Session s = RunSession(SizeOneAt100 + "type AB\nkey enter\ntype C\nkey esc\n", WithTestFont(emsPages));
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["text_count"], 3) << emsPages;
        EXPECT_EQ(s.dump["expanded_text"], emsPages > 0);
        // A font unit is 1 s wide and 1.25 s high, and screen y grows downwards. A's start (1,1)
        // becomes x 100 + 1 and y 102.5 - 1.25 = 101.25, its end (1,2) becomes y 102.5 - 2.5 =
        // 100.
        EXPECT_EQ(Text(s.dump, 0), (Stroke{101, 101.25f, 101, 100})) << "the point lies 2.5 s above the baseline";
        EXPECT_FLOAT_EQ(Text(s.dump, 1)[0], 101 + 7.6f);
        const Stroke c = Text(s.dump, 2);
        EXPECT_NEAR(c[0], 101, 1e-4) << "cell 1 of line 2 under cell 0 of line 1";
        EXPECT_FLOAT_EQ(c[1], 101.25f + 13);
        // A, B, Enter and C each count as one; the Esc that ends the entry does not.
        EXPECT_EQ(s.dump["char_serial"], 4);
        // The log: one record per character, the code in the last field.
        std::string codes;
        LogRecord r;
        // Records are numbered from 1 and the loop runs until a read fails, so the comparison of
        // the codes also shows that no extra record follows C's.
        for (int n = 1; ReadLogRecord(s.p(), n, r); ++n) {
            codes.push_back(static_cast<char>(LogRecordCode(r)));
            if (n == 1) {
                // The log keeps positions as 16-bit whole numbers, low byte first, whereas the
                // stored strokes keep their fractions.
                EXPECT_EQ(r[12] | (r[13] << 8), 100) << "the cell start on the baseline, rounded";
                EXPECT_EQ(r[18] | (r[19] << 8), 102) << "102.5 rounds to even";
            }
        }
        EXPECT_EQ(codes, "AB\rC");
        EXPECT_FALSE(std::filesystem::exists(s.Path("text1.tmp"))) << "the log is the run's own, in no folder";
        EXPECT_EQ(s.CountPixels(13, 1, 15, 638, 399), 0) << "the cursor is gone";
        EXPECT_EQ(s.Pixel(101, 100), 7);
        EXPECT_TRUE(s.Traced("DrawText \"Enter text (esc) to exit\" 10 418 0 14"));
    }
}

// A Backspace that takes effect lowers the serial by one and removes every stroke of that glyph.
// One that would reach back past the start of the current line changes neither the strokes nor the
// serial.
TEST(EnterTextSession, BackspaceTakesBackTheLinesLastCharacterOnly)
{
    const struct {
        const char* what;
        std::string keys;
        int strokes, serial;
    } cases[] = {
        {"the last character", "type AB\nkey backspace\n", 1, 1},
        {"on an empty line it is ignored", "key backspace\ntype A\n", 1, 1},
        {"twice past the line's start", "type A\nkey backspace\nkey backspace\n", 0, 0},
        {"all the strokes of its glyph", "type AD\nkey backspace\n", 1, 1},
        {"right after Enter: the line's own cell 0", "type A\nkey enter\nkey backspace\nkey backspace\ntype C\n", 2, 2},
    };
    // In the last case A and Enter bring the serial to 2. The first Backspace takes Enter's own
    // cell and leaves 1, the second is ignored because A belongs to the line above, and C makes it
    // 2 again, with the strokes of A and C stored.
    for (const auto& c : cases) {
        Session s = RunSession(SizeOneAt100 + c.keys + "key esc\n", WithTestFont());
        EXPECT_EQ(s.dump["text_count"], c.strokes) << c.what;
        EXPECT_EQ(s.dump["char_serial"], c.serial) << c.what;
    }
    // After Enter and Backspace the next character takes cell 0 of the new line, one pitch
    // left of the first line's column.
    Session s = RunSession(SizeOneAt100 + "type A\nkey enter\nkey backspace\ntype C\nkey esc\n", WithTestFont());
    // Stops here on a wrong count, since the next checks read row 1 of the dump.
    ASSERT_EQ(s.dump["text_count"], 2);
    // Backspace gives back the cell that Enter used but does not return to the first line: C is 13
    // lower, at 101 - 7.6 = 93.4 instead of at 101.
    EXPECT_NEAR(Text(s.dump, 1)[0], 101 - 7.6f, 1e-4);
    EXPECT_FLOAT_EQ(Text(s.dump, 1)[1], 101.25f + 13);
    EXPECT_EQ(s.CountPixels(7, 105, 90, 115, 105), 0) << "B's place is empty again";
}

TEST(EnterTextSession, AtNinetyDegreesTextRunsUpAndEnterMovesRight)
{
    Session s = RunSession("type TA\ntype 90\nkey enter\n" + SizeOneAt100 + "type AB\nkey enter\ntype C\nkey esc\n",
                           WithTestFont());
    // The angle is set before TP, so the whole entry is turned: the pitch of 7.6 is taken off y,
    // and the line distance of 13 is added to x instead of y. Near comparisons are used because
    // the turned coordinates carry rounding errors.
    ASSERT_EQ(s.dump["text_count"], 3);
    const Stroke a = Text(s.dump, 0), b = Text(s.dump, 1), c = Text(s.dump, 2);
    EXPECT_NEAR(b[1], a[1] - 7.6f, 1e-4) << "B above A";
    EXPECT_NEAR(b[0], a[0], 1e-4);
    EXPECT_NEAR(c[0], a[0] + 13, 1e-4) << "the next line to the right";
    EXPECT_NEAR(c[1], a[1], 1e-4);
    EXPECT_LT(a[2], a[0]) << "strokes upwards in the glyph point left";
}

TEST(EnterTextSession, AFullStoreShowsEachFirstStrokeAndStoresNothing)
{
    // Without expanded memory the capacity here is 1000 strokes. Setting the count to the capacity
    // makes the very first stroke typed the one that no longer fits.
    SessionOptions options = WithTestFont(0);
    options.prepare = [](Program& p) {
        p.lines.BlocksLoaded = 1;  // the text store cannot grow
        p.text.TextCount = p.text.TextCapacity;
    };
    Session s = RunSession(SizeOneAt100 + "type AD\nkey backspace\nkey backspace\nkey esc\n", options);
    // Neither A nor D got a stroke into the store, so the two Backspaces must not take any of the
    // 1000 strokes that were there before.
    EXPECT_EQ(s.dump["text_count"], 1000);
    EXPECT_TRUE(s.Traced("DrawText \"Out of memory for text\" 10 450 0 15"));
    // The trace holds whole pixels: A's start at y 101.25 shows as 101.
    EXPECT_TRUE(s.Traced("DrawLine 101 101 101 100 7 0")) << "A's stroke is drawn";
    // D's first stroke was drawn and refused, its other two never drawn.
    EXPECT_EQ(s.TraceWith("DrawLine 109 101 ").size(), 2u) << "drawn, then erased by Backspace";
    EXPECT_EQ(s.TraceWith("DrawLine 111 101 111 98 7").size(), 0u);
}

TEST(EnterTextSession, EscBeforeTheStartPointPlacesNothing)
{
    // Esc ends the command while it still waits for the point, so the AB that follows is not
    // entered as text. The pointer must also get its full range of 0 to 639 back.
    Session s = RunSession("type TP\nkey esc\ntype AB\n", WithTestFont());
    EXPECT_EQ(s.dump["text_count"], 0);
    EXPECT_EQ(s.dump["char_serial"], 0);
    EXPECT_EQ(s.dump["pointer"]["x_range"], (nlohmann::json{0, 639}));
    EXPECT_EQ(s.CountPixels(14, 1, 418, 279, 425), 0) << "the locate prompt is erased";
}

TEST(EnterTextUnit, AGivenTextIsTypedFromTheGivenPointWithoutAPrompt)
{
    TextRun run(&TestFont);
    Program& p = run.p;
    p.textSettings.TextSize = 1.0f;
    TraceCapture trace(p.sys);
    // The text is passed in as if typed: \r stands for Enter, and the closing \x1b is the Esc that
    // ends the entry.
    ASSERT_TRUE(EnterText(p, 100, 100, "A\rB\x1b", EntryPrompt::Hidden));
    ASSERT_EQ(p.text.TextCount, 2);
    EXPECT_EQ(p.text.X1[1], 101.0f);
    EXPECT_NEAR(p.text.X1[2], 101.0f, 1e-4);
    EXPECT_FLOAT_EQ(p.text.Y1[2], 101.25f + 13);
    // With the prompt hidden, neither the entry text nor the request for a start point may be
    // drawn, not even for a moment, so every traced line is searched instead of the final screen.
    for (const std::string& line : trace.Lines()) {
        EXPECT_EQ(line.find("Enter text"), std::string::npos);
        EXPECT_EQ(line.find("Locate"), std::string::npos);
    }
    // A, Enter and B.
    EXPECT_EQ(p.textSettings.CharSerial, 3);
}

TEST(EnterTextSession, TheCursorRunsOnTheBaselineFromTheLastGlyphsLastPoint)
{
    // Before any glyph it starts at the cell; after A (ending at x 1) one unit into the cell.
    Session s = RunSession(SizeOneAt100 + "screenshot before.png\ntype A\nscreenshot after.png\nkey esc\n", WithTestFont());
    ASSERT_EQ(s.status, 0) << s.failure;
    Framebuffer before, after;
    std::string error;
    ASSERT_TRUE(ReadPng(s.Path("before.png"), before, error)) << error;
    ASSERT_TRUE(ReadPng(s.Path("after.png"), after, error)) << error;
    // Turns 13 pixels of one row, from x 98 to 110, into a string with # for the cursor colour, so
    // that a failure shows the shape and place of the cursor. Index 2 of the string is x 100.
    auto cursorRow = [](const Framebuffer& fb, int y) {
        std::string row;
        for (int x = 98; x <= 110; ++x) {
            row += fb.At(x, y) == 13 ? '#' : '.';
        }
        return row;
    };
    EXPECT_EQ(cursorRow(before, 102), "..#######....") << "x 100..106 on the baseline 102.5";
    EXPECT_EQ(cursorRow(after, 102), "...#######...") << "x 101..107";
    // The cursor must leave no pixel behind once Esc has ended the entry.
    EXPECT_EQ(s.CountPixels(13, 1, 15, 638, 399), 0);
}

// The shipped font's layout, which placed text relies on: capitals from the baseline at
// y 3 up to 9, descenders down to 1, ink from x 1 to at most 7 of the 7.6-unit cell.
TEST(ShippedFontSession, LettersKeepTheirLinesInTheCell)
{
    const struct {
        const char* text;
        float bottom, top;  // font units
    } cases[] = {
        {"H", 3, 9}, {"x", 3, 7}, {"gpqy", 1, 7}, {"ij", 1, 10}, {"bdfhkl", 3, 9}, {"0123456789", 3, 9},
    };
    for (const auto& c : cases) {
        // No options are passed, so the font is not replaced by the test font.
        Session s = RunSession(SizeOneAt100 + "type " + c.text + "\nkey esc\n");
        ASSERT_GT(s.dump["text_count"].get<int>(), 0) << c.text;
        float low = 1e9f, high = -1e9f, right = -1e9f;
        for (const auto& row : s.dump["text"]) {
            for (int k : {1, 3}) {
                // Undoes the placing to get back to font units: y 101.25 gives (102.5 - 101.25) /
                // 1.25 = 1. Both ends of a stroke are looked at, as either may be the lowest or
                // highest.
                const float v = (102.5f - row[k].get<float>()) / 1.25f;
                low = std::min(low, v);
                high = std::max(high, v);
            }
            // The cell comes from the stroke's start and is used for its end too, so a stroke
            // running over into the next cell shows up as more than 7.6. For example, a start at x
            // 109.6 lies in cell 1, 2 units from its left side.
            const int cell = static_cast<int>((row[0].get<float>() - 100) / 7.6f);
            right = std::max({right, row[0].get<float>() - 100 - 7.6f * cell, row[2].get<float>() - 100 - 7.6f * cell});
        }
        EXPECT_NEAR(low, c.bottom, 1e-3) << c.text;
        EXPECT_NEAR(high, c.top, 1e-3) << c.text;
        EXPECT_LE(right, 7 + 1e-3) << c.text;
    }
}

TEST(EnterTextUnit, BackspaceStillKnowsTheCharacterWhenTheLogCannotBeRead)
{
    TextRun run(&TestFont);
    Program& p = run.p;
    p.textSettings.TextSize = 1.0f;
    // With the log closed, Backspace cannot look up D there and must still know how many strokes
    // to take and which cell to go back to.
    p.textFiles.log.Close();
    ASSERT_TRUE(EnterText(p, 100, 100, "AD\bB\x1b", EntryPrompt::Hidden));
    EXPECT_EQ(p.text.TextCount, 2) << "D's three strokes went";
    EXPECT_FLOAT_EQ(p.text.X1[2], 101 + 7.6f) << "B in D's cell";
    // A and D make 2, Backspace leaves 1 and B makes 2 again.
    EXPECT_EQ(p.textSettings.CharSerial, 2);
}

TEST(ShippedFontSession, RedrawShowsTypedTextPixelForPixel)
{
    // A size of 9 / 8 = 1.125 and an angle of 17 degrees give fractional coordinates, where a
    // difference in rounding between typing and redrawing would show.
    Session s = RunSession("type TZ\ntype 9\nkey enter\ntype TA\ntype 17\nkey enter\ntype TP\nclick left 40 100\n"
                           "type Redraw me 12.5 exactly!\nkey esc\nscreenshot typed.png\ntype RD\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    Framebuffer typed;
    std::string error;
    ASSERT_TRUE(ReadPng(s.Path("typed.png"), typed, error)) << error;
    int differing = 0, lit = 0;
    // Only the inside of the drawing area is compared, because prompts and status texts outside it
    // may differ. The image was saved before RD, while s.Pixel reads the screen at the end of the
    // run.
    for (int y = 15; y < 399; ++y) {
        for (int x = 1; x < 638; ++x) {
            differing += typed.At(x, y) != s.Pixel(x, y) ? 1 : 0;
            lit += s.Pixel(x, y) == 7 ? 1 : 0;
        }
    }
    // Two blank screens would be equal as well, so enough text pixels must be lit for the
    // comparison to mean anything.
    EXPECT_GT(lit, 300);
    EXPECT_EQ(differing, 0);
}

// A "text1.tmp" planted in the folder as a link is never followed: typing and erasing text,
// then QU, leave the link and what it points at as they were, and create nothing.
TEST(EnterTextSession, APlantedLogLinkIsNeverFollowed)
{
    TempDir outside;
    const std::string target = outside.path + "/login";
    const std::string missing = outside.path + "/missing";
    std::ofstream(target, std::ios::binary) << "keep me\n";
    // The first pass links to an existing file, which must keep its contents; the second to a name
    // that does not exist, which opening through the link could create.
    for (const std::string& pointsAt : {target, missing}) {
        SessionOptions options = WithTestFont(256);
        options.prepare = [&pointsAt](Program& p) {
            // The link has to be in place before the script starts typing, so it is made in
            // prepare.
            std::filesystem::create_symlink(pointsAt, p.sys.workDir + "/text1.tmp");
        };
        Session s = RunSession(SizeOneAt100 + "type AB\nkey backspace\ntype C\nkey esc\ntype QU\nkey n\nkey q\n", options);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["text_count"], 2) << "Backspace took B back: the log worked";
        // is_symlink looks at the link itself, so it also holds for the dangling one, where exists
        // would follow the link and say false.
        EXPECT_TRUE(std::filesystem::is_symlink(s.Path("text1.tmp"))) << "not removed: the run did not make it";
        std::ifstream kept(target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me\n");
        EXPECT_FALSE(std::filesystem::exists(missing)) << "a dangling link makes no file outside the folder";
    }
}
