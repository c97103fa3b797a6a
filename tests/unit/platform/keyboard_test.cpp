// The keyboard buffer and the shift state.
#include <gtest/gtest.h>

#include "platform/host_script.h"
#include "platform/keyboard.h"
#include "support/session.h"

TEST(Keyboard, InKeyTakesKeysInOrderAndCountsThem)
{
    TestHost host;
    Platform sys(host);
    host.input.keys = {"a", std::string{'\0', static_cast<char>(ScanUp)}, std::string(1, KeyEnter)};
    EXPECT_TRUE(KeyWaiting(sys));
    EXPECT_EQ(host.input.keysTaken, 0);  // waiting does not take
    EXPECT_EQ(InKey(sys), "a");
    EXPECT_EQ(InKey(sys), std::string({'\0', 'H'}));
    EXPECT_EQ(InKey(sys), "\r");
    EXPECT_EQ(InKey(sys), "");
    EXPECT_FALSE(KeyWaiting(sys));
    EXPECT_EQ(host.input.keysTaken, 3);
    EXPECT_EQ(host.polls[static_cast<int>(InputRead::Keyboard)], 6);
    // Between the pieces of long work the keys come the same way, read as a busy read.
    host.input.keys = {"b"};
    EXPECT_EQ(InKeyWhileBusy(sys), "b");
    EXPECT_EQ(InKeyWhileBusy(sys), "");
    EXPECT_EQ(host.input.keysTaken, 4);
    EXPECT_EQ(host.polls[static_cast<int>(InputRead::Busy)], 2);
}

TEST(Keyboard, ShiftStateIsReadThroughTheHost)
{
    TestHost host;
    Platform sys(host);
    EXPECT_FALSE(AltHeld(sys));
    EXPECT_FALSE(CtrlHeld(sys));
    host.input.alt = true;
    EXPECT_TRUE(AltHeld(sys));
    EXPECT_FALSE(CtrlHeld(sys));
    host.input.ctrl = true;
    EXPECT_TRUE(CtrlHeld(sys));
    EXPECT_EQ(host.polls[static_cast<int>(InputRead::Shift)], 5);
}

TEST(Keyboard, WaitKeyPollsUntilTheScriptedKeyArrives)
{
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript("move 1 1\nkey esc\n", "", events, error));
    ScriptHost host(std::move(events));
    Platform sys(host);
    // The move is observed only after 1000 keyboard reads; then the key follows.
    EXPECT_EQ(WaitKey(sys), "\x1b");
    // The thousand reads before the move find no key, and read 1001 returns it.
    EXPECT_EQ(host.reads, 1001);
}
