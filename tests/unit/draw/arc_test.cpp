// The chords of arcs and polygons, the arc's directions, sweep and chord counts, the fillet
// chord counts and the points of curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "draw/draw.h"
#include "platform/kit.h"
#include "program.h"
#include "store/store.h"
#include "unit/draw/draw_fixture.h"
#include "view/view.h"

namespace {

// Checks how arcs, polygons and curves are broken into straight pieces. The plain tests pass a
// local View or bare numbers to the geometry functions and compare what comes back. The DrawTest
// ones go through GenerateArc and PreviewArc, then inspect the line store and the screen that the
// fixture holds. Angles are in degrees and counter-clockwise as seen on the screen, where y grows
// downwards, so a point at 90 degrees has the smaller y. The order of the chords matters
// throughout, since each must begin where the one before ended.
Ends EndsOf(const Chord& c)
{
    return {c.x1, c.y1, c.x2, c.y2};
}

// Scans the whole screen, so a count of 0 shows that the colour is gone everywhere, not just at a
// few probed pixels.
int CountColour(const Framebuffer& screen, int colour)
{
    int n = 0;
    for (std::uint8_t px : screen.pixels) {
        n += px == colour ? 1 : 0;
    }
    return n;
}

float Distance(float ax, float ay, float bx, float by)
{
    return std::hypot(ax - bx, ay - by);
}

TEST(ArcChords, CounterClockwiseOnTheScreenEachStartingWhereTheLastEnded)
{
    View v;
    // A drawing coordinate is the screen one divided by the scale, minus the offset: x is 100 / 2
    // + 10 = 60 and y is 100 / 2 - 5 = 45.
    v.ViewScale = 2.0f;
    v.ViewOffsetX = -10.0f;
    v.ViewOffsetY = 5.0f;
    // Centre (100, 100) on the screen is (60, 45) in the drawing; radius 20 pixels is 10 units.
    const std::vector<Chord> chords = ArcChords(v, 100, 100, 20, 0, 90, 2);
    ASSERT_EQ(chords.size(), 2u);
    // The two chords meet at 45 degrees, where both legs of the 10 unit radius are 10 * sqrt(0.5),
    // about 7.07.
    const float s = 10.0f * std::sqrt(0.5f);
    EXPECT_TRUE(EndsNear(EndsOf(chords[0]), {70, 45, 60 + s, 45 - s}));
    EXPECT_TRUE(EndsNear(EndsOf(chords[1]), {60 + s, 45 - s, 60, 35})) << "90 degrees is up on the screen";
    // Compared exactly, not within a tolerance: the joint has to be the same float on both sides,
    // or a chain of lines would show tiny gaps.
    EXPECT_EQ(chords[1].x1, chords[0].x2);
    EXPECT_EQ(chords[1].y1, chords[0].y2);
}

TEST(ArcChords, ANegativeSweepRunsClockwiseAndNoChordsGiveNothing)
{
    View v;
    const std::vector<Chord> chords = ArcChords(v, 0, 0, 10, 90, -90, 1);
    ASSERT_EQ(chords.size(), 1u);
    // From 90 degrees, the top at (0, -10), back to 0 degrees, the right at (10, 0). The default
    // view maps pixels to drawing units one to one.
    EXPECT_TRUE(EndsNear(EndsOf(chords[0]), {0, -10, 10, 0}));
    EXPECT_TRUE(ArcChords(v, 0, 0, 10, 0, 90, 0).empty());
}

TEST(ArcChords, ChainsExactlyOverManyChords)
{
    View v;
    // 80 is the count ArcChordCount gives for a sweep above 270 degrees, such as this one.
    const std::vector<Chord> chords = ArcChords(v, 320, 200, 123.4f, 17.5f, 293.3f, 80);
    ASSERT_EQ(chords.size(), 80u);
    for (size_t k = 1; k < chords.size(); ++k) {
        EXPECT_EQ(chords[k].x1, chords[k - 1].x2) << k;
        EXPECT_EQ(chords[k].y1, chords[k - 1].y2) << k;
        // The joints must match exactly, but the distance from the centre carries single-precision
        // rounding and gets a tolerance.
        EXPECT_NEAR(Distance(chords[k].x2, chords[k].y2, 320, 200), 123.4f, 1e-3f) << k;
    }
}

TEST(Polygon, VerticesOnTheRadiusOneSideLevelAtTheBottom)
{
    View v;
    for (int n : {3, 4, 5, 6, 7, 12}) {
        // A polygon is a full circle drawn with as many chords as it has sides. For a level bottom
        // side the start angle must lie half a step past straight down, at -90 + 180 / n: -30 for
        // a triangle, -45 for a square.
        const std::vector<Chord> sides = ArcChords(v, 200, 150, 50, PolygonStartAngle(n), 360, n);
        ASSERT_EQ(sides.size(), static_cast<size_t>(n));
        for (const Chord& c : sides) {
            EXPECT_NEAR(Distance(c.x1, c.y1, 200, 150), 50, 1e-3f) << n;
        }
        // Closing is only approximate, because the last vertex is computed at the start angle plus
        // 360 and need not round to the same float.
        EXPECT_NEAR(sides.back().x2, sides.front().x1, 1e-3f) << n << ": closed";
        EXPECT_NEAR(sides.back().y2, sides.front().y1, 1e-3f) << n;
        // The first vertex is the bottom right one: the last side closes the bottom.
        const Chord& bottom = sides.back();
        EXPECT_NEAR(bottom.y1, bottom.y2, 1e-3f) << n;
        EXPECT_GT(bottom.y1, 150.0f) << n << ": below the centre on the screen";
        EXPECT_LT(bottom.x1, bottom.x2) << n;
    }
}

TEST(Polygon, SquareHasLevelAndUprightSidesTriangleItsApexAboveTheCentre)
{
    View v;
    // A radius of 10 * sqrt(2) puts the corners 10 away from the centre on each axis, hence 90 and
    // 110 below.
    const std::vector<Chord> square = ArcChords(v, 100, 100, 10 * std::sqrt(2.0f), PolygonStartAngle(4), 360, 4);
    const float tolerance = 1e-4f;
    EXPECT_TRUE(EndsNear(EndsOf(square[0]), {110, 110, 110, 90}, tolerance));
    EXPECT_TRUE(EndsNear(EndsOf(square[1]), {110, 90, 90, 90}, tolerance));
    EXPECT_TRUE(EndsNear(EndsOf(square[2]), {90, 90, 90, 110}, tolerance));
    EXPECT_TRUE(EndsNear(EndsOf(square[3]), {90, 110, 110, 110}, tolerance));
    const std::vector<Chord> triangle = ArcChords(v, 100, 100, 10, PolygonStartAngle(3), 360, 3);
    EXPECT_NEAR(triangle[0].x2, 100, tolerance);
    EXPECT_NEAR(triangle[0].y2, 90, tolerance) << "the apex straight above";
    EXPECT_FLOAT_EQ(PolygonStartAngle(3), -30.0f);
}

TEST(RayAngle, QuadrantsAsSeenOnTheScreen)
{
    struct Case {
        float x, y, angle;
    };
    // From (10, 10); y grows downwards.
    const Case cases[] = {
        {20, 10, 0}, {10, 0, 90}, {0, 10, 180}, {10, 20, 270},
        {20, 0, 45}, {0, 0, 135}, {0, 20, 225}, {20, 20, 315},
        {10 + std::sqrt(3.0f), 9, 30}, {9, 10 + std::sqrt(3.0f), 240},
        {10, 10, 270},  // the centre itself: equal x, not above
    };
    // The two uneven rows check the ratio as well as the quadrant: sqrt(3) right and 1 up is 30
    // degrees, while 1 left and sqrt(3) down is 180 + 60 = 240.
    for (const Case& c : cases) {
        EXPECT_NEAR(RayAngle(10, 10, c.x, c.y), c.angle, 1e-3f) << c.x << ", " << c.y;
    }
}

TEST(ArcSweep, CounterClockwiseFromTheFirstDirectionRoundedToThePlaces)
{
    struct Case {
        float first, third;
        int places;
        float sweep;
    };
    const Case cases[] = {
        {30, 30, 2, 0},           // the same direction: nothing to sweep
        {0, 90, 2, 90},
        {350, 10, 2, 20},         // across 0
        {10, 350, 2, 340},
        {0, 359.999f, 2, 360},    // just clockwise of the first: all the way round
        {0, 359.9f, 0, 360},
        {0, 44.5f, 0, 45},        // 44.5 + 0.4999 + 0.0005 reaches 45
        {0, 44.4f, 0, 44},
        {0, 12.344f, 2, 12.34f},
        {0, 12.346f, 2, 12.35f},
    };
    // A negative difference gains 360: from 350 to 10 is -340, so 20. Rounding comes after that,
    // so 359.999 becomes 360 and stays a full circle, distinct from the 0 of two equal directions.
    for (const Case& c : cases) {
        EXPECT_NEAR(ArcSweep(c.first, c.third, c.places), c.sweep, 1e-4f) << c.first << " to " << c.third;
    }
}

TEST(ChordCounts, ArcsBySweepFilletsByRadius)
{
    struct Case {
        float value;
        int chords;
    };
    // Upper bounds belong to the lower step: 45 still gets 8 chords and 45.01 gets 16.
    const Case arcs[] = {{0, 8},  {45, 8},  {45.01f, 16}, {90, 16},    {90.01f, 24}, {180, 24},
                         {181, 40}, {270, 40}, {270.01f, 80}, {360, 80}};
    for (const Case& c : arcs) {
        EXPECT_EQ(ArcChordCount(c.value), c.chords) << "sweep " << c.value;
    }
    // The same struct now holds corner values. The count stops growing at 60, and a negative value
    // still yields one chord.
    const Case fillets[] = {{0, 10},  {5, 10},   {20.9f, 10}, {21, 20},  {40, 20},  {41, 30},  {80.5f, 30},
                            {81, 40}, {110, 40}, {111, 50},   {140, 50}, {141, 60}, {9000, 60}, {-5, 1}, {-500, 1}};
    for (const Case& c : fillets) {
        EXPECT_EQ(FilletChordCount(c.value), c.chords) << "corner value " << c.value;
    }
}

TEST(Curve, ThroughTheEndsTowardsTheInnerPoints)
{
    const ScreenPoint control[4] = {{0, 0}, {0, 80}, {80, 80}, {80, 0}};
    const ScreenPoint start = BezierPoint(control, 0), end = BezierPoint(control, 1), middle = BezierPoint(control, 0.5);
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(start.y, 0);
    EXPECT_EQ(end.x, 80);
    EXPECT_EQ(end.y, 0);
    // At the halfway point the four controls weigh 1, 3, 3 and 1 eighths: (0 + 0 + 3 * 80 + 80) /
    // 8 = 40.
    EXPECT_FLOAT_EQ(middle.x, 40);
    EXPECT_FLOAT_EQ(middle.y, 60) << "(0 + 3 * 80 + 3 * 80 + 0) / 8";
}

TEST(Curve, FortyOneStoredPointsElevenPreviewPointsEqualControlsOnePoint)
{
    const ScreenPoint control[4] = {{10, 20}, {300, 40}, {-50, 90}, {200, 350}};
    // A step of 0.025 makes 40 intervals and so 41 points, both ends included. Checking the last
    // point as well guards against step rounding dropping or shifting the end.
    const std::vector<ScreenPoint> stored = CurvePoints(control, 0.025);
    ASSERT_EQ(stored.size(), 41u);
    EXPECT_NEAR(stored.back().x, 200, 1e-3f);
    EXPECT_NEAR(stored.back().y, 350, 1e-3f);
    EXPECT_EQ(CurvePoints(control, 0.1).size(), 11u);
    // 123.45 has no exact binary form, so the exact comparisons below would reveal weights that do
    // not quite add up to 1.
    const ScreenPoint same[4] = {{123.45f, 67.89f}, {123.45f, 67.89f}, {123.45f, 67.89f}, {123.45f, 67.89f}};
    for (const ScreenPoint& q : CurvePoints(same, 0.025)) {
        EXPECT_EQ(q.x, 123.45f);
        EXPECT_EQ(q.y, 67.89f);
    }
}

TEST_F(DrawTest, GenerateArcStoresEveryChordWithThePenOfItsKind)
{
    p.current.CurrentColour = 12;
    p.current.CurrentLineType = 204;
    p.current.CurrentLayer = 5;
    ASSERT_EQ(GenerateArc(p, 100, 100, 10, 0, 90, 4, ArcKind::Figure), 4);
    ASSERT_EQ(GenerateArc(p, 100, 100, 10, 0, 90, 2, ArcKind::AngleDimension), 2);
    ASSERT_EQ(GenerateArc(p, 100, 100, 10, 0, 90, 1, ArcKind::Fillet), 1);
    const LineStore& ls = p.lines;
    ASSERT_EQ(ls.LineCount, 7);
    // In order of the calls above: four figure chords, two for the angle dimension, one fillet.
    // 12.204 is colour 12 plus line type 204 / 1000; the dimension takes plain pen 7 whatever is
    // current.
    const float pens[7] = {12.204f, 12.204f, 12.204f, 12.204f, 7, 7, 12.204f};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(ls.Pen[i], pens[i - 1]) << i;
        EXPECT_EQ(ls.Layer[i], 5) << i;
    }
    EXPECT_TRUE(EndsNear(Line(7), {110, 100, 100, 90})) << "not reordered: counter-clockwise order kept";
    EXPECT_EQ(sys.screen.At(110, 100), 12);
}

TEST_F(DrawTest, GenerateArcSkipsChordsTheStoreRefuses)
{
    // Room for two of the eight chords: the result counts the chords stored, not those asked for.
    FillStoreLeaving(2);
    EXPECT_EQ(GenerateArc(p, 100, 100, 10, 0, 360, 8, ArcKind::Figure), 2);
    EXPECT_EQ(p.lines.LineCount, p.lines.LineCapacity);
}

TEST_F(DrawTest, APreviewLeavesTheStoreAndTheSlotPastItAlone)
{
    const int i = PutLine(1, 2, 3, 4);
    // Erasing lowers the count but leaves the record in slot i, so a preview that used the next
    // free slot as scratch space would spoil it.
    EraseLast(p);
    ASSERT_EQ(p.lines.LineCount, i - 1);
    p.drawing.DrawingChanged = false;
    // In XOR mode a second identical drawing restores the pixels, which is how a preview is
    // removed.
    SetTextStyle(sys, 1, 1, WriteXor);
    PreviewArc(p, 200, 200, 50, 0, 180, 10);
    EXPECT_GT(CountColour(sys.screen, 15), 0);
    PreviewArc(p, 200, 200, 50, 0, 180, 10);
    EXPECT_EQ(CountColour(sys.screen, 15), 0) << "drawn twice, gone";
    EXPECT_EQ(p.lines.LineCount, i - 1);
    EXPECT_EQ(Line(i), (Ends{1, 2, 3, 4})) << "what UE brings back";
    EXPECT_FALSE(p.drawing.DrawingChanged);
}

}  // namespace
