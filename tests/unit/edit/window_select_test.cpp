// The window of a window operation and the three ways it takes records; the point rotation;
// the numbers the operations derive from what the user typed.
#include <gtest/gtest.h>

#include <cmath>

#include "edit/edit.h"
#include "program.h"
#include "store/store.h"
#include "view/view.h"

namespace {

// The window (0, 0)-(100, 50) in drawing units.
const Window Box{0, 100, 0, 50};

struct LineCase {
    const char* what;
    float x1, y1, x2, y2, layer;
    bool strict, inclusive, perEnd;
};

TEST(InsideTest, LinesAndStrokesByEachTest)
{
    const LineCase cases[] = {
        {"wholly inside", 10, 10, 90, 40, 1, true, true, true},
        {"ending on the right edge", 10, 10, 100, 40, 1, false, true, false},
        {"starting on the left edge", 0, 10, 50, 10, 1, false, true, false},
        {"lying along the top edge", 10, 0, 90, 0, 1, false, true, false},
        {"y values upside down still inside", 10, 40, 90, 10, 1, true, true, true},
        {"one end outside", 10, 10, 150, 40, 1, false, false, false},
        {"hidden layer", 10, 10, 90, 40, -2, false, false, false},
        {"layer 0", 10, 10, 90, 40, 0, false, false, false},
        // A stroke drawn right to left: its larger x is tested against xmin, its smaller
        // against xmax, so it is inside by both whole-record tests; each end on its own is inside.
        {"right-to-left stroke inside", 90, 10, 10, 10, 1, true, true, true},
        // Right to left, reaching past the left edge: X1 = 90 > xmin and X2 = -10 < xmax.
        {"right-to-left stroke past the left edge", 90, 10, -10, 10, 1, true, true, false},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(LineInside(Box, InsideTest::Strict, c.x1, c.y1, c.x2, c.y2, c.layer), c.strict) << c.what;
        EXPECT_EQ(LineInside(Box, InsideTest::Inclusive, c.x1, c.y1, c.x2, c.y2, c.layer), c.inclusive) << c.what;
        EXPECT_EQ(LineInside(Box, InsideTest::PerEnd, c.x1, c.y1, c.x2, c.y2, c.layer), c.perEnd) << c.what;
    }
}

TEST(InsideTest, EndPointsAndCircleCentres)
{
    EXPECT_TRUE(EndInside(Box, 50, 25, 1));
    EXPECT_FALSE(EndInside(Box, 100, 25, 1)) << "on the edge";
    EXPECT_FALSE(EndInside(Box, 50, 25, 0)) << "hidden";
    struct CircleCase {
        const char* what;
        float cx, cy;
        int layer;
        bool strict, inclusive;
    };
    const CircleCase cases[] = {
        {"centre inside", 50, 25, 1, true, true},
        {"centre on the edge", 50, 50, 1, false, true},
        {"centre outside", 50, 60, 1, false, false},
        {"hidden", 50, 25, -1, false, false},
    };
    for (const CircleCase& c : cases) {
        EXPECT_EQ(CentreInside(Box, InsideTest::Strict, c.cx, c.cy, c.layer), c.strict) << c.what;
        EXPECT_EQ(CentreInside(Box, InsideTest::Inclusive, c.cx, c.cy, c.layer), c.inclusive) << c.what;
        EXPECT_EQ(CentreInside(Box, InsideTest::PerEnd, c.cx, c.cy, c.layer), c.strict) << c.what;
    }
}

// Any corner first gives the same window; the view maps it into drawing units.
TEST(WindowOfCorners, SortsTheCornersAndConvertsThem)
{
    View v;
    v.ViewScale = 2.0f;
    v.ViewOffsetX = 10.0f;
    v.ViewOffsetY = -5.0f;
    const float corners[4][4] = {{40, 30, 240, 130}, {240, 130, 40, 30}, {40, 130, 240, 30}, {240, 30, 40, 130}};
    for (const auto& c : corners) {
        const Window w = WindowOfCorners(v, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(w.xmin, 10.0f);
        EXPECT_EQ(w.xmax, 110.0f);
        EXPECT_EQ(w.ymin, 20.0f);
        EXPECT_EQ(w.ymax, 70.0f);
    }
}

TEST(RotatePoint, TurnsCounterClockwiseAsSeenOnTheScreen)
{
    struct Case {
        float cx, cy, x, y, degrees, ex, ey;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 90, 0, -10},      // world y grows downwards: up on the screen
        {0, 0, 10, 0, 180, -10, 0},
        {0, 0, 10, 0, -90, 0, 10},
        {0, 0, 0, -10, 90, -10, 0},
        {5, 5, 15, 5, 90, 5, -5},
        {5, 5, 5, 5, 37, 5, 5},         // the centre itself
        {0, 0, 3, 4, 360, 3, 4},
        {1, 1, 2, 2, 45, 1 + std::sqrt(2.0f), 1},
    };
    for (const Case& c : cases) {
        const WorldPoint r = RotatePoint(c.cx, c.cy, c.x, c.y, c.degrees);
        EXPECT_NEAR(r.x, c.ex, 1e-4f) << c.x << "," << c.y << " by " << c.degrees;
        EXPECT_NEAR(r.y, c.ey, 1e-4f) << c.x << "," << c.y << " by " << c.degrees;
    }
}

TEST(WindowNumbers, RadialStepCountsAndMirrorCut)
{
    EXPECT_FLOAT_EQ(RadialStep(3, 360), 90.0f) << "the selection shares the full turn";
    EXPECT_FLOAT_EQ(RadialStep(3, 0), 90.0f) << "0 is a full turn";
    EXPECT_FLOAT_EQ(RadialStep(3, 90), 30.0f);
    EXPECT_FLOAT_EQ(RadialStep(4, -180), -45.0f);

    EXPECT_EQ(CopyCount(2.5), 2) << "halves to even";
    EXPECT_EQ(CopyCount(3.5), 4);
    EXPECT_EQ(CopyCount(0.4), 0);
    EXPECT_EQ(CopyCount(-3), 0);
    EXPECT_EQ(CopyCount(1e12), 32767);

    EXPECT_FLOAT_EQ(CutToThousandths(10.0f), 10.0f);
    EXPECT_NEAR(CutToThousandths(2.71828f), 2.718f, 1e-6f);
    EXPECT_NEAR(CutToThousandths(-0.0004f), -0.001f, 1e-7f) << "cut downwards";
    EXPECT_EQ(CutToThousandths(0.0004f), 0.0f);
    // Mirrored in the line through the midpoint of R = 0 and D = 10; an offset that cuts to 0
    // leaves the copy's own value.
    EXPECT_FLOAT_EQ(MirrorValue(2.0f, 12.0f, 0.0f, 10.0f), 8.0f);
    EXPECT_FLOAT_EQ(MirrorValue(2.0f, 2.0004f, 0.0f, 0.0004f), 2.0004f);
}

}  // namespace
