// The test host: queued input arrives in order, and a wait for input that never comes
// fails the test and ends the run instead of hanging.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "support/test_host.h"

namespace {

// A key wait on a host with no keys left; true when the run was ended.
bool WaitForAKeyThatNeverComes()
{
    TestHost host;
    host.pollBudget = 50;
    Platform sys(host);
    try {
        WaitKey(sys);
    } catch (const RunEnded& ended) {
        return ended.status == 1;
    }
    return false;
}

}  // namespace

TEST(TestHost, AWaitForInputThatNeverComesFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(WaitForAKeyThatNeverComes()), "input that never came (last read: the keyboard)");
}

TEST(TestHost, QueuedKeysAndPointerReadingsArriveInOrder)
{
    TestHost host;
    Platform sys(host);
    host.keys = {"a", "b"};
    host.scriptedPointer = true;
    host.pointer = {{10, 20, ButtonLeft}, {30, 40, 0}};
    EXPECT_EQ(WaitKey(sys), "a");
    EXPECT_EQ(WaitKey(sys), "b");
    int x = 0, y = 0, buttons = 0;
    ReadPointer(sys, x, y, buttons);
    EXPECT_EQ((std::array{x, y, buttons}), (std::array{10, 20, static_cast<int>(ButtonLeft)}));
    ReadPointer(sys, x, y, buttons);
    EXPECT_EQ((std::array{x, y, buttons}), (std::array{30, 40, 0}));
    ReadPointer(sys, x, y, buttons);
    EXPECT_EQ((std::array{x, y, buttons}), (std::array{30, 40, 0})) << "none left: it stays, no button";
}
