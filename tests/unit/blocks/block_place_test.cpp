// Placing a block: the lines moved to the placement point and turned about it by the block
// angle, in the block's pens on the current layer, and a full store that ends the placing.
#include "store/store.h"
#include "unit/blocks/block_fixture.h"

namespace {

std::vector<BlockLine> Door()
{
    return {{15, 0, 0, 30, 0}, {12.204f, 30, 0, 30, -60}, {7, 0.1f, -0.7f, 1e-3f, 12.5f}};
}

TEST_F(BlockTest, AtAngleZeroTheLinesAreOnlyTranslated)
{
    MakeBlock("DOOR", Door());
    p.current.CurrentLayer = 4;
    const WorldPoint at{100.3f, -7.7f};
    EXPECT_EQ(PlaceBlockLines(p, 1, at, 0.0f), 3);
    const LineStore& ls = p.lines;
    ASSERT_EQ(ls.LineCount, 3);
    const std::vector<BlockLine> door = Door();
    for (int i = 1; i <= 3; ++i) {
        const BlockLine& d = door[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(Line(i), (Ends{d.x1 + at.x, d.y1 + at.y, d.x2 + at.x, d.y2 + at.y})) << i;
        EXPECT_EQ(ls.Pen[i], d.pen) << i;
        EXPECT_EQ(ls.Layer[i], 4.0f) << i;
    }
    EXPECT_TRUE(p.drawing.DrawingChanged);
    EXPECT_EQ(BlockLines("DOOR"), Door()) << "the definition stays as it was";
}

// Counter-clockwise as seen on the screen, where y grows downwards.
TEST_F(BlockTest, TheBlockAngleTurnsTheLinesAboutThePlacementPoint)
{
    struct Case {
        float degrees;
        Ends first, second;
    };
    const Case cases[] = {
        {90, {200, 100, 200, 70}, {200, 70, 140, 70}},
        {180, {200, 100, 170, 100}, {170, 100, 170, 160}},
        {-90, {200, 100, 200, 130}, {200, 130, 260, 130}},
        {360, {200, 100, 230, 100}, {230, 100, 230, 40}},
    };
    MakeBlock("DOOR", Door());
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        EXPECT_EQ(PlaceBlockLines(p, 1, {200, 100}, c.degrees), 3) << c.degrees;
        EXPECT_TRUE(EndsNear(Line(1), c.first)) << c.degrees;
        EXPECT_TRUE(EndsNear(Line(2), c.second)) << c.degrees;
    }
}

TEST_F(BlockTest, PlacingStopsWhenTheStoreIsFullAndKeepsWhatWasPlaced)
{
    MakeBlock("DOOR", Door());
    while (p.lines.LineCount < 11995) {
        PutLine(1, 1, 2, 2);
    }
    EXPECT_EQ(PlaceBlockLines(p, 1, {0, 0}, 0), 2);
    EXPECT_EQ(p.lines.LineCount, 11997);
    EXPECT_EQ(p.lines.LineCapacity, 12000) << "the store does not grow while a block is loaded";
    EXPECT_EQ(Line(11997), (Ends{30, 0, 30, -60}));
    EXPECT_EQ(BlockLines("DOOR"), Door());
}

// A placement far out leaves out the lines the drawing cannot hold and places the rest.
TEST_F(BlockTest, LinesThatWouldNotFitTheDrawingAreLeftOut)
{
    MakeBlock("FAR", {{15, 9e17f, 0, 9e17f, 1}, {15, 0, 0, 1, 1}});
    EXPECT_EQ(PlaceBlockLines(p, 1, {5e17f, 0}, 0), 1);
    EXPECT_EQ(Line(1), (Ends{5e17f, 0, 5e17f + 1, 1}));
}

}  // namespace
