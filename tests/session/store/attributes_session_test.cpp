// LC, LT and OG in whole sessions: the palette and what it leaves behind, the current line
// type and its status text, and the change of one picked line's colour or line type.
#include <gtest/gtest.h>

#include <string>

#include "store/store.h"
#include "support/records.h"
#include "support/session.h"

namespace {

// One line from (100, 100) to (300, 100) with the given pen, stored before start-up.
SessionOptions WithLine(float pen)
{
    SessionOptions options;
    // The pen is captured by value because this callback runs after WithLine has returned. The
    // closing 1 is the layer, which the dump shows as field 5 of the line's row.
    options.prepare = [pen](Program& p) { PutLineRecord(p, 100, 100, 300, 100, pen, 1); };
    return options;
}

// Colour and line type of the first dumped line's pen.
std::pair<int, int> PenOf(const Session& s)
{
    // A dumped row is x1, y1, x2, y2, pen, layer, so index 4 is the pen. The pen holds the colour
    // in its whole part and the line type in its thousandths: 15.204 gives {15, 204} and 12 gives
    // {12, 0}. Row 0 is read unchecked, so the session must have left a line.
    int colour = 0, lineType = 0;
    DecodePen(s.dump["lines"][0][4].get<float>(), colour, lineType);
    return {colour, lineType};
}

// The palette's rows are 10 pixels high from y 15: row r is under y 10r + 10.
std::string PaletteClick(int row)
{
    // Row 4 gives y 50, inside its number field from 45 to 54. The trailing newline lets callers
    // append more script.
    return "move 470 " + std::to_string(10 * row + 10) + "\nclick left\n";
}

}  // namespace

TEST(PaletteSession, TheRowClickedGivesTheCurrentColour)
{
    Session s = RunSession("type LC\n" + PaletteClick(4));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["current"]["colour"], 4);
    EXPECT_TRUE(s.Traced("DrawText \"Line Type= solid, Layer= 1\" 284 404 0 4"));
    EXPECT_TRUE(s.Traced("SaveBlock 460 14 535 172"));
    EXPECT_TRUE(s.Traced("RestoreBlock 460 14 0"));
    // A prompt is taken down by drawing the same text again in colour 0, so the trace must hold it
    // once in 14 and once in 0.
    EXPECT_TRUE(s.Traced("DrawText \"Select line color 0-15 \" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Select line color 0-15 \" 10 418 0 0"));
    // The row's number field was highlighted.
    EXPECT_TRUE(s.Traced("DrawBox 462 45 478 54 7 -1"));
    // Read after the palette has closed: a pointer range narrowed for the palette and not widened
    // again would fail here.
    EXPECT_EQ(s.dump["pointer"]["x_range"], nlohmann::json::parse("[0, 639]"));
    EXPECT_EQ(s.dump["pointer"]["y_range"], nlohmann::json::parse("[14, 400]"));
}

TEST(PaletteSession, ThePointerCannotReachAColourZero)
{
    // The move to y 100 is on row 9; the move to y 0 would pass the top row, but the pointer stops
    // on row 1, so the click gives colour 1. In the second session y 479 is held at row 15 in the
    // same way.
    Session s = RunSession("type LC\nmove 470 100\nmove 470 0\nclick left\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["current"]["colour"], 1);
    Session bottom = RunSession("type LC\nmove 530 479\nclick left\n");
    EXPECT_EQ(bottom.dump["current"]["colour"], 15);
}

TEST(PaletteSession, EscLeavesTheColourAndTheScreenAsTheyWere)
{
    Session before = RunSession("click left 450 50\nclick left 550 150\nclick middle\n");
    // The diagonal from (450, 50) to (550, 150) crosses the block the palette covers, so the
    // restore has real pixels to bring back. Esc comes with the pointer on row 5, after the
    // palette has already reacted to a move.
    Session s = RunSession("click left 450 50\nclick left 550 150\nclick middle\ntype LC\nmove 470 60\nkey esc\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["current"]["colour"], 15);
    for (int y = 14; y <= 172; ++y) {
        for (int x = 455; x <= 535; ++x) {
            ASSERT_EQ(s.Pixel(x, y), before.Pixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(PaletteSession, TheDashedLineTypeStaysWithANewColour)
{
    Session s = RunSession("type LT\ntype 1\ntype LC\n" + PaletteClick(9));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["current"]["colour"], 9);
    EXPECT_EQ(s.dump["current"]["line_type"], 204);
    EXPECT_TRUE(s.Traced("DrawText \"Line Type= dashed, Layer= 1\" 284 404 0 9"));
}

TEST(LineTypeSession, OneKeyChoosesSolidOrDashed)
{
    struct Case {
        const char* keys;
        int lineType;
        const char* status;
    };
    // LT takes a single key without Enter, so the third case has to start LT again before its 0.
    // The keys x and 2 are pressed while the type is solid and leave it solid.
    const Case cases[] = {
        {"key 1\n", 204, "Line Type= dashed, Layer= 1"},
        {"key 0\n", 0, "Line Type= solid, Layer= 1"},
        {"key 1\ntype LT\nkey 0\n", 0, "Line Type= solid, Layer= 1"},
        {"key x\n", 0, "Line Type= solid, Layer= 1"},
        {"key 2\n", 0, "Line Type= solid, Layer= 1"},
    };
    for (const Case& c : cases) {
        Session s = RunSession("type LT\n" + std::string(c.keys) + "click left 100 100\nclick left 200 100\nclick middle\n");
        ASSERT_EQ(s.status, 0) << c.keys << s.failure;
        EXPECT_EQ(s.dump["current"]["line_type"], c.lineType) << c.keys;
        // The line is drawn after LT, so its stored pen shows that the chosen type reaches new
        // records: colour 15 with type 204 is 15.204, and type 0 adds nothing.
        EXPECT_EQ(s.dump["lines"][0][4].get<float>(), c.lineType == 0 ? 15.0f : 15.204f) << c.keys;
        EXPECT_TRUE(s.Traced("DrawText \"(0)=solid line, (1)=dashed line\" 10 418 0 14")) << c.keys;
        EXPECT_TRUE(s.Traced("DrawText \"(0)=solid line, (1)=dashed line\" 10 418 0 0")) << c.keys;
        EXPECT_TRUE(s.Traced("DrawText \"" + std::string(c.status) + "\" 284 404 0 15")) << c.keys;
        EXPECT_TRUE(s.Traced("DrawText \"Line Type= solid, Layer= 1\" 284 404 0 0")) << c.keys;
    }
}

TEST(ObjectChangeSession, ANewColourKeepsTheDashes)
{
    // The first click picks the line at its middle. The second, without coordinates, answers the
    // question with 1=color; a right click there would mean 2=type. The last click is on the
    // palette's row 4.
    Session s = RunSession("type OG\nclick left 200 100\nclick left\n" + PaletteClick(4), WithLine(15.204f));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(PenOf(s), std::make_pair(4, 204));
    EXPECT_EQ(s.dump["lines"][0][5], 1);
    EXPECT_EQ(s.dump["current"]["colour"], 15);
    EXPECT_TRUE(s.Traced("DrawLine 100 100 300 100 15 204"));
    EXPECT_TRUE(s.Traced("DrawText \"Change line 1=color 2=type\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Enter new line color \" 10 418 0 14"));
    const std::vector<std::string> drawn = s.TraceWith("DrawLine 100 100 300 100 ");
    // This guards the index size() - 2 below. The final two draws are the old line blanked in
    // colour 0 and then the line in its new colour, both with type 204 so that the same dashes are
    // covered.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[drawn.size() - 2], "DrawLine 100 100 300 100 0 204");
    EXPECT_EQ(drawn.back(), "DrawLine 100 100 300 100 4 204");
    EXPECT_EQ(s.Pixel(100, 100), 4);
    // Pixel 102 lies in a gap of the dashes; a line redrawn solid would have colour 4 here.
    EXPECT_EQ(s.Pixel(102, 100), 0);
    EXPECT_TRUE(s.dump["drawing_changed"].get<bool>());
}

TEST(ObjectChangeSession, ThePaletteLeftWithEscGivesTheCurrentColour)
{
    // Esc at the palette does not abandon OG: the line goes from colour 3 to the current colour 15
    // and keeps its type 204.
    Session s = RunSession("type OG\nclick left 200 100\ntype 1\nkey enter\nkey esc\n", WithLine(3.204f));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(PenOf(s), std::make_pair(15, 204));
    EXPECT_TRUE(s.Traced("DrawText \"Change line 1=color 2=type 1\" 10 418 0 14"));
}

TEST(ObjectChangeSession, TypeEntriesMakeTheLineSolidOrDashed)
{
    struct Case {
        const char* name;
        float pen;
        std::string choice;    // after the pick
        std::string entries;
        std::pair<int, int> after;
        int typeQuestions;     // how often "Enter new line type " was asked
    };
    const Case cases[] = {
        {"1 turns a solid line dashed", 12, "click right\n", "type 1\nkey enter\n", {12, 204}, 1},
        {"0 makes a dashed line solid", 12.204f, "click right\n", "type 0\nkey enter\n", {12, 0}, 1},
        {"3 asks again", 12.204f, "click right\n", "type 3\nkey enter\ntype 0\nkey enter\n", {12, 0}, 2},
        {"-4 is dashed", 12, "click right\n", "type -4\nkey enter\n", {12, 204}, 1},
        {"the choice can be typed", 12, "type 2\nkey enter\n", "type 1\nkey enter\n", {12, 204}, 1},
        {"Esc keeps the line", 12, "click right\n", "type 1\nkey esc\n", {12, 0}, 1},
    };
    for (const Case& c : cases) {
        Session s = RunSession("type OG\nclick left 200 100\n" + c.choice + c.entries, WithLine(c.pen));
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        EXPECT_EQ(PenOf(s), c.after) << c.name;
        // Counting the prompt in colour 14 leaves out its erasure in colour 0, so the number is
        // that of the questions asked: the entry 3 is refused once and gives 2.
        EXPECT_EQ(static_cast<int>(s.TraceWith("DrawText \"Enter new line type \" 10 418 0 14").size()), c.typeQuestions)
            << c.name;
    }
}

TEST(ObjectChangeSession, EscOrAnotherChoiceLeavesTheLineWithoutItsHighlight)
{
    const char* const choices[] = {"key esc\n", "type 7\nkey enter\n", "type 1\nkey esc\n"};
    for (const char* choice : choices) {
        Session s = RunSession("type OG\nclick left 200 100\n" + std::string(choice), WithLine(6.204f));
        ASSERT_EQ(s.status, 0) << choice << s.failure;
        EXPECT_EQ(PenOf(s), std::make_pair(6, 204)) << choice;
        // Picking redraws the line, so the last draw must be in its own pen, 6.204, whichever way
        // the command is left. The third choice types 1 but drops it with Esc before the palette
        // opens.
        EXPECT_EQ(s.TraceWith("DrawLine 100 100 300 100 ").back(), "DrawLine 100 100 300 100 6 204") << choice;
        EXPECT_EQ(s.Pixel(100, 100), 6) << choice;
        EXPECT_FALSE(s.dump["drawing_changed"].get<bool>()) << choice;
    }
}
