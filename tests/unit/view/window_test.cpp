// The two-corner dialogue and the zoom window built on it.
#include "draw/draw.h"
#include "view/view.h"
#include "view/view_commands.h"
#include "view_fixture.h"

// The start-up view maps pixels to equal drawing units, so the clicks compare directly. The
// corners are not sorted: the first keeps the larger x and y. The middle button gives a corner
// too, while the move to (250, 150) without a button gives none.
TEST_F(ViewTest, TwoCornersComeBackInTheOrderTheyWereGiven)
{
    QueueClick(300, 200);
    host.pointer.push_back({250, 150, 0});
    QueueClick(100, 50, ButtonMiddle);
    float xa = 0, ya = 0, xb = 0, yb = 0;
    ASSERT_TRUE(LocateTwoCorners(p, xa, ya, xb, yb));
    EXPECT_EQ(xa, 300);
    EXPECT_EQ(ya, 200);
    EXPECT_EQ(xb, 100);
    EXPECT_EQ(yb, 50);
    // A typed second corner would be an offset from the first.
    EXPECT_EQ(p.loop.SegmentX[1], 300);
    EXPECT_EQ(p.loop.SegmentY[1], 200);
}

// The pending point replaces the click at (10, 20) and is cleared once taken, or the second corner
// would get it too instead of (30, 40).
TEST_F(ViewTest, ACornerTakesAPendingSnappedPoint)
{
    p.loop.PendingX = 123.5f;
    p.loop.PendingY = 77.25f;
    QueueClick(10, 20);
    QueueClick(30, 40);
    float xa = 0, ya = 0, xb = 0, yb = 0;
    ASSERT_TRUE(LocateTwoCorners(p, xa, ya, xb, yb));
    EXPECT_EQ(xa, 123.5f);
    EXPECT_EQ(ya, 77.25f);
    EXPECT_EQ(xb, 30);
    EXPECT_EQ(yb, 40);
    EXPECT_EQ(p.loop.PendingX, 0);
    EXPECT_EQ(p.loop.PendingY, 0);
}

TEST_F(ViewTest, ZoomWindowFitsTheWindowAndCentresIt)
{
    PutLine(0, 0, 600, 380);
    SetView(2, 10, -20);
    QueueClick(300, 200);
    QueueClick(100, 300);
    // Converted before the command runs, because Cmd_ZW replaces the view in which the clicks were
    // made. Height would allow 385 / 50 = 7.7, so 639 / 100 = 6.39 is the tighter limit.
    float x1 = ToDrawingX(p.view, 100), x2 = ToDrawingX(p.view, 300);
    float y1 = ToDrawingY(p.view, 200), y2 = ToDrawingY(p.view, 300);
    Cmd_ZW(p);
    // The window is 100 x 50 drawing units: the width decides.
    EXPECT_NEAR(p.view.ViewScale, 0.98f * 639 / 100, 1e-4);
    EXPECT_NEAR((ToScreenX(p.view, x1) + ToScreenX(p.view, x2)) / 2, 319.5, 0.01);
    EXPECT_NEAR((ToScreenY(p.view, y1) + ToScreenY(p.view, y2)) / 2, 206.5, 0.01);
    EXPECT_EQ(p.view.SavedScale, 2);
    EXPECT_EQ(p.view.SavedOffsetX, 10);
}

TEST_F(ViewTest, ZoomWindowOfZeroSizeKeepsTheView)
{
    struct Case {
        int x2, y2;
    };
    // Zero width, zero height, then both: one flat side is enough to keep the view, which is still
    // saved.
    for (const Case& c : {Case{100, 250}, Case{400, 100}, Case{100, 100}}) {
        Program fresh(sys);
        fresh.view = {3, 1, 2, 0, 0, 0};
        // Starts at 1 so that the 0 expected below proves a reset.
        fresh.loop.ClickCount = 1;
        QueueClick(100, 100);
        QueueClick(c.x2, c.y2);
        Cmd_ZW(fresh);
        EXPECT_EQ(fresh.view.ViewScale, 3) << c.x2 << "," << c.y2;
        EXPECT_EQ(fresh.view.ViewOffsetX, 1);
        EXPECT_EQ(fresh.view.ViewOffsetY, 2);
        EXPECT_EQ(fresh.view.SavedScale, 3);
        EXPECT_EQ(fresh.loop.ClickCount, 0) << "the screen is redrawn";
        EXPECT_EQ(sys.tones, 0);
    }
}

TEST_F(ViewTest, ZoomWindowTooSmallForTheDrawingIsRefused)
{
    // The one-pixel window asks for a scale of 0.98 x 385, about 377, which would put x = 20000
    // some 7.5 million pixels out.
    PutLine(0, 0, 20000, 10);
    QueueClick(100, 100);
    QueueClick(101, 101);
    Cmd_ZW(p);
    EXPECT_EQ(p.view.ViewScale, 1);
    EXPECT_EQ(p.view.ViewOffsetX, 0);
    EXPECT_EQ(p.view.ViewOffsetY, 0);
    EXPECT_EQ(sys.tones, 1);
}

TEST_F(ViewTest, ZoomWindowChecksHiddenLinesToo)
{
    PutLine(100, 100, 200, 150);
    // The negative layer hides this line. At the scale of about 6.26 wanted here, a 600-unit line
    // is accepted in the fitting test above, so this one causes the refusal.
    PutLine(0, 0, 30000, 10, 15, -3);
    QueueClick(100, 100);
    QueueClick(200, 150);
    Cmd_ZW(p);
    EXPECT_EQ(p.view.ViewScale, 1);
    EXPECT_EQ(sys.tones, 1);
}
