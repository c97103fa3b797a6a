// Zoom all, zoom in and out, pan and zoom last on a fresh program.
#include <cmath>

#include "frame/commands.h"
#include "frame/outcome.h"
#include "view/view.h"
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {

float ScreenX(const Program& p, float x) { return ToScreenX(p.view, x); }
float ScreenY(const Program& p, float y) { return ToScreenY(p.view, y); }

}  // namespace

TEST_F(ViewTest, ZoomAllFitsTheTighterSideWithAMarginAndCentres)
{
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        bool sideMenu;
        float scale;   // 0.98 x the tighter of width / w and 385 / h
    };
    // Width and height limits compared: "wide" has 639 / 100 = 6.39 against 385 / 50 = 7.7, "tall"
    // 639 / 20 = 31.95 against 385 / 100 = 3.85. The side menu lowers the width limit to 560 /
    // 100. For the point, the expected 639 means that a zero width counts as 1 and a zero height
    // sets no limit.
    const Case cases[] = {
        {"wide", 10, 20, 110, 70, false, 0.98f * 6.39f},
        {"tall", 10, 20, 30, 120, false, 0.98f * 3.85f},
        {"wide, side menu", 10, 20, 110, 70, true, 0.98f * 5.60f},
        {"vertical, w = 0", 50, 10, 50, 110, false, 0.98f * 3.85f},
        {"a point, w = 0 and h = 0", 50, 60, 50, 60, false, 0.98f * 639.0f},
    };
    for (const Case& c : cases) {
        Program fresh(sys);
        Program& q = fresh;
        q.screen.DrawingRight = c.sideMenu ? 560 : 639;
        // Line records are stored from index 1, so the single line goes there and not at 0.
        LineStore& ls = q.lines;
        ls.LineCount = 1;
        ls.X1[1] = c.x1;
        ls.Y1[1] = c.y1;
        ls.X2[1] = c.x2;
        ls.Y2[1] = c.y2;
        Cmd_ZA(q);
        EXPECT_NEAR(q.view.ViewScale, c.scale, 1e-4) << c.what;
        float right = static_cast<float>(q.screen.DrawingRight);
        EXPECT_NEAR((ScreenX(q, c.x1) + ScreenX(q, c.x2)) / 2, right / 2, 0.01) << c.what;
        // A band 385 high centred on 206.5 runs from 14 to 399. Zoom in and pan centre on 199.5
        // instead, so the two values are not interchangeable.
        EXPECT_NEAR((ScreenY(q, c.y1) + ScreenY(q, c.y2)) / 2, 206.5, 0.01) << c.what;
        EXPECT_EQ(q.view.SavedScale, 1.0f) << c.what;
    }
}

TEST_F(ViewTest, ZoomAllIgnoresHiddenLinesWhereverTheyAreStored)
{
    // Hidden lines stand both before and after the visible one, so neither the first nor the last
    // record may set the extent unchecked. If they counted, the drawing would be 1800 units each
    // way and the scale about 0.21.
    PutLine(-900, -900, -800, -800, 15, -4);
    PutLine(0, 0, 100, 10);
    PutLine(700, 700, 900, 900, 15, -4);
    Cmd_ZA(p);
    EXPECT_NEAR(p.view.ViewScale, 0.98f * 6.39f, 1e-4);
    EXPECT_NEAR(ScreenX(p, 0) + ScreenX(p, 100), 639, 1e-3);
}

TEST_F(ViewTest, ZoomAllOnAnEmptyDrawingChangesNothing)
{
    SetView(2, 3, 4);
    Cmd_ZA(p);
    EXPECT_EQ(p.view.ViewScale, 2);
    EXPECT_EQ(p.view.ViewOffsetX, 3);
    // Still 0: with nothing to fit, the view is not even saved, and there is no beep, unlike a
    // refusal.
    EXPECT_EQ(p.view.SavedScale, 0);
    EXPECT_EQ(sys.tones, 0);
}

TEST_F(ViewTest, ZoomAllThatLeavesTheRangeBeepsAndKeepsTheView)
{
    // At 1e9 a float cannot hold the offset that centres the drawing.
    PutLine(1e9f, 10, 1e9f, 10);
    SetView(1, 5, 6);
    Cmd_ZA(p);
    EXPECT_EQ(p.view.ViewScale, 1);
    EXPECT_EQ(p.view.ViewOffsetX, 5);
    EXPECT_EQ(p.view.ViewOffsetY, 6);
    EXPECT_EQ(sys.tones, 1);
}

TEST_F(ViewTest, ZoomLastTwiceReturnsToTheViewBeforeTheFirst)
{
    Cmd_ZL(p);  // nothing saved yet
    EXPECT_EQ(p.view.ViewScale, 1);
    EXPECT_EQ(p.view.SavedScale, 0);

    PutLine(0, 0, 100, 10);
    SetView(2, -3, 4);
    Cmd_ZA(p);
    // A copy, because the two exchanges below overwrite p.view.
    const View fitted = p.view;
    Cmd_ZL(p);
    EXPECT_EQ(p.view.ViewScale, 2);
    EXPECT_EQ(p.view.ViewOffsetX, -3);
    EXPECT_EQ(p.view.ViewOffsetY, 4);
    Cmd_ZL(p);
    EXPECT_EQ(p.view.ViewScale, fitted.ViewScale);
    EXPECT_EQ(p.view.ViewOffsetX, fitted.ViewOffsetX);
    EXPECT_EQ(p.view.ViewOffsetY, fitted.ViewOffsetY);
    EXPECT_EQ(p.view.SavedScale, 2);
}

TEST_F(ViewTest, ZoomInOnAnEmptyDrawingFailsTheSentinelCheck)
{
    struct Case {
        CommandBody command;
        const char* code;
        bool zooms;
    };
    const Case cases[] = {
        {Cmd_ZI, "ZI", false},
        {Cmd_ZO, "ZO", true},
    };
    for (const Case& c : cases) {
        Program fresh(sys);
        // The programs share one Platform, so its tone count carries over from ZI to ZO and only
        // the difference belongs to this case.
        int tonesBefore = sys.tones;
        QueueClick(320, 200);
        const Outcome outcome = c.command(fresh);
        EXPECT_EQ(outcome, c.zooms ? Outcome::Done : Outcome::Cancelled) << c.code << ": a refused zoom is cancelled";
        EXPECT_EQ(fresh.view.ViewScale != 1.0f, c.zooms) << c.code;
        EXPECT_EQ(sys.tones - tonesBefore, c.zooms ? 0 : 1) << c.code;
        if (!c.zooms) {
            EXPECT_EQ(fresh.view.ViewOffsetX, 0) << c.code;
            EXPECT_EQ(fresh.view.ViewOffsetY, 0) << c.code;
        }
    }
}

TEST_F(ViewTest, ZoomInMovesThePickedPointToTheCentre)
{
    // Needed because zoom in is refused while no line is stored.
    PutLine(0, 0, 600, 380);
    SetView(1, 0, 0);
    QueueClick(100, 300);
    Cmd_ZI(p);
    // One step divides the scale by 0.7, so 1 becomes about 1.4286.
    EXPECT_NEAR(p.view.ViewScale, 1 / 0.7f, 1e-6);
    EXPECT_NEAR(ScreenX(p, 100), 319.5, 1e-3);
    EXPECT_NEAR(ScreenY(p, 300), 199.5, 1e-3);
    EXPECT_EQ(p.view.SavedScale, 1);
}

TEST_F(ViewTest, PanMovesThePickedPointToTheCentreAtTheSameScale)
{
    for (int drawingRight : {639, 560}) {
        Program fresh(sys);
        fresh.screen.DrawingRight = drawingRight;
        fresh.view = {2.5f, -10, 30, 0, 0, 0};
        // Taken before the pan, which changes the offsets this conversion uses. No line is stored,
        // and the pan is still carried out.
        float x = ToDrawingX(fresh.view, 100), y = ToDrawingY(fresh.view, 250);
        QueueClick(100, 250);
        Cmd_PA(fresh);
        EXPECT_EQ(fresh.view.ViewScale, 2.5f);
        // The horizontal centre follows the drawing's right edge: 319.5 for 639 and 280 for 560.
        EXPECT_NEAR(ScreenX(fresh, x), drawingRight / 2.0, 1e-3);
        EXPECT_NEAR(ScreenY(fresh, y), 199.5, 1e-3);
        EXPECT_EQ(fresh.view.SavedOffsetX, -10);
        EXPECT_EQ(fresh.view.SavedOffsetY, 30);
    }
}
