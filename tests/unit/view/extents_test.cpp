// Which records the drawing's extents count, and the screen check built on them.
#include <limits>

#include "view/view.h"
#include "view_fixture.h"

namespace {

// Checks the bounding box that DrawingExtents returns and the verdict ExtentsFitScreen reaches
// from it under a given view. The tests put records straight into the stores, then compare all
// four sides through one helper. A negative layer marks a record as hidden: Counted::Visible skips
// it, Counted::All includes it. Box values are written in the order xmin, xmax, ymin, ymax, so a
// pair belongs to one axis, not to one corner.
struct Box {
    float xmin, xmax, ymin, ymax;
};

// The code is printed with each mismatch because some tests call this in a loop over both codes.
void ExpectBox(Program& p, Counted code, Box want)
{
    Box got{};
    DrawingExtents(p, code, got.xmin, got.xmax, got.ymin, got.ymax);
    EXPECT_EQ(got.xmin, want.xmin) << static_cast<int>(code);
    EXPECT_EQ(got.xmax, want.xmax) << static_cast<int>(code);
    EXPECT_EQ(got.ymin, want.ymin) << static_cast<int>(code);
    EXPECT_EQ(got.ymax, want.ymax) << static_cast<int>(code);
}

// Both minimums lie above their maximums, so this cannot be mistaken for the box of real records.
const Box Sentinels{32000, 0, 32000, 0};

}  // namespace

TEST_F(ViewTest, ExtentsOfAnEmptyDrawingAreTheSentinels)
{
    for (Counted code : {Counted::Visible, Counted::All}) {
        ExpectBox(p, code, Sentinels);
    }
}

TEST_F(ViewTest, ExtentsSpanEveryEndpointInEitherOrder)
{
    PutLine(50, 40, 10, 90);
    PutLine(30, -5, 70, 20);
    ExpectBox(p, Counted::Visible, {10, 70, -5, 90});
}

TEST_F(ViewTest, HiddenRecordsCountOnlyForTheZoomsThatCheckTheScreen)
{
    PutLine(0, 0, 10, 10, 15, -2);      // hidden, stored before the visible line
    PutLine(100, 100, 110, 120);
    PutStroke(200, 50, 210, 60, -3);    // hidden stroke
    PutCircle(-20, 300, 5, -1);         // hidden circle
    struct Case {
        Counted code;
        Box box;
    };
    // All takes x from the circle's left edge, -20 - 5 = -25, to the stroke's 210, and y from the
    // hidden line's 0 to the circle's 300 + 5 = 305.
    const Case cases[] = {
        {Counted::Visible, {100, 110, 100, 120}},
        {Counted::All, {-25, 210, 0, 305}},
    };
    for (const Case& c : cases) {
        ExpectBox(p, c.code, c.box);
    }
}

TEST_F(ViewTest, StrokesAndCirclesAloneGiveTheirOwnBox)
{
    PutStroke(-40, -30, -10, -20);
    // Both maximums are negative, so the 0 of the sentinels must not survive as a maximum once a
    // record is counted.
    ExpectBox(p, Counted::Visible, {-40, -10, -30, -20});
    PutCircle(-100, 50, 10);
    ExpectBox(p, Counted::Visible, {-110, -10, -30, 60});
}

TEST_F(ViewTest, OnlyHiddenRecordsLeaveTheSentinelsForZoomAll)
{
    PutLine(5, 5, 9, 9, 15, -1);
    ExpectBox(p, Counted::Visible, Sentinels);
    ExpectBox(p, Counted::All, {5, 9, 5, 9});
}

TEST_F(ViewTest, ScreenCheckAllowsExactly32000Pixels)
{
    struct Case {
        float x, y;
        bool fits;
    };
    // View 2 / 0 / 7: screen x = 2x, screen y - 14 = 2y.
    const Case cases[] = {
        {16000, 10, true}, {16000.5f, 10, false}, {-16000, 10, true}, {-16001, 10, false},
        {10, 16000, true}, {10, 16001, false},    {10, -16000, true}, {10, -16000.5f, false},
    };
    for (const Case& c : cases) {
        Program fresh(sys);
        fresh.view.ViewScale = 2;
        fresh.view.ViewOffsetY = 7;
        LineStore& ls = fresh.lines;
        ls.LineCount = 1;
        ls.X1[1] = ls.X2[1] = c.x;
        ls.Y1[1] = ls.Y2[1] = c.y;
        EXPECT_EQ(ExtentsFitScreen(fresh, Counted::All), c.fits) << c.x << "," << c.y;
    }
}

TEST_F(ViewTest, ScreenCheckFailsForTheSentinelsZoomedIn)
{
    EXPECT_TRUE(ExtentsFitScreen(p, Counted::All));
    // At scale 1 the sentinel 32000 just passes; at 1 / 0.7 it maps to about 45714 and fails.
    p.view.ViewScale = 1.0f / 0.7f;
    EXPECT_FALSE(ExtentsFitScreen(p, Counted::All));
}

TEST_F(ViewTest, ScreenCheckFailsForAViewThatIsNotANumber)
{
    PutLine(1, 1, 2, 2);
    // Zero times infinity gives NaN, and comparisons with NaN are false, so the check must not
    // depend on a coordinate being found too large.
    SetView(0, std::numeric_limits<float>::infinity(), 0);
    EXPECT_FALSE(ExtentsFitScreen(p, Counted::All));
}
