// The menu bar: lighting, the pull-down menus over the drawing and the colour swatches.
#include <gtest/gtest.h>

#include "session/menus/menu_session.h"

namespace {

// Colourful lines under the Draw menu, so a restore that misses a pixel shows.
void DrawUnderDrawMenu(Platform& sys)
{
    SetTextStyle(sys, 1, 1, WriteReplace);
    for (int i = 0; i < 40; ++i) {
        DrawLine(sys, 440 + 3 * i, 15, 560 - 2 * i, 260, 1 + i % 15, i % 3 == 0 ? 204 : 0);
    }
}

TEST(PullDownMenus, BarLightsAndRestoresWithoutAClick)
{
    MenuSession s("move 100 14\n"
                  "screenshot lit\n"
                  "move 100 60\n");
    const Screen640 before = s.sys->screen.pixels;
    ASSERT_GT(MenuSession::Count(before, 10, 1, 497, 13, 0), 0);  // the bar text, colour 0
    s.Run([&] { PullDownMenus(*s.p, 100, 14); });

    const Screen640& lit = s.Shot("lit");
    EXPECT_GT(MenuSession::Count(lit, 10, 1, 497, 13, 14), 0);
    EXPECT_EQ(MenuSession::Count(lit, 10, 1, 497, 13, 0), 0);
    EXPECT_EQ(MenuSession::Difference(lit, before, 0, 14, 639, 479), "");
    EXPECT_EQ(MenuSession::Difference(s.sys->screen.pixels, before, 0, 0, 639, 479), "");
    EXPECT_FALSE(s.Traced("SaveBlock 460 14 535 222"));
    EXPECT_EQ(s.p->prompt.LastCommand, "");
}

// The Draw menu: 20 rows, its frame down to y 216, its shadow to 221, and the screen under
// it exactly as before once it closes, by Esc or by its Exit row.
TEST(PullDownMenus, DrawMenuReachesY216AndRestoresTheScreen)
{
    const char* closings[] = {"key esc\n", "click left 470 210\n"};
    for (const char* closing : closings) {
        SCOPED_TRACE(closing);
        MenuSession s(std::string("move 470 14\n"
                                  "click left\n"
                                  "move 470 100\n"
                                  "screenshot open\n") +
                      closing);
        DrawUnderDrawMenu(*s.sys);
        const Screen640 before = s.sys->screen.pixels;
        s.Run([&] { PullDownMenus(*s.p, 470, 14); });

        const Screen640& open = s.Shot("open");
        EXPECT_EQ(MenuSession::Count(open, 461, 216, 529, 216, 15), 69);      // frame bottom
        EXPECT_EQ(MenuSession::Count(open, 530, 217, 534, 221, 7), 25);       // shadow corner
        EXPECT_EQ(MenuSession::Difference(open, before, 460, 217, 464, 222), "");
        EXPECT_EQ(MenuSession::Difference(open, before, 535, 14, 540, 222), "");
        EXPECT_EQ(MenuSession::Difference(open, before, 460, 222, 540, 226), "");
        // Row 9 under the pointer is lit: a colour-7 bar with its label in colour 1.
        EXPECT_GT(MenuSession::Count(open, 462, 95, 528, 104, 7), 400);
        EXPECT_GT(MenuSession::Count(open, 462, 95, 528, 104, 1), 0);
        EXPECT_GT(MenuSession::Count(open, 462, 85, 528, 94, 1), 400);         // row 8 is not

        EXPECT_TRUE(s.Traced("SaveBlock 460 14 535 222"));
        EXPECT_TRUE(s.Traced("RestoreBlock 460 14 0"));
        EXPECT_EQ(MenuSession::Difference(s.sys->screen.pixels, before, 0, 0, 639, 479), "");
        EXPECT_EQ(s.sys->pointer.xMin, 0);
        EXPECT_EQ(s.sys->pointer.xMax, 639);
        EXPECT_EQ(s.sys->pointer.yMin, 14);
        EXPECT_EQ(s.sys->pointer.yMax, 400);
        EXPECT_EQ(s.p->prompt.LastCommand, "");
    }
}

TEST(PullDownMenus, MenuRowsShowEightCharactersOfTheirLabels)
{
    MenuSession s("move 20 14\n"
                  "click left\n"
                  "key esc\n");
    s.Run([&] { PullDownMenus(*s.p, 20, 14); });
    EXPECT_TRUE(s.Traced("SaveBlock 2 14 77 202"));
    EXPECT_TRUE(s.Traced("DrawText \"Calculat\" 7 146 0 7"));
    EXPECT_TRUE(s.Traced("DrawText \"Exit    \" 7 186 0 7"));
    EXPECT_TRUE(s.Traced("DrawBox 3 14 71 196 15 0"));
}

// A swatch click sets the current colour: floor((x - 496) / 9). Elsewhere in the bar, off
// every title, nothing happens.
TEST(PullDownMenus, SwatchClicksPickColours)
{
    struct Case {
        int x, colour;
    } cases[] = {{505, 1}, {513, 1}, {514, 2}, {630, 14}, {631, 15}, {639, 15}, {45, 7}, {500, 7}, {504, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        MenuSession s("move " + std::to_string(c.x) + " 14\nclick left\n");
        s.p->current.CurrentColour = 7;
        const Screen640 before = s.sys->screen.pixels;
        s.Run([&] { PullDownMenus(*s.p, c.x, 14); });
        EXPECT_EQ(s.p->current.CurrentColour, c.colour);
        EXPECT_EQ(MenuSession::Difference(s.sys->screen.pixels, before, 0, 0, 639, 399), "");
        for (const std::string& line : s.TraceLines()) {
            EXPECT_NE(line.rfind("SaveBlock", 0), 0u) << line;
        }
    }
}

TEST(PullDownMenus, SwatchesFillTheBarsRightEnd)
{
    MenuSession s("");
    const Screen640& screen = s.sys->screen.pixels;
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        // The inside of swatch i, between its colour-0 outlines.
        EXPECT_EQ(MenuSession::Count(screen, 497 + 9 * i, 4, 503 + 9 * i, 12, i), 7 * 9);
        EXPECT_EQ(screen[7 * ScreenWidth + 504 + 9 * i], 0);
    }
}

}  // namespace
