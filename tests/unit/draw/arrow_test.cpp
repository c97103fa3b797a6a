// Arrowheads: the two barbs at a line's first endpoint for each direction, their pen, the
// text size they scale with, and the room both need.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/draw.h"
#include "platform/kit.h"
#include "program.h"
#include "unit/draw/draw_fixture.h"

namespace {

// Checks the two barbs ArrowHead adds to a stored line, and AttachArmedArrow, which adds them once
// on request. Each case stores a line with PutLine and passes its slot on; the barbs then take the
// next two slots. Tables that reuse the fixture set LineCount back to 0, so that the line is in
// slot 1 and its barbs in 2 and 3.
const float Half = static_cast<float>(std::sqrt(0.5));

// Text size 1 leaves the barbs at their unscaled 6 along and 2 aside, which the expected
// coordinates rely on.
struct ArrowTest : DrawTest {
    ArrowTest() { p.textSettings.TextSize = 1.0f; }
};

// P = (10, 10); the barbs run 6 along the line towards Q and 2 to either side.
TEST_F(ArrowTest, BarbsPointFromTheTipAlongTheLine)
{
    struct Case {
        const char* line;
        float qx, qy;
        Ends barb1, barb2;
    };
    const Case cases[] = {
        {"horizontal, Q right", 20, 10, {10, 10, 16, 8}, {10, 10, 16, 12}},
        {"horizontal, Q left", 0, 10, {4, 8, 10, 10}, {4, 12, 10, 10}},
        {"vertical, Q below", 10, 20, {10, 10, 12, 16}, {8, 16, 10, 10}},
        {"vertical, Q above", 10, 0, {8, 4, 10, 10}, {10, 10, 12, 4}},
        {"sloped up and right", 20, 0, {10, 10, 10 + 4 * Half, 10 - 8 * Half}, {10, 10, 10 + 8 * Half, 10 - 4 * Half}},
        {"sloped down and left", 0, 20, {10 - 8 * Half, 10 + 4 * Half, 10, 10}, {10 - 4 * Half, 10 + 8 * Half, 10, 10}},
    };
    // Barbs are stored with X1 <= X2, so the tip is sometimes the second end. On a slope, 6 along
    // and 2 aside combine to 4 and 8 times Half.
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        const int i = PutLine(10, 10, c.qx, c.qy);
        ArrowHead(p, i, ArrowPen::Current);
        ASSERT_EQ(p.lines.LineCount, 3) << c.line;
        EXPECT_EQ(Line(1), (Ends{10, 10, c.qx, c.qy})) << c.line << ": the line itself is left alone";
        EXPECT_TRUE(EndsNear(Line(2), c.barb1)) << c.line;
        EXPECT_TRUE(EndsNear(Line(3), c.barb2)) << c.line;
    }
}

TEST_F(ArrowTest, TheBarbsScaleWithTheTextSizeAndVanishAtZero)
{
    struct Case {
        float size;
        Ends barb1, barb2;
    };
    // At size 0.5 the barbs run 3 along and 1 aside. At size 0 both are still stored, as single
    // points at the tip.
    const Case cases[] = {{0.5f, {10, 10, 13, 9}, {10, 10, 13, 11}}, {0.0f, {10, 10, 10, 10}, {10, 10, 10, 10}}};
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        p.textSettings.TextSize = c.size;
        ArrowHead(p, PutLine(10, 10, 20, 10), ArrowPen::Current);
        ASSERT_EQ(p.lines.LineCount, 3);
        EXPECT_TRUE(EndsNear(Line(2), c.barb1)) << c.size;
        EXPECT_TRUE(EndsNear(Line(3), c.barb2)) << c.size;
    }
}

TEST_F(ArrowTest, BarbsTakeTheColourWithoutLineTypeOrPenSevenForAngleDimensions)
{
    struct Case {
        const char* code;
        ArrowPen arrowPen;
        float pen;
        int colour;
    };
    const Case cases[] = {{"current", ArrowPen::Current, 12.0f, 12}, {"dimension", ArrowPen::Dimension, 7.0f, 7}};
    p.current.CurrentColour = 12;
    p.current.CurrentLineType = 204;
    p.current.CurrentLayer = 5;
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        // A blank screen for each case, so pixels left by the previous one cannot satisfy the
        // checks.
        sys.screen = Framebuffer{};
        // Both barbs start at (100, 100), so XOR drawing would light that pixel and clear it
        // again. ArrowHead must therefore switch mode itself and put this one back.
        SetTextStyle(sys, 1, 1, WriteXor);
        ArrowHead(p, PutLine(100, 100, 200, 100), c.arrowPen);
        EXPECT_EQ(p.lines.Pen[2], c.pen) << c.code;
        EXPECT_EQ(p.lines.Pen[3], c.pen) << c.code;
        EXPECT_EQ(p.lines.Layer[3], 5.0f) << c.code;
        // Barbs 6 x 0.5 long: (100, 100) to (103, 99) and (103, 101), solid, replace mode.
        EXPECT_EQ(sys.screen.At(103, 99), c.colour) << c.code;
        // At text size 1 the barbs end at (106, 98) and (106, 102), so the probed pixels are their
        // midpoints.
        EXPECT_EQ(sys.screen.At(103, 101), c.colour) << c.code;
        EXPECT_EQ(sys.screen.At(100, 100), c.colour) << c.code << ": drawn twice, still lit";
        EXPECT_EQ(sys.kit.writeMode, WriteXor) << "the caller's write mode comes back";
    }
}

TEST_F(ArrowTest, NoBarbUnlessBothFit)
{
    struct Case {
        const char* store;
        int free, blockSlots;
    };
    const Case cases[] = {{"one slot left", 1, 0}, {"two left, the top one holding a block definition", 2, 1}};
    for (const Case& c : cases) {
        p.lines.BlockSlots = c.blockSlots;
        p.lines.BlocksLoaded = c.blockSlots;
        // One slot more than the case names, because the line itself takes one. In the second case
        // a block definition occupies one of the two left, so only one barb would fit.
        FillStoreLeaving(c.free + 1);
        const int i = PutLine(10, 10, 20, 10);  // c.free slots left, block slots included
        const int count = p.lines.LineCount;
        ArrowHead(p, i, ArrowPen::Current);
        EXPECT_EQ(p.lines.LineCount, count) << c.store;
    }
}

TEST_F(ArrowTest, AnArmedArrowGoesOnTheStoredLineOnce)
{
    p.loop.ArrowRequest = true;
    // Slots count from 1, so 0 stands for a line that was not stored.
    AttachArmedArrow(p, 0);
    EXPECT_TRUE(p.loop.ArrowRequest) << "a segment the store refused keeps the arrow armed";
    AttachArmedArrow(p, PutLine(10, 10, 20, 10));
    EXPECT_FALSE(p.loop.ArrowRequest);
    EXPECT_EQ(p.lines.LineCount, 3);
    AttachArmedArrow(p, PutLine(20, 10, 30, 10));
    // Only the line itself was added: the request was used up by the previous one.
    EXPECT_EQ(p.lines.LineCount, 4);
}

}  // namespace
