// The side menu: MF narrows and widens the drawing area, rows light under the pointer and
// run their codes, "ms" rows switch menus.
#include <gtest/gtest.h>

#include <string>

#include "session/menus/screens.h"

namespace {

// A line across the drawing area and into the strip the side menu takes.
const char* const CrossingLine =
    "click left 100 100\n"
    "click left 630 300\n"
    "click middle\n";

// Rows 2..38 of one side menu, each "Row r" running ZA.
std::string RowsToThirtyEight()
{
    std::string text = "TITLE/\n";
    for (int r = 2; r <= 38; ++r) {
        text += "Row " + std::to_string(r) + "/ZA1 05\n";
    }
    return text;
}

SessionOptions WithMenus(std::string menu1, std::string menu2 = "")
{
    SessionOptions options;
    options.files["menu1.cme"] = std::move(menu1);
    if (!menu2.empty()) {
        options.files["menu2.cme"] = std::move(menu2);
    }
    return options;
}

// Once typed and once from the Edits menu's "Menu flip" row.
TEST(SideMenu, FlippingTwiceNarrowsAndWidensWithoutRedrawingTheDrawing)
{
    Session s = RunSession(std::string(CrossingLine) +
                           "screenshot before.png\n"
                           "type MF\n"
                           "move 300 200\n"
                           "screenshot shown.png\n"
                           "dump shown.json\n"
                           "move 420 14\n"
                           "click left\n"
                           "click left 420 160\n"
                           "move 300 200\n"
                           "screenshot hidden.png\n");
    Framebuffer before = Shot(s, "before.png"), shown = Shot(s, "shown.png"), hidden = Shot(s, "hidden.png");
    nlohmann::json middle = s.DumpFile("shown.json");
    EXPECT_EQ(middle["side_menu"]["shown"], true);
    EXPECT_EQ(middle["drawing_right"], 560);
    EXPECT_EQ(Difference(shown, before, 0, 15, 559, 399), "");
    EXPECT_EQ(Count(shown, 15, 560, 14, 560, 400), 387);       // the frame's new right edge
    EXPECT_EQ(Count(shown, 15, 561, 14, 639, 399), 0);         // the line's end is gone
    EXPECT_GT(Count(shown, 14, 562, 18, 639, 25), 0);          // the shipped menu's title
    EXPECT_GT(Count(shown, 2, 562, 28, 639, 35), 0);           // and its first row

    EXPECT_EQ(s.dump["side_menu"]["shown"], false);
    EXPECT_EQ(s.dump["drawing_right"], 639);
    EXPECT_EQ(s.dump["last_command"], "MF");
    EXPECT_EQ(Difference(hidden, before, 0, 15, 559, 399), "");
    EXPECT_EQ(Count(hidden, 15, 639, 14, 639, 400), 387);
    // The strip is cleared and the drawing is not redrawn into it.
    EXPECT_EQ(Count(hidden, 0, 561, 15, 638, 399), 78 * 385);
    EXPECT_EQ(s.dump["line_count"], 1);
}

// The two highlighted characters sit in their places within the label, colour 10, over the
// label's own colour 2.
TEST(SideMenu, HighlightedCharactersSitAtTheirPositions)
{
    Session s = RunSession("type MF\nmove 300 200\n", WithMenus("T/\nDim place/PT5 05\nRectangle/RE1 02\n"));
    struct Case {
        int row, position;
        bool highlighted;
    } cases[] = {{2, 1, false}, {2, 5, true}, {2, 6, false}, {3, 1, true}, {3, 2, true}, {3, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.position));
        int x = 562 + 8 * (c.position - 1), y = 10 * c.row + 8;
        EXPECT_EQ(s.CountPixels(10, x, y, x + 7, y + 7) > 0, c.highlighted);
        EXPECT_EQ(s.CountPixels(2, x, y, x + 7, y + 7) > 0, !c.highlighted);
    }
}

// Rows 2..34 run their code with the pointer moved into the drawing area; rows below 34 light
// but run nothing; rows 39 and 40 are held at 38. Row 1 counts as row 2.
TEST(SideMenu, RowsBelowThirtyFourAreNotChosen)
{
    struct Case {
        int y;
        int row;  // the row lit
        bool chosen;
    } cases[] = {{15, 2, true}, {25, 2, true}, {345, 34, true}, {355, 35, false}, {385, 38, false}, {398, 38, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Session s = RunSession("type MF\n"
                               "move 300 200\n"
                               "screenshot before.png\n"
                               "move 600 " + std::to_string(c.y) + "\n"
                               "press left\n"
                               "screenshot lit.png\n"
                               "release left\n"
                               "move 300 200\n"
                               "screenshot after.png\n",
                               WithMenus(RowsToThirtyEight()));
        Framebuffer lit = Shot(s, "lit.png");
        const int top = 10 * c.row + 7;
        EXPECT_GT(Count(lit, 15, 561, top, 639, top + 9), 600);
        EXPECT_GT(Count(lit, 4, 562, top + 1, 639, top + 8), 0);
        EXPECT_EQ(s.Traced("MovePointer 530 200"), c.chosen);
        EXPECT_EQ(s.dump["last_command"], c.chosen ? "ZA" : "MF");
        EXPECT_EQ(s.dump["pointer"]["y_range"], nlohmann::json::array({14, 400}));
        // The light is gone again: the strip is exactly as the menu was drawn.
        EXPECT_EQ(Difference(Shot(s, "after.png"), Shot(s, "before.png"), 561, 0, 639, 399), "");
    }
}

TEST(SideMenu, RowsThirtyNineAndFortyAreHeldAtThirtyEight)
{
    Session s = RunSession("type MF\n"
                           "move 600 398\n"
                           "move 601 399\n"
                           "move 300 200\n",
                           WithMenus(RowsToThirtyEight()));
    EXPECT_TRUE(s.Traced("MovePointer 601 380"));
    EXPECT_TRUE(s.Traced("SetPointerRange 1 14 389"));
    EXPECT_TRUE(s.Traced("DrawBox 561 387 639 396 15 -1"));
    EXPECT_TRUE(s.TraceWith("DrawBox 561 397 639 406").empty());
    EXPECT_TRUE(s.TraceWith("DrawBox 561 407 639 416").empty());
}

TEST(SideMenu, AnMsRowEndingInTwoLoadsSideMenuTwo)
{
    Session s = RunSession("type MF\n"
                           "move 600 25\n"
                           "click left\n"
                           "move 300 200\n",
                           WithMenus("ONE/\nGo two/ms1 01 2\n", "TWO/\nBack/ms1 01 1\nZoom all/ZA1 06\n"));
    EXPECT_EQ(s.dump["side_menu"]["number"], 2);
    EXPECT_EQ(s.dump["side_menu"]["shown"], true);
    EXPECT_EQ(s.dump["last_command"], "MS");
    EXPECT_EQ(s.dump["command_code"], "");
    EXPECT_EQ(s.p().menus.rows[3].code, "ZA");
    EXPECT_TRUE(s.Traced("DrawText \"TWO\" 562 18 0 14"));
    // The old rows were cleared: nothing of "Go two" is left beside "Back".
    EXPECT_EQ(s.CountPixels(2, 562 + 8 * 4, 28, 639, 35), 0);
    EXPECT_GT(s.CountPixels(2, 562, 28, 562 + 8 * 4 - 1, 35), 0);
}

// Typed at the keyboard, MS only ends its prompt.
TEST(SideMenu, TypedMsDoesNotSwitch)
{
    Session s = RunSession("type MF\nmove 300 200\ntype MS\n", WithMenus("ONE/\nGo two/ms1 01 2\n", "TWO/\n"));
    EXPECT_EQ(s.dump["last_command"], "MS");
    EXPECT_EQ(s.dump["side_menu"]["number"], 1);
    EXPECT_EQ(s.p().menus.rows[1].label, "ONE");
}

// A row that hides the side menu leaves nothing of its light in the widened drawing area.
TEST(SideMenu, HidingFromItsOwnRowLeavesTheStripClear)
{
    Session s = RunSession("type MF\n"
                           "move 600 345\n"
                           "click left\n"
                           "move 300 200\n",
                           WithMenus("T/\n" + std::string(32, '\n') + "Menu off/MF1 07\n"));
    EXPECT_EQ(s.dump["side_menu"]["shown"], false);
    EXPECT_EQ(s.dump["drawing_right"], 639);
    EXPECT_EQ(s.CountPixels(0, 561, 15, 638, 399), 78 * 385);
}

}  // namespace
