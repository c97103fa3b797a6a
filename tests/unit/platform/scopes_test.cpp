// The scope objects of the kit and the pointer: what they set holds inside, what was before
// comes back on every way out, nested ones included.
#include <stdexcept>

#include "platform/kit.h"
#include "platform/pointer.h"
#include "unit/platform/kit_test_host.h"

TEST(KitScopes, PutBackWhatWasBeforeOnEveryWayOut)
{
    // The same checks run for a normal exit and for an exception, and thrown is printed to tell
    // which one failed.
    for (bool thrown : {false, true}) {
        KitFixture f;
        Platform& sys = f.sys;
        // Resetting puts the show count at -1 and showing raises it to 0, which gives a known
        // value to come back to.
        ResetPointer(sys);
        ShowPointer(sys);
        SetTextStyle(sys, 2, 3, WriteXor);
        SetViewport(sys, 10, 20, 300, 200);
        try {
            const HiddenPointer hidden(sys);
            const WriteModeScope replace(sys, WriteReplace);
            // These corners are screen coordinates, not relative to the viewport already set: the
            // right edge becomes 279, not 10 + 279.
            const ViewportScope clip(sys, 0, 0, 279, 479);
            EXPECT_EQ(sys.pointer.showCount, -1);
            EXPECT_EQ(sys.kit.writeMode, WriteReplace);
            // The write mode scope also brings the magnification to 1, so it has to restore both.
            EXPECT_EQ(sys.kit.xmag, 1);
            EXPECT_EQ(sys.kit.viewport.x2, 279);
            {
                const HiddenPointer again(sys);
                const ViewportScope inner(sys, 5, 5, 6, 6);
                EXPECT_EQ(sys.pointer.showCount, -2);
            }
            EXPECT_EQ(sys.pointer.showCount, -1) << "nested scopes unwind one step each";
            EXPECT_EQ(sys.kit.viewport.x2, 279);
            if (thrown) {
                // Leaving by exception destroys the three outer scopes before the handler runs, in
                // reverse order of their making.
                throw std::runtime_error("a way out");
            }
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(sys.pointer.showCount, 0) << thrown;
        EXPECT_EQ(sys.kit.writeMode, WriteXor) << thrown;
        EXPECT_EQ(sys.kit.xmag, 2) << thrown;
        EXPECT_EQ(sys.kit.ymag, 3) << thrown;
        const Viewport& v = sys.kit.viewport;
        EXPECT_EQ((std::array{v.x1, v.y1, v.x2, v.y2}), (std::array{10, 20, 300, 200})) << thrown;
    }
}
