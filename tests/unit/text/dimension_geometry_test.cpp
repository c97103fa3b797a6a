// The shapes of linear dimensions: the kind two points give, the aligned line through the
// pointer, the seven lines with stretch on and off, where the text starts and the fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"
#include "support/records.h"
#include "support/test_host.h"
#include "text/text.h"

namespace {

// An absolute tolerance, wanted because values such as 12.4 or 36.869898 have no exact float form.
constexpr float Near = 1e-4f;

// The ends are compared in order, so a segment with its two ends swapped fails even though it
// covers the same points.
void ExpectSegment(const Segment& got, const Segment& want, const std::string& what)
{
    EXPECT_NEAR(got.x1, want.x1, Near) << what;
    EXPECT_NEAR(got.y1, want.y1, Near) << what;
    EXPECT_NEAR(got.x2, want.x2, Near) << what;
    EXPECT_NEAR(got.y2, want.y2, Near) << what;
}

DimensionShape Shape(DimensionKind kind, float x1, float y1, float x2, float y2, bool stretch)
{
    DimensionShape d;
    d.kind = kind;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.size = 1;
    d.width = 1;
    d.away = 1;
    d.toward = 0.5f;
    d.stretch = stretch;
    return d;
}

}  // namespace

// The points overrule the kind asked for: one x forces vertical, one y forces horizontal, and
// otherwise the request stands. The near-equal rows pin the tolerance: 1.00001 and 1.00004 count
// as one x, while 1.0 and 1.0002 do not, so that pair stays aligned.
TEST(KindForPoints, OneXGivesVerticalThenOneYGivesHorizontal)
{
    using K = DimensionKind;
    const struct {
        K asked;
        float x1, y1, x2, y2;
        K kind;
    } cases[] = {
        {K::Horizontal, 5, 0, 5, 10, K::Vertical},
        {K::Horizontal, 0, 3, 10, 8, K::Horizontal},
        {K::Vertical, 0, 3, 10, 3, K::Horizontal},
        {K::Vertical, 0, 3, 10, 8, K::Vertical},
        {K::Aligned, 5, 0, 5, 10, K::Vertical},
        {K::Aligned, 0, 3, 10, 3, K::Horizontal},
        {K::Aligned, 0, 0, 10, 10, K::Aligned},
        {K::Vertical, 4, 4, 4, 4, K::Horizontal},              // one point: the second test wins
        {K::Horizontal, 1.00001f, 0, 1.00004f, 10, K::Vertical},  // alike to 1/10000
        {K::Aligned, 1.0f, 0, 1.0002f, 10, K::Aligned},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindForPoints(c.asked, c.x1, c.y1, c.x2, c.y2), c.kind)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// The points' segment is moved at right angles to itself until its line passes through the
// pointer. For (0,10)-(10,0) and the pointer at (-4,10), the sum x + y must drop from 10 to 6, so
// both ends move by (-2,-2) and give (-2,8)-(8,-2).
TEST(AlignedDimensionLine, RunsThroughThePointerParallelToThePoints)
{
    const struct {
        float x1, y1, x2, y2, px, py;
        Segment line;
        // Degrees, positive for a line that rises to the right. As y grows downwards on the
        // screen, (0,10)-(10,0) is +45 and (0,0)-(10,10) is -45.
        float angle;
    } cases[] = {
        {0, 0, 10, 0, 5, -4, {0, -4, 10, -4}, 0},
        {0, 10, 10, 0, 0, 0, {-5, 5, 5, -5}, 45},         // rising on the screen
        {0, 0, 10, 10, 10, 0, {5, -5, 15, 5}, -45},       // falling
        {5, 0, 5, 10, 8, 3, {8, 0, 8, 10}, 90},           // one x
        {0, 10, 10, 0, 2, 8, {0, 10, 10, 0}, 45},         // the pointer on the points' line
        // Left of the first point on its row, the line still goes to the pointer's side.
        {0, 10, 10, 0, -4, 10, {-2, 8, 8, -2}, 45},
        {0, 10, 10, 0, 14, 10, {7, 17, 17, 7}, 45},
    };
    for (const auto& c : cases) {
        const AlignedLine a = AlignedDimensionLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py);
        const std::string what = "pointer " + std::to_string(c.px) + "," + std::to_string(c.py);
        ExpectSegment({a.x1, a.y1, a.x2, a.y2}, c.line, what);
        // The midpoint is that of the moved segment and need not be the pointer: for the pointer
        // at (-4,10) it is (3,3).
        EXPECT_NEAR(a.midX, (c.line.x1 + c.line.x2) / 2, Near) << what;
        EXPECT_NEAR(a.midY, (c.line.y1 + c.line.y2) / 2, Near) << what;
        EXPECT_NEAR(a.angle, c.angle, Near) << what;
    }
}

// s = 1, away 1, toward 0.5; two characters centred. Each case: the dimension line, the
// extension lines at its first and second end, the four barbs and the text's start.
TEST(LayOutDimension, TheRecordsOfEachKindWithStretchOnAndOff)
{
    using K = DimensionKind;
    const struct {
        const char* name;
        DimensionShape shape;
        // A horizontal dimension takes just y from the pointer and a vertical one just x. The 99
        // in the other place would show up in the results if it were used.
        float px, py;
        // An extension runs from the points' side of the line to 1 beyond it. With stretch off it
        // starts 0.5 from the line; with stretch on it starts 0.5 from the measured point, so a
        // point at y 20 and a line at y 0 give 19.5 to -1. With the line below the points the
        // signs turn round: 20.5 to 31.
        Segment line, ext0, ext1;
        // Two barbs belong to each end and point inwards, and their order matters to the
        // comparison. In the aligned rows the line's direction is (0.8,-0.6), so 6 along and 2
        // across from (-6,22) gives (0,20).
        Segment barbs[4];
        float textX, textY, angle;
    } cases[] = {
        {"DX, stretch off", Shape(K::Horizontal, 0, 20, 40, 10, false), 99, 0,
         {0, 0, 40, 0}, {0, 0.5f, 0, -1}, {40, 0.5f, 40, -1},
         {{0, 0, 6, 2}, {0, 0, 6, -2}, {40, 0, 34, -2}, {40, 0, 34, 2}}, 12.4f, -2, 0},
        {"DX, stretch on", Shape(K::Horizontal, 0, 20, 40, 10, true), 99, 0,
         {0, 0, 40, 0}, {0, 19.5f, 0, -1}, {40, 9.5f, 40, -1},
         {{0, 0, 6, 2}, {0, 0, 6, -2}, {40, 0, 34, -2}, {40, 0, 34, 2}}, 12.4f, -2, 0},
        {"DX below the points", Shape(K::Horizontal, 0, 20, 40, 10, true), 99, 30,
         {0, 30, 40, 30}, {0, 20.5f, 0, 31}, {40, 10.5f, 40, 31},
         {{0, 30, 6, 32}, {0, 30, 6, 28}, {40, 30, 34, 28}, {40, 30, 34, 32}}, 12.4f, 28, 0},
        {"DY, stretch off", Shape(K::Vertical, 0, 0, 10, 40, false), 30, 99,
         {30, 40, 30, 0}, {29.5f, 40, 31, 40}, {29.5f, 0, 31, 0},
         {{30, 40, 32, 34}, {30, 40, 28, 34}, {30, 0, 28, 6}, {30, 0, 32, 6}}, 28, 27.6f, 90},
        {"DY, stretch on", Shape(K::Vertical, 0, 0, 10, 40, true), 30, 99,
         {30, 40, 30, 0}, {10.5f, 40, 31, 40}, {0.5f, 0, 31, 0},
         {{30, 40, 32, 34}, {30, 40, 28, 34}, {30, 0, 28, 6}, {30, 0, 32, 6}}, 28, 27.6f, 90},
        {"DA, stretch off", Shape(K::Aligned, 0, 30, 40, 0, false), -6, 22,
         {-6, 22, 34, -8}, {-5.7f, 22.4f, -6.6f, 21.2f}, {34.3f, -7.6f, 33.4f, -8.8f},
         {{-6, 22, 0, 20}, {-6, 22, -2.4f, 16.8f}, {34, -8, 28, -6}, {34, -8, 30.4f, -2.8f}}, 6.72f, 9.96f,
         36.869898f},
        {"DA, stretch on", Shape(K::Aligned, 0, 30, 40, 0, true), -6, 22,
         {-6, 22, 34, -8}, {-0.3f, 29.6f, -6.6f, 21.2f}, {39.7f, -0.4f, 33.4f, -8.8f},
         {{-6, 22, 0, 20}, {-6, 22, -2.4f, 16.8f}, {34, -8, 28, -6}, {34, -8, 30.4f, -2.8f}}, 6.72f, 9.96f,
         36.869898f},
    };
    for (const auto& c : cases) {
        const DimensionParts parts = LayOutDimension(c.shape, c.px, c.py, 2);
        ExpectSegment(parts.line, c.line, std::string(c.name) + ": line");
        ExpectSegment(parts.extension[0], c.ext0, std::string(c.name) + ": first extension");
        ExpectSegment(parts.extension[1], c.ext1, std::string(c.name) + ": second extension");
        for (int k = 0; k < 4; ++k) {
            ExpectSegment(parts.barbs[k], c.barbs[k], std::string(c.name) + ": barb " + std::to_string(k));
        }
        EXPECT_NEAR(parts.textX, c.textX, Near) << c.name;
        EXPECT_NEAR(parts.textY, c.textY, Near) << c.name;
        EXPECT_NEAR(parts.textAngle, c.angle, Near) << c.name;
        EXPECT_TRUE(parts.fits) << c.name;
    }
}

// The line is 80 long and n characters take 7.6 n. Left starts one cell in, centre starts at 40 -
// 3.8 n, and right starts at 80 - 7.6 n.
TEST(LayOutDimension, TextPlacementLeftCentreRight)
{
    const struct {
        DimensionKind kind;
        int placement;
        int n;
        float textX, textY;
        // In these rows the text does not fit just where its start falls off the line: 11
        // characters take 83.6, so centred they would start at -1.8. Left-placed text starts at
        // 7.6 whatever its length, and counts as fitting.
        bool fits;
    } cases[] = {
        {DimensionKind::Horizontal, -1, 3, 7.6f, -2, true},
        {DimensionKind::Horizontal, 0, 3, 40 - 11.4f, -2, true},
        {DimensionKind::Horizontal, 1, 3, 80 - 22.8f, -2, true},
        {DimensionKind::Horizontal, 0, 11, 40 - 41.8f, -2, false},  // longer than the line
        {DimensionKind::Horizontal, 1, 11, 80 - 83.6f, -2, false},
        {DimensionKind::Horizontal, -1, 11, 7.6f, -2, true},
        {DimensionKind::Vertical, -1, 3, -2, 80 - 7.6f, true},
        {DimensionKind::Vertical, 0, 3, -2, 40 + 11.4f, true},
        {DimensionKind::Vertical, 1, 3, -2, 22.8f, true},
        {DimensionKind::Vertical, 0, 11, -2, 40 + 41.8f, false},
    };
    for (const auto& c : cases) {
        // The vertical rows are the horizontal ones turned by 90 degrees. Text runs upwards, so
        // "left" is the lower end at y 80 and the starts are counted down from there.
        DimensionShape d = c.kind == DimensionKind::Horizontal ? Shape(c.kind, 0, 10, 80, 10, false)
                                                               : Shape(c.kind, 10, 0, 10, 80, false);
        d.placement = c.placement;
        const DimensionParts parts = LayOutDimension(d, 0, 0, c.n);
        EXPECT_NEAR(parts.textX, c.textX, Near) << c.placement << " " << c.n;
        EXPECT_NEAR(parts.textY, c.textY, Near) << c.placement << " " << c.n;
        EXPECT_EQ(parts.fits, c.fits) << c.placement << " " << c.n;
    }
}

// The fitted size is the line's length over (n + 1) * 8 * 0.95. Five characters on a line of 10
// give 10 / 45.6, about 0.219.
TEST(LayOutDimension, FitShrinksTheTextBetweenTheArrowsAndCentresIt)
{
    DimensionShape d = Shape(DimensionKind::Horizontal, 0, 5, 10, 5, false);
    DimensionParts parts = LayOutDimension(d, 0, 0, 5);
    ASSERT_FALSE(parts.fits);
    const float size = FittedTextSize(d, parts, 5);
    EXPECT_NEAR(size, 10 / (48 * 0.95f), Near);
    // CentreText changes parts in place, both the text's start and the fits flag, which was false
    // until here. The start becomes 5 - 19 * 0.219, about 0.83, which leaves the same gap at both
    // ends.
    CentreText(d, size, 5, parts);
    EXPECT_NEAR(parts.textX, 5 - 40 * size * 0.475f, Near);
    EXPECT_NEAR(parts.textX * 2 + 5 * 7.6f * size, 10, 0.4f) << "the text's cells sit about the middle";
    EXPECT_TRUE(parts.fits);

    DimensionShape aligned = Shape(DimensionKind::Aligned, 0, 30, 40, 0, false);
    DimensionParts slanted = LayOutDimension(aligned, 0, 30, 9);
    ASSERT_FALSE(slanted.fits);
    EXPECT_NEAR(FittedTextSize(aligned, slanted, 9), 50 / (80 * 0.95f), Near) << "the line's true length";

    d.width = 0;  // no width: nothing to shrink to, the size stays
    EXPECT_EQ(FittedTextSize(d, parts, 5), d.size);
}

TEST(ScaleDrawing, EveryRecordAndTheTextSizeWithItsCap)
{
    TestHost host;
    Platform sys{host};
    Program p{sys};
    // The values differ from one another, so a coordinate scaled into the wrong field would be
    // noticed.
    PutLineRecord(p, 1, 2, 3, 4, 7, 1);
    PutStrokeRecord(p, 5, 6, 7, 8, 1);
    PutCircleRecord(p, 10, 20, 3, 1);
    p.textSettings.TextSize = 0.5f;
    ASSERT_TRUE(ScaleDrawing(p, 2));
    EXPECT_EQ(p.lines.X1[1], 2);
    EXPECT_EQ(p.lines.Y2[1], 8);
    EXPECT_EQ(p.lines.Pen[1], 7) << "pens and layers are no lengths";
    EXPECT_EQ(p.lines.Layer[1], 1);
    EXPECT_EQ(p.text.X1[1], 10);
    EXPECT_EQ(p.text.Y2[1], 16);
    EXPECT_EQ(p.circles.CentreX[1], 20);
    EXPECT_EQ(p.circles.CentreY[1], 40);
    EXPECT_EQ(p.circles.Radius[1], 6);
    EXPECT_EQ(p.textSettings.TextSize, 1.0f);
    ASSERT_TRUE(ScaleDrawing(p, 2));
    // Doubling 1.0 would give 2.0, but the size stops at 1.125, while the records are still scaled
    // by the full factor, as the values below show.
    EXPECT_EQ(p.textSettings.TextSize, 1.125f) << "never beyond shown size 9";

    // A factor that would carry a value beyond what the drawing keeps changes nothing.
    EXPECT_FALSE(ScaleDrawing(p, 1e18));
    // These are the values after two doublings, 1 to 4 and 3 to 12, so the refused call left the
    // line and the circle as they were.
    EXPECT_EQ(p.lines.X1[1], 4);
    EXPECT_EQ(p.circles.Radius[1], 12);
}
