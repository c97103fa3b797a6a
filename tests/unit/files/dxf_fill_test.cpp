// The filler of DXF areas: rows of horizontal lines inside the loops by the even-odd rule,
// a row at every pitch from the origin, whole or not at all; and the lines of fill patterns,
// families of parallel dashed lines inside the same areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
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

// ---- pattern lines ------------------------------------------------------------------------

const double Root2 = std::sqrt(2.0);

std::vector<DxfPatternPiece> Pattern(const Loops& loops, const std::vector<DxfPatternLine>& families,
                                     long most = 100000)
{
    std::vector<DxfPatternPiece> out;
    EXPECT_TRUE(PatternPieces(loops, families, most, out));
    return out;
}

// The pieces of a level family on the row at height y, as (from, to) along x, left to right.
std::vector<std::pair<double, double>> RowPieces(const std::vector<DxfPatternPiece>& pieces, double y)
{
    std::vector<std::pair<double, double>> row;
    for (const DxfPatternPiece& piece : pieces) {
        if (std::fabs(piece.from.y - y) < 1e-9) {
            EXPECT_NEAR(piece.to.y, y, 1e-9);
            row.emplace_back(std::min(piece.from.x, piece.to.x), std::max(piece.from.x, piece.to.x));
        }
    }
    std::sort(row.begin(), row.end());
    return row;
}

TEST(DxfPattern, LinesAtFortyFiveDegreesCrossTheSquareFromSideToSide)
{
    // Lines y = x + 3k, 3 / sqrt 2 apart: seven of them cross the square, none through a corner.
    const DxfPatternLine family{{0, 0}, {1 / Root2, 1 / Root2}, {0, 3}, {}};
    std::vector<DxfPatternPiece> pieces = Pattern({Square}, {family});
    ASSERT_EQ(pieces.size(), 7u);
    std::sort(pieces.begin(), pieces.end(), [](const DxfPatternPiece& a, const DxfPatternPiece& b) {
        return a.from.y - a.from.x < b.from.y - b.from.x;
    });
    for (size_t i = 0; i < pieces.size(); ++i) {
        const double c = 3.0 * (static_cast<double>(i) - 3.0);
        DxfPoint low{std::max(0.0, -c), std::max(0.0, c)};
        DxfPoint high{std::min(10.0, 10.0 - c), std::min(10.0, 10.0 + c)};
        DxfPoint from = pieces[i].from, to = pieces[i].to;
        if (from.x > to.x) {
            std::swap(from, to);
        }
        EXPECT_NEAR(from.x, low.x, 1e-9) << c;
        EXPECT_NEAR(from.y, low.y, 1e-9) << c;
        EXPECT_NEAR(to.x, high.x, 1e-9) << c;
        EXPECT_NEAR(to.y, high.y, 1e-9) << c;
    }
    // An offset that points the other way across the lines, or carries a shift along them,
    // gives the same whole lines.
    for (const DxfPoint offset : {DxfPoint{0, -3}, DxfPoint{1.5, 4.5}}) {
        EXPECT_EQ(Pattern({Square}, {{family.base, family.along, offset, {}}}).size(), 7u);
    }
}

TEST(DxfPattern, AnIslandBreaksTheLinesAndFamiliesAddUp)
{
    const std::vector<DxfPoint> island = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
    const DxfPatternLine level{{0, 0.5}, {1, 0}, {0, 1}, {}};
    const std::vector<DxfPatternPiece> ring = Pattern({Square, island}, {level});
    EXPECT_EQ(ring.size(), 6u + 4u * 2u);
    using Row = std::vector<std::pair<double, double>>;
    EXPECT_EQ(RowPieces(ring, 4.5), (Row{{0, 3}, {7, 10}}));
    EXPECT_EQ(RowPieces(ring, 2.5), (Row{{0, 10}}));
    // Two families, level and upright (a cross hatching), each across the whole ring.
    const DxfPatternLine upright{{0.5, 0}, {0, 1}, {1, 0}, {}};
    const std::vector<DxfPatternPiece> cross = Pattern({Square, island}, {level, upright});
    EXPECT_EQ(cross.size(), 2u * ring.size());
    for (const DxfPatternPiece& piece : cross) {
        const DxfPoint middle{(piece.from.x + piece.to.x) / 2, (piece.from.y + piece.to.y) / 2};
        EXPECT_FALSE(middle.x > 3 && middle.x < 7 && middle.y > 3 && middle.y < 7);
    }
}

TEST(DxfPattern, DashesRunFromTheBaseAndShiftWithEachLine)
{
    // Dashes of 3 and gaps of 1 on level lines 4 apart in a box 20 wide; each line's dashes
    // start 2 further on than the line's before it.
    const std::vector<DxfPoint> box = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    using Row = std::vector<std::pair<double, double>>;
    const Row fromTheBase = {{0, 3}, {4, 7}, {8, 11}, {12, 15}, {16, 19}};
    const Row shifted = {{0, 1}, {2, 5}, {6, 9}, {10, 13}, {14, 17}, {18, 20}};
    struct Case {
        const char* what;
        DxfPatternLine family;
        Row at1, at5, at9;
    } const cases[] = {
        {"base on the lowest line", {{0, 1}, {1, 0}, {2, 4}, {3, -1}}, fromTheBase, shifted, fromTheBase},
        {"base on the highest line", {{0, 9}, {1, 0}, {2, 4}, {3, -1}}, fromTheBase, shifted, fromTheBase},
        {"base beyond the box", {{-40, 41}, {1, 0}, {-2, 4}, {3, -1}}, fromTheBase, shifted, fromTheBase},
        {"along two units long: dashes of 6, gaps of 2",
         {{0, 1}, {2, 0}, {0, 4}, {3, -1}},
         {{0, 6}, {8, 14}, {16, 20}},
         {{0, 6}, {8, 14}, {16, 20}},
         {{0, 6}, {8, 14}, {16, 20}}},
        {"dots every 5",
         {{0, 1}, {1, 0}, {0, 4}, {0, -5}},
         {{0, 0}, {5, 5}, {10, 10}, {15, 15}, {20, 20}},
         {{0, 0}, {5, 5}, {10, 10}, {15, 15}, {20, 20}},
         {{0, 0}, {5, 5}, {10, 10}, {15, 15}, {20, 20}}},
    };
    for (const Case& c : cases) {
        const std::vector<DxfPatternPiece> pieces = Pattern({box}, {c.family});
        EXPECT_EQ(pieces.size(), c.at1.size() + c.at5.size() + c.at9.size()) << c.what;
        const Row rows[] = {RowPieces(pieces, 1), RowPieces(pieces, 5), RowPieces(pieces, 9)};
        const Row* expected[] = {&c.at1, &c.at5, &c.at9};
        for (size_t r = 0; r < 3; ++r) {
            ASSERT_EQ(rows[r].size(), expected[r]->size()) << c.what << " row " << r;
            for (size_t i = 0; i < rows[r].size(); ++i) {
                EXPECT_NEAR(rows[r][i].first, (*expected[r])[i].first, 1e-9) << c.what << " row " << r;
                EXPECT_NEAR(rows[r][i].second, (*expected[r])[i].second, 1e-9) << c.what << " row " << r;
            }
        }
    }
}

TEST(DxfPattern, APatternBeyondItsBoundOrWithoutSpacingIsRefusedWhole)
{
    const DxfPatternLine level{{0, 0.5}, {1, 0}, {0, 1}, {}};
    const DxfPatternLine dashed{{0, 0.5}, {1, 0}, {0, 1}, {1, -1}};
    std::vector<DxfPatternPiece> out;
    EXPECT_TRUE(PatternPieces({Square}, {level, level}, 20, out));
    EXPECT_EQ(out.size(), 20u);
    EXPECT_TRUE(PatternPieces({Square}, {dashed}, 50, out));
    EXPECT_EQ(out.size(), 50u);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<DxfPatternLine> families;
        long most;
    } const cases[] = {
        {"the second family beyond the bound", {level, level}, 19},
        {"dashes beyond the bound", {dashed}, 49},
        {"dashes too fine to count", {{{0, 0.5}, {1, 0}, {0, 1}, {1e-12, -1e-12}}}, 1000000},
        {"no direction", {{{0, 0.5}, {0, 0}, {0, 1}, {}}}, 1000000},
        {"lines on one another", {{{0, 0.5}, {1, 0}, {3, 0}, {}}}, 1000000},
        {"no offset", {{{0, 0.5}, {1, 0}, {0, 0}, {}}}, 1000000},
        {"lines too close to count", {{{0, 0.5}, {1, 0}, {0, 1e-9}, {}}}, 1000000},
        {"a base that is no number", {{{nan, 0.5}, {1, 0}, {0, 1}, {}}}, 1000000},
        {"a direction that is no number", {{{0, 0.5}, {nan, 0}, {0, 1}, {}}}, 1000000},
        {"a dash that is no number", {{{0, 0.5}, {1, 0}, {0, 1}, {nan, -1}}}, 1000000},
    };
    for (const Case& c : cases) {
        out.push_back({{0, 0}, {1, 1}});
        EXPECT_FALSE(PatternPieces({Square}, c.families, c.most, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

}  // namespace
