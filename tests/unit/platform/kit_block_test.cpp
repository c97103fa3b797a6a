// Saving a screen rectangle and putting it back, in place or elsewhere, cut to the viewport.
#include "platform/kit.h"
#include "unit/platform/kit_test_host.h"

// Blocks are saved from a known screen with SaveBlock, put back with RestoreBlock, and the screen
// is compared with a copy taken earlier or with a count of lit pixels. Corners are inclusive and
// relative to the viewport, and the BlockBuffer carries width, height and pixels row by row
// between the two calls.
TEST(KitBlock, RestoredBlockBringsBackTheSavedPixels)
{
    KitFixture f;
    f.Noise(10);
    Pixels before = f.sys.screen.pixels;
    BlockBuffer block;
    SaveBlock(f.sys, 2, 14, 77, 222, block);
    // Both corners belong to the block: 77 - 2 + 1 = 76 and 222 - 14 + 1 = 209.
    EXPECT_EQ(block.width, 76);
    EXPECT_EQ(block.height, 209);
    // The filled box covers the saved area and a margin around it, so a restore that writes too
    // much or too little shows.
    DrawBox(f.sys, 0, 0, 100, 300, 1, -1);
    RestoreBlock(f.sys, 2, 14, block, WriteReplace);
    for (int y = 0; y <= 300; y++) {
        for (int x = 0; x <= 100; x++) {
            bool inside = x >= 2 && x <= 77 && y >= 14 && y <= 222;
            ASSERT_EQ(f.sys.screen.At(x, y), inside ? before[y * ScreenWidth + x] : 1) << x << "," << y;
        }
    }
}

TEST(KitBlock, BlockMovesAndFollowsTheViewport)
{
    KitFixture f;
    f.Noise(11);
    Pixels before = f.sys.screen.pixels;
    SetViewport(f.sys, 100, 50, 639, 479);
    BlockBuffer block;
    SaveBlock(f.sys, 30, 20, 10, 5, block);  // corners in any order; absolute 110..130, 55..70
    ASSERT_EQ(block.width, 21);
    ASSERT_EQ(block.height, 16);
    RestoreBlock(f.sys, 300, 200, block, WriteReplace);  // absolute 400, 250
    for (int row = 0; row < 16; row++) {
        for (int column = 0; column < 21; column++) {
            ASSERT_EQ(f.sys.screen.At(400 + column, 250 + row), before[(55 + row) * ScreenWidth + 110 + column])
                << column << "," << row;
        }
    }
}

TEST(KitBlock, RestoreIsCutToTheViewport)
{
    KitFixture f;
    BlockBuffer block;
    block.width = 10;
    block.height = 10;
    block.pixels.assign(100, 7);
    SetViewport(f.sys, 100, 100, 199, 199);
    struct Case {
        int x, y, lit;
    };
    // The viewport is 100 pixels each way. At x = -5 five of ten columns remain, 5 * 10 = 50; at y
    // = 97 rows 97 to 99 remain, 3 * 10 = 30.
    const Case cases[] = {{-5, 0, 50}, {95, 0, 50}, {0, -8, 20}, {0, 97, 30}, {-5, -5, 25}, {200, 0, 0}, {0, -10, 0}};
    for (const Case& c : cases) {
        f.Clear();
        RestoreBlock(f.sys, c.x, c.y, block, WriteReplace);
        EXPECT_EQ(f.LitCount(), c.lit) << c.x << "," << c.y;
    }
    f.Clear();
    RestoreBlock(f.sys, 0, 0, BlockBuffer{}, WriteReplace);  // nothing saved: nothing drawn
    EXPECT_EQ(f.LitCount(), 0);
}

TEST(KitBlock, PixelsOffTheScreenAreSavedAsBackground)
{
    KitFixture f;
    f.sys.screen.pixels.fill(9);
    BlockBuffer block;
    SaveBlock(f.sys, -2, 478, 1, 481, block);
    ASSERT_EQ(block.width, 4);
    ASSERT_EQ(block.height, 4);
    // Columns -2 and -1 and rows 480 and 481 lie off the screen, so the 9s come from columns 0 and
    // 1 of the first two rows.
    const std::vector<std::uint8_t> expected = {0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(block.pixels, expected);
    SaveBlock(f.sys, -32768, -32768, 32767, 32767, block);  // at most a screen each way
    EXPECT_EQ(block.width, ScreenWidth);
    EXPECT_EQ(block.height, ScreenHeight);
}
