// The text commands through whole sessions: the four settings with their status texts, RT on
// files of every kind, the date and time stamps, and TE.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../unit/text/text_fixture.h"
#include "edit/edit.h"
#include "support/records.h"
#include "../../unit/files/drawing_bytes.h"
#include "support/session.h"

namespace {

// Digit d is one upright stroke d units long from (1,1); every other character is empty.
std::string DigitFont()
{
    // The length of a stroke tells which digit it stands for, so the tests can read placed text
    // back from the dump. The digit 0 gives a stroke of no length, which still counts as a stroke
    // and differs from an empty cell.
    std::map<int, std::string> glyphs;
    for (int d = 0; d <= 9; ++d) {
        // The second argument after the operations holds the x values and the third the y values:
        // for 5 they are "00" and "05", a stroke straight up.
        glyphs['0' + d] = GlyphBytes("MD", "00", std::string("0") + static_cast<char>('0' + d));
    }
    return FontBytes(glyphs);
}

SessionOptions WithDigitFont(int emsPages = 256)
{
    SessionOptions options;
    options.files["text.fnt"] = DigitFont();
    options.emsPages = emsPages;
    return options;
}

// The digits a ready string of the digit font drew, read back from the strokes' lengths and
// their cells ("." for a cell without a stroke), with s = 1 and the string starting at x0.
std::string DigitsPlaced(const nlohmann::json& dump, float x0, int cells)
{
    // Cells that no stroke falls into keep their dot, as with the letters, colons and dashes of a
    // stamp.
    std::string shown(static_cast<size_t>(cells), '.');
    for (const auto& row : dump["text"]) {
        // The glyph starts 1 unit into its cell, so that is taken off first: with x0 100, a stroke
        // at x 146.6 gives 45.6 / 7.6 = cell 6. Rounding absorbs the float error.
        const int cell = static_cast<int>(std::lround((row[0].get<float>() - x0 - 1) / 7.6f));
        // The stroke runs upwards and screen y grows downwards, so start minus end is positive:
        // 2.5 pixels make the digit 2.
        const int d = static_cast<int>(std::lround((row[1].get<float>() - row[3].get<float>()) / 1.25f));
        if (cell >= 0 && cell < cells) {
            shown[static_cast<size_t>(cell)] = static_cast<char>('0' + d);
        }
    }
    return shown;
}

// An empty answer leaves out the type line, so that Enter alone is pressed. The command code
// itself needs no Enter.
std::string Answer(const std::string& code, const std::string& typed)
{
    return "type " + code + "\n" + (typed.empty() ? "" : "type " + typed + "\n") + "key enter\n";
}

// A typed size of 8 gives a factor of 1, as sizes are divided by 8; one font unit is then 1 pixel
// wide and 1.25 high.
const std::string SizeOne = Answer("TZ", "8");

}  // namespace

// A size must be above zero: 0, a negative number or letters leave the 0.5 it starts with, while 2
// gives 2 / 8 = 0.25. Width and line spacing lose their sign and accept zero, so an empty answer
// sets the spacing to 0. Angles are kept as typed, even 400. The huge numbers here, and Esc,
// change nothing.
TEST(TextSettingsSession, AnswersSetTheSettingsByTheirRules)
{
    const struct {
        std::string script;
        const char* key;
        float value;
    } cases[] = {
        {Answer("TZ", "2"), "size", 0.25f},
        {Answer("TZ", "0"), "size", 0.5f},
        {Answer("TZ", "-3"), "size", 0.5f},
        {Answer("TZ", "abc"), "size", 0.5f},
        {Answer("TZ", "1e60"), "size", 0.5f},
        {Answer("TZ", "1e20"), "size", 0.5f},
        {Answer("TA", "1e19"), "angle", 0},
        {Answer("TW", "-2e18"), "width_factor", 1},
        {"type TZ\ntype 6\nkey esc\n", "size", 0.5f},
        {Answer("TA", "-45"), "angle", -45},
        {Answer("TA", "400"), "angle", 400},
        {Answer("TW", "-2"), "width_factor", 2},
        {Answer("TW", "0"), "width_factor", 0},
        {Answer("TL", "-1.5"), "line_spacing", 1.5f},
        {Answer("TL", ""), "line_spacing", 0},
        {"type TL\ntype 3\nkey esc\n", "line_spacing", 1},
    };
    // Each case gets a session of its own, so a setting left by one answer cannot carry over into
    // the next.
    for (const auto& c : cases) {
        Session s = RunSession(c.script);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["text_settings"][c.key].get<float>(), c.value) << c.script;
    }
}

TEST(TextSettingsSession, StatusTextsAndTheCurrentLineFollowTheAnswer)
{
    // The last number of a DrawText is its colour: the old text is drawn again in 0 to erase it,
    // then the new one in 14. The size starts at 4, which is the factor 0.5.
    Session size = RunSession(Answer("TZ", "2"));
    EXPECT_TRUE(size.Traced("DrawText \"Text size = 4\" 284 436 0 0"));
    EXPECT_TRUE(size.Traced("DrawText \"Text size = 2\" 284 436 0 14"));
    EXPECT_TRUE(size.Traced("DrawText \"Text angle = 0\" 284 444 0 14"));

    Session width = RunSession(Answer("TW", "3"));
    EXPECT_TRUE(width.Traced("DrawText \"Currrent width = 1\" 10 434 0 15"));
    EXPECT_TRUE(width.Traced("DrawText \"Currrent width = 1\" 10 434 0 0"));
    Session spacing = RunSession("type TL\nkey esc\n");
    EXPECT_TRUE(spacing.Traced("DrawText \"Currrent line spacing = 1\" 10 434 0 15"));
    EXPECT_FALSE(spacing.Traced("DrawText \"Currrent line spacing = 1\" 10 434 0 0")) << "Esc leaves it";
    EXPECT_FALSE(spacing.Traced("DrawText \"Text size = 4\" 284 436 0 0")) << "nothing changed, nothing redrawn";
    // The status row shows only the new value once the command is done.
    Session angle = RunSession(Answer("TA", "-45"));
    Session fresh = RunSession("type TA\nkey esc\n");
    EXPECT_GT(angle.CountPixels(14, 284, 444, 400, 451), 0);
    EXPECT_NE(angle.CountPixels(14, 284, 444, 400, 451), fresh.CountPixels(14, 284, 444, 400, 451));
}

TEST(TextSettingsSession, WidthZeroCollapsesTheStrokesOntoTheLineStart)
{
    // The factor applies to the distance of each point from the start of the line, the cell's
    // place included. Without it the first digit of the time would stand at 100 + 6 * 7.6 + 1 =
    // 146.6; times 0 it is exactly 100, so no tolerance is needed.
    Session s = RunSession(SizeOne + Answer("TW", "0") + "type TT\nclick left 100 100\n", WithDigitFont());
    ASSERT_GT(s.dump["text_count"].get<int>(), 0);
    for (const auto& row : s.dump["text"]) {
        EXPECT_EQ(row[0].get<float>(), 100);
        EXPECT_EQ(row[2].get<float>(), 100);
    }
}

TEST(StampSession, DateAndTimeAreTakenWhenThePointIsLocated)
{
    // The clock is set once before TD and again before the click. Only the second date may appear,
    // which shows that the stamp is built after the point is given.
    Session date = RunSession(SizeOne + "clock 2020-01-01 00:00:00\ntype TD\nclock 2031-02-03 04:05:06\nclick left 100 100\n",
                              WithDigitFont());
    ASSERT_EQ(date.status, 0) << date.failure;
    EXPECT_EQ(DigitsPlaced(date.dump, 100, 16), "......02.03.2031") << "\"DATE: \" and MM-DD-YYYY";
    // All 16 characters count, 6 for the label and 10 for the date, though only the 8 digits have
    // strokes.
    EXPECT_EQ(date.dump["char_serial"], 16);
    Session time = RunSession(SizeOne + "type TT\nclock 2031-02-03 14:05:59\nclick left 100 100\n", WithDigitFont());
    EXPECT_EQ(DigitsPlaced(time.dump, 100, 11), "......14.05") << "\"TIME: \" and HH:MM";
    EXPECT_EQ(time.dump["char_serial"], 11);
    EXPECT_TRUE(time.Traced("DrawText \"Locate text starting point\" 10 418 0 0"));
    EXPECT_FALSE(time.TraceWith("DrawBox 284 420 500 426 0 -1").empty()) << "the usage text is drawn again";
}

TEST(StampSession, EscAtTheStartPointPlacesNothing)
{
    Session s = RunSession("type TD\nkey esc\n", WithDigitFont());
    EXPECT_EQ(s.dump["text_count"], 0);
    EXPECT_EQ(s.dump["char_serial"], 0);
    EXPECT_EQ(s.dump["pointer"]["x_range"], (nlohmann::json{0, 639}));
}

TEST(ReadTextSession, FilesArePlacedLineByLineWithoutWrapping)
{
    // Line ends are not counted in the serial, unlike Enter in typed text. A last line without a
    // line end is still placed. The literal after \xff is split because the 2 would otherwise be
    // read as another hex digit of that escape.
    const struct {
        const char* what;
        std::string contents;
        int serial;
        std::vector<int> lineOfStroke;  // for each stroke, the file line it belongs to
    } cases[] = {
        {"an empty file", "", 0, {}},
        {"two lines, CR LF", "12\r\n3\r\n", 3, {0, 0, 1}},
        {"tabs are characters, bytes above 127 are not", "1\t\x80\xff" "2\n", 3, {0, 0}},
        {"a blank line keeps its place", "1\n\n2", 2, {0, 2}},
        {"a long line stays on its baseline", std::string(200, '5') + "\n", 200, std::vector<int>(200, 0)},
        {"a line longer than the pieces it is read in", std::string(9000, '5') + "\r\n5", 9001,
         [] {
             std::vector<int> lines(9000, 0);
             lines.push_back(1);
             return lines;
         }()},
    };
    for (const auto& c : cases) {
        SessionOptions options = WithDigitFont();
        options.files["Notes.txt"] = c.contents;
        // The name is typed in another mix of cases than the file has and must still find it.
        Session s = RunSession(SizeOne + Answer("RT", "notes.TXT") + "click left 50 100\n", options);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["char_serial"], c.serial) << c.what;
        // The number of strokes has to match before the loop reads one row of the dump for each of
        // them.
        ASSERT_EQ(s.dump["text_count"].get<size_t>(), c.lineOfStroke.size()) << c.what;
        for (size_t i = 0; i < c.lineOfStroke.size(); ++i) {
            // Each stroke starts one unit above its line's baseline, 13 s apart.
            EXPECT_FLOAT_EQ(s.dump["text"][i][1].get<float>(), 100 - 1.25f + 13.0f * c.lineOfStroke[i]) << c.what << " " << i;
        }
        EXPECT_TRUE(s.Traced("DrawText \"Please wait.. reading file\" 10 418 0 14")) << c.what;
    }
}

// A file of one very long line is read a piece at a time, and an Esc typed meanwhile ends
// the reading after the piece being placed.
TEST(ReadTextSession, EscEndsTheReadingOfAVeryLongLine)
{
    SessionOptions options = WithDigitFont();
    // 8 << 20 is over 8 million characters, so reading all of them before looking at the keys
    // would show clearly in the serial.
    options.files["long.txt"] = std::string(8 << 20, '5') + "\n";
    Session s = RunSession(SizeOne + Answer("RT", "long.txt") + "click left 50 100\nkey esc\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    // The piece in hand is finished, so something must have been placed, but no more than one
    // piece of at most 8192 characters.
    EXPECT_GT(s.dump["char_serial"].get<int>(), 0);
    EXPECT_LE(s.dump["char_serial"].get<int>(), 8192) << "the rest of the line was not read";
    EXPECT_TRUE(s.Traced("DrawText \"Please wait.. reading file\" 10 418 0 0"));
}

TEST(ReadTextSession, LineSpacingAndAngleSetTheLineDistance)
{
    SessionOptions options = WithDigitFont(0);
    options.files["two.txt"] = "1\n1\n";
    // The line distance is 13 times the spacing times s, so 13 * 2 * 1 = 26. Turned by 90 degrees
    // it goes along x, and the second line's stroke stands right of the first.
    Session s = RunSession(SizeOne + Answer("TL", "2") + Answer("TA", "90") + Answer("RT", "two.txt") +
                               "click left 100 200\n",
                           options);
    ASSERT_EQ(s.dump["text_count"], 2);
    EXPECT_NEAR(s.dump["text"][1][0].get<float>() - s.dump["text"][0][0].get<float>(), 26, 1e-4)
        << "13 L s to the right at 90 degrees";
}

TEST(ReadTextSession, AMissingFileIsNamedAndWaitsForAKey)
{
    // The key x answers the message and lets the command end.
    Session s = RunSession(Answer("RT", "gone.txt") + "dump waiting.json\nkey x\n", WithDigitFont());
    ASSERT_EQ(s.status, 0) << s.failure;
    // The name is shown in capitals, however it was typed. The second trace, in colour 0, is the
    // message being erased after the key.
    EXPECT_TRUE(s.Traced("DrawText \"File (GONE.TXT) not found\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"File (GONE.TXT) not found\" 10 418 0 0"));
    // The file is looked for before a start point is asked for, so a missing one ends the command
    // without that prompt.
    EXPECT_FALSE(s.Traced("DrawText \"Locate text starting point\" 10 418 0 14"));
    EXPECT_EQ(s.dump["text_count"], 0);
}

TEST(TextEraseSession, OnlyStrokesStrictlyInsideTheWindowGo)
{
    SessionOptions options;
    options.emsPages = 0;
    // The window will be 100 to 200 both ways. The line and the circle lie inside it too and must
    // stay, since TE takes text strokes only.
    options.prepare = [](Program& p) {
        PutStrokeRecord(p, 110, 110, 120, 120, 1);   // inside
        PutStrokeRecord(p, 100, 110, 120, 120, 1);   // on the left edge
        PutStrokeRecord(p, 150, 110, 130, 140, 1);   // drawn right to left: X1 > X2, still inside
        PutStrokeRecord(p, 120, 110, 130, 140, 0);   // hidden layer
        PutStrokeRecord(p, 130, 130, 140, 150, 1);   // inside, lands in the slot of the first
        PutStrokeRecord(p, 110, 190, 120, 210, 1);   // crosses the bottom edge
        PutLineRecord(p, 110, 110, 120, 120, 15, 1);
        PutCircleRecord(p, 150, 150, 5, 1);
    };
    Session s = RunSession("type TE\nclick left 100 100\nclick left 200 200\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(s.dump["circle_count"], 1);
    ASSERT_EQ(s.dump["text_count"], 3);
    std::vector<float> starts;
    for (const auto& row : s.dump["text"]) {
        // Start x plus end y is a different sum for each stroke that should stay, so one number
        // identifies it and the list also checks the order.
        starts.push_back(row[0].get<float>() + row[3].get<float>());
    }
    // Each removal moves the last stroke into the slot, which is tested again.
    EXPECT_EQ(starts, (std::vector<float>{110 + 210, 100 + 120, 120 + 140}));
    EXPECT_TRUE(s.Traced("DrawLine 110 110 120 120 0 0"));
}

TEST(TextEraseSession, StrokesInExpandedMemoryAndEsc)
{
    // A time stamp has four digits and so four strokes whatever the clock says, which is why no
    // clock is set here.
    const std::string place = SizeOne + Answer("TW", "1") + "type TT\nclick left 100 100\n";
    Session erased = RunSession(place + "type TE\nclick left 90 80\nclick left 600 120\n", WithDigitFont());
    ASSERT_EQ(erased.dump["expanded_text"], true);
    EXPECT_EQ(erased.dump["text_count"], 0);
    // Esc in place of the second corner leaves the window unfinished, and nothing is erased.
    Session kept = RunSession(place + "type TE\nclick left 90 80\nkey esc\n", WithDigitFont());
    EXPECT_EQ(kept.dump["text_count"], 4);
}

TEST(WindowInsideTest, StrictOnEveryEdgeAndLayer)
{
    // A point on an edge is outside, and the layer must be above zero, so 0.5 passes but 0 and -2
    // do not. The ends may come in either order. The case starting at x 11 is inside although that
    // is past the right edge: there the end's x of 9 decides.
    const Window w{0, 10, 0, 10};
    const struct {
        float x1, y1, x2, y2, layer;
        bool inside;
    } cases[] = {
        {1, 1, 9, 9, 1, true},    {0, 1, 9, 9, 1, false},  {1, 1, 10, 9, 1, false}, {1, 0, 9, 9, 1, false},
        {1, 1, 9, 10, 1, false},  {1, 9, 9, 1, 1, true},   {9, 1, 1, 9, 1, true},   {11, 1, 9, 9, 1, true},
        {1, 1, 9, 9, 0, false},   {1, 1, 9, 9, -2, false}, {1, 1, 9, 9, 0.5f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineInside(w, InsideTest::Strict, c.x1, c.y1, c.x2, c.y2, c.layer), c.inside)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " layer " << c.layer;
    }
}

TEST(StampSession, LoadingADrawingStartsTheCharacterCountAgain)
{
    SessionOptions options = WithDigitFont();
    options.files["HOUSE.DWG"] = DrawingFixture("complete.dwg");
    // The serial is dumped before the load to show that it stood at 11, the length of a time
    // stamp.
    Session s = RunSession("type TT\nclick left 100 100\nmove 300 300\ndump placed.json\ntype DL\ntype HOUSE\nkey enter\n", options);
    EXPECT_EQ(s.DumpFile("placed.json")["char_serial"], 11);
    // The new name shows that the drawing was really loaded, so the serial of 0 belongs to the
    // load and not to a failed command.
    EXPECT_EQ(s.dump["drawing_name"], "HOUSE");
    EXPECT_EQ(s.dump["char_serial"], 0);
}

TEST(ReadTextSession, EscWhileReadingStopsAfterTheCurrentLine)
{
    SessionOptions options = WithDigitFont();
    options.files["three.txt"] = "1\n2\n3\n";
    // The Esc is typed right after the click. It is looked at between lines, so the 1 is placed in
    // full and the lines with 2 and 3 are not.
    Session s = RunSession(SizeOne + Answer("RT", "three.txt") + "click left 50 100\nkey esc\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["text_count"], 1);
    EXPECT_EQ(s.dump["char_serial"], 1);
}
