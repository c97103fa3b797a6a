// The side menu: MF narrows and widens the drawing area, rows light under the pointer and
// run their codes, "ms" rows switch menus.
#include <gtest/gtest.h>

#include "session/menus/menu_session.h"

namespace {

constexpr int LineColour = 12;

// A line across the drawing area and into the strip the side menu takes.
void DrawCrossingLine(Platform& sys)
{
    SetTextStyle(sys, 1, 1, WriteReplace);
    DrawLine(sys, 100, 100, 630, 300, LineColour, 0);
}

// Rows 2..38 of one side menu, each "Row r" running ZA.
std::string RowsToThirtyEight()
{
    std::string text = "TITLE/\n";
    for (int r = 2; r <= 38; ++r) {
        text += "Row " + std::to_string(r) + "/ZA1 05\n";
    }
    return text;
}

TEST(SideMenu, FlippingTwiceNarrowsAndWidensWithoutRedrawingTheDrawing)
{
    MenuSession s("");
    DrawCrossingLine(*s.sys);
    const Screen640 before = s.sys->screen.pixels;

    s.Run([&] { Cmd_MF(*s.p); });
    const Screen640 shown = s.sys->screen.pixels;
    EXPECT_TRUE(s.p->menus.SideMenuShown);
    EXPECT_EQ(s.p->screen.DrawingRight, 560);
    EXPECT_EQ(MenuSession::Difference(shown, before, 0, 15, 559, 399), "");
    EXPECT_EQ(MenuSession::Count(shown, 560, 14, 560, 400, 15), 387);   // the frame's new edge
    EXPECT_EQ(MenuSession::Count(shown, 561, 14, 639, 399, LineColour), 0);
    EXPECT_GT(MenuSession::Count(shown, 562, 18, 639, 25, 14), 0);     // the menu's title row
    EXPECT_GT(MenuSession::Count(shown, 562, 28, 639, 35, 2), 0);      // its first command
    EXPECT_EQ(s.p->menus.rows[2].code, "RE");                          // the shipped menu 1

    s.Run([&] { Cmd_MF(*s.p); });
    const Screen640& hidden = s.sys->screen.pixels;
    EXPECT_FALSE(s.p->menus.SideMenuShown);
    EXPECT_EQ(s.p->screen.DrawingRight, 639);
    EXPECT_EQ(MenuSession::Difference(hidden, before, 0, 15, 559, 399), "");
    EXPECT_EQ(MenuSession::Count(hidden, 639, 14, 639, 400, 15), 387);
    // The strip is cleared and the drawing is not redrawn into it.
    EXPECT_EQ(MenuSession::Count(hidden, 561, 15, 638, 399, 0), 78 * 385);
    // The swatches are whole again over the strip.
    EXPECT_EQ(MenuSession::Count(hidden, 632, 4, 638, 12, 15), 7 * 9);
}

// The two highlighted characters sit in their places within the label, colour 10, over the
// label's own colour 2.
TEST(SideMenu, HighlightedCharactersSitAtTheirPositions)
{
    MenuSession s("");
    s.WriteFile("menu1.cme", "T/\nDim place/PT5 05\nRectangle/RE1 02\n");
    s.Run([&] { Cmd_MF(*s.p); });
    struct Case {
        int row, position;
        bool highlighted;
    } cases[] = {{2, 1, false}, {2, 5, true}, {2, 6, false}, {3, 1, true}, {3, 2, true}, {3, 3, false}};
    const Screen640& screen = s.sys->screen.pixels;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.position));
        int x = 562 + 8 * (c.position - 1), y = 10 * c.row + 8;
        int lit = MenuSession::Count(screen, x, y, x + 7, y + 7, 10);
        int plain = MenuSession::Count(screen, x, y, x + 7, y + 7, 2);
        EXPECT_EQ(lit > 0, c.highlighted);
        EXPECT_EQ(plain > 0, !c.highlighted);
    }
}

// Rows 2..34 run their code with the pointer moved into the drawing area; rows below 34 light
// but run nothing; rows 39 and 40 are held at 38.
TEST(SideMenu, RowsBelowThirtyFourAreNotChosen)
{
    struct Case {
        int y;
        int row;     // the row lit
        bool chosen;
    } cases[] = {{25, 2, true}, {345, 34, true}, {355, 35, false}, {385, 38, false}, {395, 38, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        MenuSession s("move 600 " + std::to_string(c.y) + "\n"
                      "press left\n"
                      "screenshot lit\n"
                      "release left\n"
                      "move 300 200\n");
        s.WriteFile("menu1.cme", RowsToThirtyEight());
        s.Run([&] { Cmd_MF(*s.p); });
        const Screen640 before = s.sys->screen.pixels;
        s.Run([&] {
            int x = 0, y = 0, buttons = 0;
            ReadPointer(*s.sys, x, y, buttons);
            SideMenuTrack(*s.p, y / 10);
        });
        const Screen640& lit = s.Shot("lit");
        const int top = 10 * c.row + 7;
        EXPECT_GT(MenuSession::Count(lit, 561, top, 639, top + 9, 15), 600);
        EXPECT_GT(MenuSession::Count(lit, 562, top + 1, 639, top + 8, 4), 0);
        EXPECT_EQ(s.Traced("MovePointer 530 200"), c.chosen);
        EXPECT_EQ(s.sys->pointer.yMax, 400);
        // The light is gone again: the strip is exactly as LoadSideMenu drew it.
        EXPECT_EQ(MenuSession::Difference(s.sys->screen.pixels, before, 561, 0, 639, 399), "");
    }
}

TEST(SideMenu, RowsThirtyNineAndFortyAreHeldAtThirtyEight)
{
    MenuSession s("move 600 398\n"
                  "screenshot lit\n"
                  "move 300 200\n");
    s.WriteFile("menu1.cme", RowsToThirtyEight());
    s.Run([&] { Cmd_MF(*s.p); });
    s.Run([&] {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(*s.sys, x, y, buttons);
        SideMenuTrack(*s.p, y / 10);
    });
    EXPECT_TRUE(s.Traced("MovePointer 600 380"));
    EXPECT_TRUE(s.Traced("SetPointerRange 1 14 389"));
    EXPECT_TRUE(s.Traced("DrawBox 561 387 639 396 15 -1"));
    EXPECT_FALSE(s.Traced("DrawBox 561 397 639 406 15 -1"));
    EXPECT_EQ(s.sys->pointer.yMax, 400);
}

// Typed at the keyboard MS only ends its prompt: the key of its call is "s".
TEST(SideMenu, TypedMsDoesNotSwitch)
{
    MenuSession s("");
    s.WriteFile("menu1.cme", "ONE/\nTwo/ms1 01 2\n");
    s.WriteFile("menu2.cme", "TWO/\n");
    s.Run([&] { Cmd_MF(*s.p); });
    s.p->menus.row = 2;
    s.p->prompt.key = "s";
    s.Run([&] { Cmd_MS(*s.p); });
    EXPECT_EQ(s.p->menus.SideMenuNumber, 1);
    EXPECT_EQ(s.p->menus.rows[1].label, "ONE");
}

}  // namespace
