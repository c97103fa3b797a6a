// The calendar, the timer, Pause and Tone.
#include <gtest/gtest.h>

#include <limits>

#include "platform/clock.h"
#include "platform/host_script.h"
#include "platform/speaker.h"
#include "support/session.h"
#include "platform/keyboard.h"

TEST(Calendar, ConvertsBothWays)
{
    struct Case {
        CivilTime t;
        std::int64_t ms;
    };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1990, 6, 15, 10, 30, 0}, 645445800000},
        {{2000, 2, 29, 12, 0, 1}, 951825601000},
        {{2000, 3, 1, 0, 0, 0}, 951868800000},
        {{1900, 3, 1, 0, 0, 0}, -2203891200000},
        {{1969, 12, 31, 23, 59, 59}, -1000},
        {{2100, 12, 31, 23, 59, 59}, 4133980799000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CivilToMs(c.t), c.ms) << c.t.year;
        CivilTime back = MsToCivil(c.ms);
        EXPECT_EQ(std::vector<int>({back.year, back.month, back.day, back.hour, back.minute, back.second}),
                  std::vector<int>({c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute, c.t.second}))
            << c.ms;
    }
    // Milliseconds before the epoch belong to the second before.
    EXPECT_EQ(MsToCivil(-1).second, 59);
}

TEST(Timer, GivesSecondsSinceMidnightWithoutMovingTheClock)
{
    TestHost host;
    Platform sys(host);
    host.clockMs = CivilToMs({1990, 6, 15, 10, 30, 0}) + 250;
    EXPECT_FLOAT_EQ(Timer(sys), 37800.25f);
    host.clockMs = CivilToMs({1990, 6, 16, 0, 0, 0}) - 1;
    EXPECT_FLOAT_EQ(Timer(sys), 86399.999f);
    host.clockMs = -1500;
    EXPECT_FLOAT_EQ(Timer(sys), 86398.5f);
    EXPECT_EQ(host.polls[static_cast<int>(InputRead::Timer)], 3);
    CivilTime now = Now(sys);
    EXPECT_EQ(now.year, 1969);
    EXPECT_EQ(now.second, 58);
}

namespace {

ScriptHost MakeHost(const std::string& script)
{
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseScript(script, "", events, error)) << error;
    return ScriptHost(std::move(events));
}

} // namespace

TEST(Pause, WaitsTheSecondsOrUntilAKeyWhichItTakes)
{
    struct Case {
        const char* script;
        double seconds;
        std::int64_t elapsedMs;  // simulated time the pause took
        bool byKey;
        const char* next;        // the key the program reads after the pause ("": none comes)
    };
    const Case cases[] = {
        {"", 4, 4000, false, ""},
        {"", 0.5, 500, false, ""},
        {"", 0, 1, false, ""},
        {"", -2, 1, false, ""},
        {"key a\n", 4, 1, true, ""},             // the key arrives at the first read and is used up
        {"wait 1\nkey a\n", 4, 1002, true, ""},  // the key follows the wait
        {"key a\nkey b\n", 4, 1, true, "b"},      // only the key that ended the wait is taken
        {"wait 5\nkey a\n", 4, 5001, false, "a"}, // a key after the time is up stays for the program
    };
    for (const Case& c : cases) {
        ScriptHost host = MakeHost(c.script);
        Platform sys(host);
        std::int64_t start = host.NowMs();
        EXPECT_EQ(Pause(sys, c.seconds), c.byKey) << c.script << c.seconds;
        EXPECT_EQ(host.NowMs() - start, c.elapsedMs) << c.script << c.seconds;
        if (*c.next != '\0') {
            EXPECT_EQ(WaitKey(sys), c.next) << c.script << c.seconds;
        }
    }
}

TEST(Pause, IsTracedWithWholeOrDecimalSeconds)
{
    TestHost host;
    Platform sys(host);
    host.input.keys = {"x", "y", "z"};  // each ends one pause at once
    TraceCapture trace(sys);
    Pause(sys, 4);
    Pause(sys, 0.5);
    Pause(sys, 2.25);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"Pause 4", "Pause 0.5", "Pause 2.25"}));
}

TEST(Tone, IsCountedTracedAndSounded)
{
    TestHost host;
    Platform sys(host);
    TraceCapture trace(sys);
    Tone(sys, 2000, 1);
    Tone(sys, 2000, 2);
    EXPECT_EQ(sys.tones, 2);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"Tone 2000 1", "Tone 2000 2"}));
    EXPECT_EQ(host.tones, (std::vector<std::pair<int, int>>{{2000, 1}, {2000, 2}}));
}

// A host that blocks between polls wakes at the time the program waits for: a pause names
// its end before its first read; WakeAfter rounds up to the next millisecond and past it,
// so that a wait for "later than" the time is over when the host wakes.
TEST(WakeAfter, TellsTheHostWhenTheWaitEnds)
{
    struct Case {
        double seconds;
        std::int64_t wakeMs;  // after the clock at 1000 ms
    };
    const Case cases[] = {
        {2.0, 3001}, {0.0004, 1002}, {0.0, 1001}, {-5.0, 1001},
        {std::numeric_limits<double>::quiet_NaN(), 1001},
        {std::numeric_limits<double>::infinity(), 1000 + 1000000000000 + 1},  // capped far away
    };
    for (const Case& c : cases) {
        TestHost host;
        Platform sys(host);
        host.clockMs = 1000;
        WakeAfter(sys, c.seconds);
        EXPECT_EQ(host.wakeAtMs, c.wakeMs) << c.seconds;
        EXPECT_EQ(host.polls[static_cast<int>(InputRead::Timer)], 0) << "no input read";
    }
    TestHost host;
    Platform sys(host);
    host.clockMs = 1000;
    host.input.keys = {"x"};  // ends the pause at its first read
    Pause(sys, 4);
    EXPECT_EQ(host.wakeAtMs, 5000);
}
