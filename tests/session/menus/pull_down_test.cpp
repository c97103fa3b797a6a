// The menu bar: lighting, the pull-down menus over the drawing and the colour swatches.
#include <gtest/gtest.h>

#include <string>

#include "frame/frame.h"
#include "session/menus/screens.h"

namespace {

// A zig-zag chain of lines through the place of the Draw menu, ended by the middle button.
const char* const LinesUnderDrawMenu =
    "click left 450 20\n"
    "click left 540 60\n"
    "click left 452 100\n"
    "click left 538 140\n"
    "click left 455 180\n"
    "click left 536 230\n"
    "click middle\n";

TEST(PullDownMenus, BarLightsAndRestoresWithoutAClick)
{
    Session s = RunSession("move 100 100\n"
                           "screenshot before.png\n"
                           "move 100 14\n"
                           "move 101 15\n"
                           "screenshot lit.png\n"
                           "move 100 60\n"
                           "screenshot after.png\n");
    Framebuffer before = Shot(s, "before.png"), lit = Shot(s, "lit.png"), after = Shot(s, "after.png");
    EXPECT_GT(Count(before, 0, 10, 1, 497, 13), 0);   // the bar text in colour 0
    EXPECT_EQ(Count(before, 14, 10, 1, 497, 13), 0);
    EXPECT_GT(Count(lit, 14, 10, 1, 497, 13), 0);     // lit: colour 14
    EXPECT_EQ(Count(lit, 0, 10, 1, 497, 13), 0);
    EXPECT_EQ(Difference(lit, before, 0, 14, 639, 399), "");
    EXPECT_EQ(Difference(after, before, 0, 0, 639, 399), "");
    EXPECT_TRUE(s.TraceWith("SaveBlock").empty());
    EXPECT_EQ(s.dump["last_command"], "");
}

// The Draw menu: 20 rows, its frame down to y 216, its shadow to 221, and the screen under
// it exactly as before once it closes, by Esc or by its Exit row.
TEST(PullDownMenus, DrawMenuReachesY216AndRestoresTheScreen)
{
    const char* closings[] = {"key esc\n", "click left 470 210\n"};
    for (const char* closing : closings) {
        SCOPED_TRACE(closing);
        Session s = RunSession(std::string(LinesUnderDrawMenu) +
                               "screenshot before.png\n"
                               "move 470 14\n"
                               "click left\n"
                               "move 470 100\n"
                               "screenshot open.png\n" +
                               closing +
                               "move 300 300\n"
                               "screenshot after.png\n");
        Framebuffer before = Shot(s, "before.png"), open = Shot(s, "open.png"), after = Shot(s, "after.png");
        ASSERT_GT(Count(before, 15, 461, 20, 535, 222), 300);     // the lines are there
        EXPECT_EQ(Count(open, 15, 461, 216, 529, 216), 69);      // the frame's bottom row
        EXPECT_EQ(Count(open, 7, 530, 217, 534, 221), 25);       // the shadow's corner
        EXPECT_EQ(Difference(open, before, 460, 217, 464, 226), "");
        EXPECT_EQ(Difference(open, before, 535, 14, 545, 226), "");
        EXPECT_EQ(Difference(open, before, 460, 222, 545, 226), "");
        // Row 9 under the pointer is lit, a colour-7 bar with its label in colour 1; row 8 is not.
        EXPECT_GT(Count(open, 7, 462, 95, 528, 104), 400);
        EXPECT_GT(Count(open, 1, 462, 95, 528, 104), 0);
        EXPECT_GT(Count(open, 1, 462, 85, 528, 94), 400);

        EXPECT_TRUE(s.Traced("SaveBlock 460 14 535 222"));
        EXPECT_TRUE(s.Traced("RestoreBlock 460 14 0"));
        EXPECT_EQ(Difference(after, before, 0, 0, 639, 399), "");
        EXPECT_EQ(s.dump["pointer"]["x_range"], nlohmann::json::array({0, 639}));
        EXPECT_EQ(s.dump["pointer"]["y_range"], nlohmann::json::array({14, 400}));
        EXPECT_EQ(s.dump["last_command"], "");
        EXPECT_EQ(s.dump["line_count"], 5);
    }
}

TEST(PullDownMenus, TheCalculatorRowShowsEightCharactersAndRunsCA)
{
    Session s = RunSession("move 20 14\n"
                           "click left\n"
                           "move 10 150\n"
                           "click left\n");
    EXPECT_TRUE(s.Traced("SaveBlock 2 14 77 202"));
    EXPECT_TRUE(s.Traced("DrawBox 3 14 71 196 15 0"));
    EXPECT_TRUE(s.Traced("DrawText \"Calculat\" 7 146 0 7"));
    EXPECT_TRUE(s.Traced("DrawText \"Calculat\" 7 146 0 1"));   // lit under the pointer
    EXPECT_TRUE(s.Traced("DrawText \"Exit    \" 7 186 0 7"));
    EXPECT_EQ(s.dump["last_command"], "CA");
}

// A swatch click sets the current colour, floor((x - 496) / 9), and redraws the attribute
// status text in it. Elsewhere in the bar, off every title, nothing happens.
TEST(PullDownMenus, SwatchClicksPickColours)
{
    struct Case {
        int x, colour;
    } cases[] = {{505, 1}, {513, 1}, {514, 2}, {630, 14}, {631, 15}, {639, 15}, {45, 7}, {500, 7}, {504, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SessionOptions options;
        options.prepare = [](Program& p) { p.current.CurrentColour = 7; };
        const std::string x = std::to_string(c.x);
        Session s = RunSession("move " + x + " 100\n"
                               "screenshot before.png\n"
                               "move " + x + " 14\n"
                               "click left\n"
                               "move " + x + " 100\n"
                               "screenshot after.png\n",
                               options);
        EXPECT_EQ(s.dump["current"]["colour"], c.colour);
        EXPECT_EQ(Difference(Shot(s, "after.png"), Shot(s, "before.png"), 0, 0, 639, 399), "");
        EXPECT_TRUE(s.TraceWith("SaveBlock").empty());
        if (c.colour != 7) {
            EXPECT_GT(s.CountPixels(c.colour, 284, 404, 500, 411), 20);
        }
    }
}

// Drawn in the bar's viewport, whose origin is y 1, the swatches fill y 2..13.
TEST(PullDownMenus, SwatchesFillTheBarsRightEnd)
{
    Session s = RunSession("");
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.CountPixels(i, 496 + 9 * i, 3, 503 + 9 * i, 13), 8 * 11);
        EXPECT_EQ(s.CountPixels(0, 495 + 9 * i, 2, 495 + 9 * i, 13), 12);    // outline
    }
    EXPECT_EQ(s.CountPixels(0, 504, 2, 639, 2), 136);
}

}  // namespace
