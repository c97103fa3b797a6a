// The redraw and the regeneration: what they leave behind.
#include <array>

#include "view_fixture.h"

TEST_F(ViewTest, RedrawEndsTheLineChainAndLeavesTheWholeScreenAsViewport)
{
    for (const char* code : {"RD", "RG", "ZA"}) {
        Program fresh(sys);
        LoopState& loop = fresh.loop;
        loop.ClickCount = 1;
        loop.RubberBandShown = true;
        loop.ClickState = 1;
        loop.Buttons = 1;
        SetTextStyle(sys, 1, 1, WriteXor);
        SetViewport(sys, 0, 0, 639, 479);
        RedrawView(fresh, code);
        EXPECT_EQ(loop.ClickCount, 0) << code;
        EXPECT_FALSE(loop.RubberBandShown) << code;
        EXPECT_EQ(loop.ClickState, 0) << code;
        EXPECT_EQ(loop.Buttons, 0) << code;
        EXPECT_EQ(sys.kit.writeMode, WriteReplace) << code;
        const Viewport& v = sys.kit.viewport;
        EXPECT_EQ((std::array{v.x1, v.y1, v.x2, v.y2}), (std::array{0, 0, 639, 479})) << code;
    }
}
