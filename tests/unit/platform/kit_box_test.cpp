// Boxes: filled rectangles and outlines with their dash phase, in the viewport.
#include "platform/kit.h"
#include "unit/platform/kit_test_host.h"

namespace {

// Boxes are drawn with DrawBox on a blank screen and compared with expected rectangles, pixel by
// pixel or by lit count and corners. The style argument selects the form: -1 fills the box, 0
// gives a solid outline, and another value is used as a dash pattern. Corners may come in either
// order and are relative to the viewport, while expected pixels are absolute.
bool OnOutline(int x, int y, int left, int top, int right, int bottom)
{
    bool inside = x >= left && x <= right && y >= top && y <= bottom;
    return inside && (x == left || x == right || y == top || y == bottom);
}

}  // namespace

TEST(KitBox, OutlineAndFillCoverTheirPixels)
{
    struct Case {
        int x1, y1, x2, y2, style;
        int left, top, right, bottom;  // the expected rectangle
    };
    const Case cases[] = {
        {10, 20, 30, 25, 0, 10, 20, 30, 25},  {30, 25, 10, 20, 0, 10, 20, 30, 25},
        {10, 20, 30, 25, -1, 10, 20, 30, 25}, {50, 50, 50, 60, 0, 50, 50, 50, 60},
        {50, 50, 60, 50, 0, 50, 50, 60, 50},  {70, 70, 70, 70, 0, 70, 70, 70, 70},
        {80, 80, 81, 81, 0, 80, 80, 81, 81},  {90, 90, 100, 95, -1, 90, 90, 100, 95},
    };
    for (const Case& c : cases) {
        // A new fixture for each case gives a blank screen, so pixels outside the box must read 0.
        KitFixture f;
        DrawBox(f.sys, c.x1, c.y1, c.x2, c.y2, 11, c.style);
        for (int y = 0; y < 120; y++) {
            for (int x = 0; x < 120; x++) {
                bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                bool lit = c.style == -1 ? inside : OnOutline(x, y, c.left, c.top, c.right, c.bottom);
                ASSERT_EQ(f.sys.screen.At(x, y), lit ? 11 : 0)
                    << "box " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " style " << c.style << " at "
                    << x << "," << y;
            }
        }
    }
}

// Rows run their pattern from the left corner, sides from the top corner, as whole lines would.
TEST(KitBox, DashedOutlineRunsEachSideFromItsCorner)
{
    KitFixture f;
    const int pattern = 0xE4;  // 11100100
    DrawBox(f.sys, 100, 50, 120, 70, 15, pattern);
    // Bit 7 comes first and the pattern repeats every 8 pixels: 0xE4 lights k = 0, 1, 2 and 5,
    // then 8, 9, 10 and 13.
    auto bit = [&](int k) { return ((pattern >> (7 - k % 8)) & 1) ? 15 : 0; };
    for (int k = 0; k <= 20; k++) {
        EXPECT_EQ(f.sys.screen.At(100 + k, 50), bit(k)) << "top " << k;
        EXPECT_EQ(f.sys.screen.At(100 + k, 70), bit(k)) << "bottom " << k;
        // The sides leave out the corner pixels, which belong to the rows. At the top right the
        // row is at k = 20, a dark bit, whereas a side starting there at k = 0 would be lit.
        if (k > 0 && k < 20) {
            EXPECT_EQ(f.sys.screen.At(100, 50 + k), bit(k)) << "left " << k;
            EXPECT_EQ(f.sys.screen.At(120, 50 + k), bit(k)) << "right " << k;
        }
    }
}

TEST(KitBox, CornersAreRelativeToTheViewportAndCutAtItsEdges)
{
    struct Case {
        int x1, y1, x2, y2;
        int left, top, right, bottom;  // the lit part, absolute
    };
    // Viewport 100,100 .. 199,199; the box is filled.
    const Case cases[] = {
        {0, 0, 9, 9, 100, 100, 109, 109},        {-20, 10, 5, 20, 100, 110, 105, 120},
        {90, 10, 150, 20, 190, 110, 199, 120},   {10, -30000, 20, 3, 110, 100, 120, 103},
        {10, 95, 20, 32767, 110, 195, 120, 199}, {-32768, -32768, 32767, 32767, 100, 100, 199, 199},
    };
    for (const Case& c : cases) {
        KitFixture f;
        SetViewport(f.sys, 100, 100, 199, 199);
        DrawBox(f.sys, c.x1, c.y1, c.x2, c.y2, 4, -1);
        // Both edges count. For 90,10 to 150,20 the viewport leaves x 190 to 199 and y 110 to 120,
        // so 10 * 11 = 110 pixels.
        int expected = (c.right - c.left + 1) * (c.bottom - c.top + 1);
        EXPECT_EQ(f.LitCount(), expected) << c.x1 << "," << c.y1;
        EXPECT_EQ(f.sys.screen.At(c.left, c.top), 4) << c.x1 << "," << c.y1;
        EXPECT_EQ(f.sys.screen.At(c.right, c.bottom), 4) << c.x1 << "," << c.y1;
    }
}
