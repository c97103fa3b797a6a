// The idle blank: a black screen until the pointer moves or a key comes, then a regeneration.
#include "frame/frame.h"
#include "view/view.h"
#include "view_fixture.h"

namespace {

// Runs IdleBlank against queued pointer readings and keys, then reads the screen's pixels to see
// what came back. The screen has to stay black while the pointer rests, and a move of one pixel or
// a key ends the wait with a regeneration. Each test first makes the loop's pointer position equal
// the platform's, so that the queued event is what wakes it.
bool ScreenIsBlack(const Platform& sys)
{
    for (std::uint8_t pixel : sys.screen.pixels) {
        if (pixel != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(ViewTest, IdleBlankWaitsInTheDarkUntilThePointerMoves)
{
    PutLine(10, 100, 600, 100);
    p.loop.PointerX = 320;
    p.loop.PointerY = 200;
    sys.pointer.x = 320;
    sys.pointer.y = 200;
    RedrawView(p, Repaint::WholeScreen);
    for (int i = 0; i < 50; ++i) {
        host.pointer.push_back({320, 200, i % 2 == 0 ? 0 : ButtonLeft});  // clicks do not wake it
    }
    host.pointer.push_back({321, 200, 0});
    int darkReads = 0;
    // The hook samples the screen at each read: 50 resting readings and the final move give at
    // least 51 dark ones.
    host.onPointerRead = [&] { darkReads += ScreenIsBlack(sys); };
    IdleBlank(p);
    host.onPointerRead = nullptr;
    EXPECT_GE(darkReads, 51);
    EXPECT_TRUE(host.pointer.empty());
    EXPECT_EQ(sys.screen.At(300, 100), 15) << "the drawing is back";
    EXPECT_EQ(sys.screen.At(280, 479), 2) << "the status box is back";
    // The idle time restarts at waking, in seconds, while the host clock counts milliseconds.
    EXPECT_FLOAT_EQ(p.loop.IdleSince, static_cast<float>(host.clockMs) / 1000.0f);
}

TEST_F(ViewTest, IdleBlankWakesOnAKeyAndTakesIt)
{
    p.loop.PointerX = sys.pointer.x;
    p.loop.PointerY = sys.pointer.y;
    host.input.keys.push_back("z");
    IdleBlank(p);
    EXPECT_TRUE(host.input.keys.empty());
    EXPECT_EQ(sys.screen.At(0, 14), 15) << "regenerated";
}

TEST_F(ViewTest, IdleBlankBringsTheSideMenuBackWhenItIsShown)
{
    for (bool shown : {false, true}) {
        Program fresh(sys);
        fresh.menus.SideMenuShown = shown;
        fresh.screen.DrawingRight = shown ? 560 : 639;
        fresh.loop.PointerX = sys.pointer.x;
        fresh.loop.PointerY = sys.pointer.y;
        host.pointer.push_back({sys.pointer.x + 1, sys.pointer.y, 0});
        IdleBlank(fresh);
        int lit = 0;
        // The scanned strip lies right of the drawing's edge at 560, so lit pixels there come from
        // the menu.
        for (int y = 15; y < 399; ++y) {
            for (int x = 562; x < 639; ++x) {
                lit += sys.screen.At(x, y) != 0;
            }
        }
        EXPECT_EQ(lit > 0, shown) << "side menu shown: " << shown;
    }
}
