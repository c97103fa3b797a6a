// The filler of DXF areas: rows of horizontal lines inside the loops by the even-odd rule,
// a row at every pitch from the origin, whole or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "files/dxf_parts.h"

namespace {

using Loops = std::vector<std::vector<DxfPoint>>;

const std::vector<DxfPoint> Square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

std::vector<DxfFillLine> Fill(const Loops& loops, double originY = 0.0, double pitch = 1.0, long most = 1000)
{
    std::vector<DxfFillLine> out;
    EXPECT_TRUE(FillLines(loops, originY, pitch, most, out));
    return out;
}

// The lengths of the lines at each row, for comparing with a table.
double Covered(const std::vector<DxfFillLine>& lines, double y)
{
    double length = 0.0;
    for (const DxfFillLine& line : lines) {
        if (std::fabs(line.y - y) < 1e-9) {
            EXPECT_LT(line.x1, line.x2);
            length += line.x2 - line.x1;
        }
    }
    return length;
}

TEST(DxfFill, ASquareIsARowOfItsWidthAtEveryPitch)
{
    const std::vector<DxfFillLine> lines = Fill({Square});
    ASSERT_EQ(lines.size(), 10u);
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_DOUBLE_EQ(lines[k].y, k + 0.5);
        EXPECT_DOUBLE_EQ(lines[k].x1, 0);
        EXPECT_DOUBLE_EQ(lines[k].x2, 10);
    }
    // The rows keep to the origin's grid: half the pitch, twice the rows; a grid shifted by
    // a quarter of a row still gives one row a pitch, also above the origin.
    EXPECT_EQ(Fill({Square}, 0.0, 0.5).size(), 20u);
    const std::vector<DxfFillLine> shifted = Fill({Square}, 20.25, 1.0);
    ASSERT_EQ(shifted.size(), 10u);
    EXPECT_DOUBLE_EQ(shifted.front().y, 0.75);
    EXPECT_DOUBLE_EQ(shifted.back().y, 9.75);
}

TEST(DxfFill, ATriangleNarrowsRowByRowWhicheverWayItRuns)
{
    const std::vector<DxfPoint> forward = {{0, 0}, {10, 0}, {0, 10}};
    const std::vector<DxfPoint> backward = {{0, 10}, {10, 0}, {0, 0}};
    for (const auto& triangle : {forward, backward}) {
        const std::vector<DxfFillLine> lines = Fill({triangle});
        ASSERT_EQ(lines.size(), 10u);
        for (const DxfFillLine& line : lines) {
            EXPECT_DOUBLE_EQ(line.x1, 0);
            EXPECT_NEAR(line.x2, 10 - line.y, 1e-12);
        }
    }
}

TEST(DxfFill, AnIslandStaysOpenAndCrossedCornersFillTwoTriangles)
{
    // A ring: the island runs the same way round as the outline, and is still a hole.
    const std::vector<DxfPoint> island = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
    const std::vector<DxfFillLine> ring = Fill({Square, island});
    EXPECT_EQ(ring.size(), 6u + 4u * 2u);
    EXPECT_DOUBLE_EQ(Covered(ring, 5.5), 6);
    EXPECT_DOUBLE_EQ(Covered(ring, 2.5), 10);
    for (const DxfFillLine& line : ring) {
        EXPECT_FALSE(line.y > 3 && line.y < 7 && line.x1 < 5 && line.x2 > 5);
    }
    // A bow tie: the sides cross at (5, 5) and the two triangles left and right of it fill.
    const std::vector<DxfFillLine> bow = Fill({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}});
    EXPECT_EQ(bow.size(), 20u);
    EXPECT_DOUBLE_EQ(Covered(bow, 2.5), 2 * 2.5);
    EXPECT_DOUBLE_EQ(Covered(bow, 4.5), 2 * 4.5);
}

TEST(DxfFill, CornersOnARowPairOffAndDegenerateLoopsGiveNothing)
{
    // A diamond whose corners lie on rows: the top corner gives no line, the side corners
    // one across the whole width, the bottom one nothing.
    const std::vector<DxfFillLine> diamond = Fill({{{5, 0}, {10, 5}, {5, 10}, {0, 5}}}, -0.5);
    EXPECT_EQ(diamond.size(), 9u);
    EXPECT_DOUBLE_EQ(Covered(diamond, 5), 10);
    EXPECT_DOUBLE_EQ(Covered(diamond, 1), 2);

    const Loops nothing[] = {
        {},
        {{}},
        {{{0, 0}, {10, 10}}},                        // two points: there and back
        {{{0, 0}, {5, 5}, {10, 10}}},                // on one line
        {{{0, 3}, {10, 3}, {4, 3}}},                 // flat
        {{{1, 0.6}, {2, 0.6}, {2, 1.4}, {1, 1.4}}},  // between two rows
    };
    for (const Loops& loops : nothing) {
        EXPECT_TRUE(Fill(loops).empty());
    }
}

TEST(DxfFill, AFillBeyondItsBoundIsRefusedWhole)
{
    std::vector<DxfFillLine> out;
    EXPECT_TRUE(FillLines({Square}, 0.0, 1.0, 10, out));
    EXPECT_EQ(out.size(), 10u);
    EXPECT_FALSE(FillLines({Square}, 0.0, 1.0, 9, out));
    EXPECT_TRUE(out.empty());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Loops loops;
        double originY, pitch;
    } const cases[] = {
        {"no pitch", {Square}, 0.0, 0.0},
        {"a pitch that is no number", {Square}, 0.0, nan},
        {"an infinite pitch", {Square}, 0.0, infinity},
        {"a point that is no number", {{{0, 0}, {10, nan}, {0, 10}}}, 0.0, 1.0},
        {"rows too far from the origin to count", {Square}, 0.0, 1e-20},
        {"an origin too far from the rows", {Square}, 1e300, 1.0},
    };
    for (const Case& c : cases) {
        out.push_back({0, 1, 0});
        EXPECT_FALSE(FillLines(c.loops, c.originY, c.pitch, 1000000, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

}  // namespace
