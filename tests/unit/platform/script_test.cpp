// The input script: its events, its errors, and the delivery of events to the program's reads.
#include <gtest/gtest.h>

#include "frame/prompt_line.h"
#include "platform/clock.h"
#include "platform/host_script.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "program.h"

namespace {

// One event as compact text: "move 10 20", "press 1", "key \0H" as "key 0:72".
std::string Describe(const ScriptEvent& e)
{
    using Kind = ScriptEvent::Kind;
    switch (e.kind) {
    case Kind::Move:
        return "move " + std::to_string(e.x) + " " + std::to_string(e.y);
    case Kind::Press:
        return "press " + std::to_string(e.button);
    case Kind::Release:
        return "release " + std::to_string(e.button);
    case Kind::Key:
        if (e.key.size() == 2 && e.key[0] == '\0') {
            // The cast to unsigned char keeps codes above 127 positive: F11 is 133, which a signed
            // char would print as -123.
            return "key 0:" + std::to_string(static_cast<int>(static_cast<unsigned char>(e.key[1])));
        }
        return "key " + std::to_string(static_cast<unsigned char>(e.key[0]));
    case Kind::Hold:
        return e.alt ? "hold alt" : "hold ctrl";
    case Kind::Free:
        return e.alt ? "free alt" : "free ctrl";
    case Kind::Wait:
        return "wait " + std::to_string(e.ms);
    case Kind::Clock:
        // The same field holds a length for a wait but a point in time for a clock event, in
        // milliseconds since 1970.
        return "clock " + std::to_string(e.ms);
    case Kind::Screenshot:
        return "screenshot " + e.path;
    case Kind::Dump:
        return "dump " + e.path;
    }
    // Reached only by a kind that has no case above.
    return "?";
}

// The separator goes before every event but the first, so an empty list gives an empty text.
std::string DescribeAll(const std::vector<ScriptEvent>& events)
{
    std::string out;
    for (const ScriptEvent& e : events) {
        out += (out.empty() ? "" : " | ") + Describe(e);
    }
    return out;
}

} // namespace

TEST(ScriptParser, ReadsEveryEvent)
{
    struct Case {
        const char* script;
        const char* events;
    };
    // A click becomes separate events, with the move first if a position is given, and buttons are
    // the bits 1, 2 and 4. After "key" and "type" one space separates the argument and further
    // spaces count as keys. A wait is rounded to whole milliseconds: 1.0005 s is 1000.5 ms and
    // becomes 1001. A relative path is joined to the base directory, an absolute one is kept.
    const Case cases[] = {
        {"move 10 20", "move 10 20"},
        {"move -5 700", "move -5 700"},
        {"press left\nrelease right\npress middle", "press 1 | release 2 | press 4"},
        {"click left", "press 1 | release 1"},
        {"click right 100 50", "move 100 50 | press 2 | release 2"},
        {"key a\nkey Z\nkey 7\nkey #", "key 97 | key 90 | key 55 | key 35"},
        {"key esc\nkey enter\nkey backspace\nkey tab\nkey space", "key 27 | key 13 | key 8 | key 9 | key 32"},
        {"key del\nkey up\nkey down\nkey left\nkey right", "key 0:83 | key 0:72 | key 0:80 | key 0:75 | key 0:77"},
        {"key f1\nkey F10\nkey f11\nkey f12", "key 0:59 | key 0:68 | key 0:133 | key 0:134"},
        {"key ESC", "key 27"},
        {"key  ", "key 32"},
        {"type RE", "key 82 | key 69"},
        {"type  a b ", "key 32 | key 97 | key 32 | key 98 | key 32"},
        {"hold alt\nfree alt\nhold ctrl\nfree ctrl", "hold alt | free alt | hold ctrl | free ctrl"},
        {"wait 2\nwait 0.25\nwait .5\nwait 1.0005", "wait 2000 | wait 250 | wait 500 | wait 1001"},
        {"clock 1970-01-01 00:00:00", "clock 0"},
        {"clock 2000-02-29 23:59:59", "clock 951868799000"},
        {"screenshot /tmp/a b.png", "screenshot /tmp/a b.png"},
        {"dump out/d.json", "dump base/out/d.json"},
        {"# a comment\n\n   \n  move 1 2  \r\n#move 3 4\n", "move 1 2"},
        {"MOVE 1 2\nClick Left", "move 1 2 | press 1 | release 1"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        ASSERT_TRUE(ParseScript(c.script, "base", events, error)) << c.script << ": " << error;
        EXPECT_EQ(DescribeAll(events), c.events) << c.script;
    }
}

TEST(ScriptParser, EventsKeepTheirLineNumbers)
{
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript("# start\nclick left 1 2\n\ntype ab\n", "", events, error));
    std::vector<int> lines;
    for (const ScriptEvent& e : events) {
        lines.push_back(e.line);
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 2, 2, 4, 4}));
}

TEST(ScriptParser, NamesTheUnusableLine)
{
    struct Case {
        const char* script;
        const char* message;  // the start of the error
    };
    // Only the start of each message is fixed here, so the wording after it may change freely.
    // 1990 is no leap year, which makes its 29 February unusable.
    const Case cases[] = {
        {"fly 1 2", "line 1: unknown event \"fly\""},
        {"move 1 2\n\nmove 1", "line 3: move"},
        {"move 1 2 3", "line 1: move"},
        {"move a b", "line 1: move"},
        {"move 1.5 2", "line 1: move"},
        {"move 99999 1", "line 1: move"},
        {"press", "line 1: press"},
        {"press both", "line 1: press"},
        {"release 1", "line 1: release"},
        {"click left 10", "line 1: click"},
        {"click left x y", "line 1: click"},
        {"key", "line 1: key"},
        {"key f13", "line 1: key"},
        {"key ab", "line 1: key"},
        {"type", "line 1: type"},
        {"type caf\xc3\xa9", "line 1: type"},
        {"hold shift", "line 1: hold"},
        {"free", "line 1: free"},
        {"wait", "line 1: wait"},
        {"wait -1", "line 1: wait"},
        {"wait 1e3", "line 1: wait"},
        {"wait 1.2.3", "line 1: wait"},
        {"wait 99999999999", "line 1: wait"},
        {"clock 1990-06-15", "line 1: clock"},
        {"clock 1990-13-01 00:00:00", "line 1: clock"},
        {"clock 1990-02-29 00:00:00", "line 1: clock"},
        {"clock 1990-06-15 24:00:00", "line 1: clock"},
        {"clock 1990-6-15 10:30:00", "line 1: clock"},
        {"screenshot", "line 1: screenshot"},
        {"dump   ", "line 1: dump"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseScript(c.script, "", events, error)) << c.script;
        // With position 0, rfind tries only the start of the text, so this is a prefix test.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.script << " said: " << error;
        // One bad line discards the whole script: in "move 1 2, blank, move 1" the good first line
        // leaves no event behind.
        EXPECT_TRUE(events.empty());
    }
}

TEST(ScriptParser, AMegabyteLineIsQuotedByItsStartOnly)
{
    // The long text is once the event's name and once a key's argument, so both kinds of message
    // must shorten what they quote.
    for (const std::string& line : {std::string(1000000, 'x'), "key " + std::string(1000000, 'x')}) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseScript(line, "", events, error));
        // The opening quote stands directly before the 40 characters and the dots directly after
        // them, so a longer or shorter excerpt is not found.
        EXPECT_NE(error.find('"' + std::string(40, 'x') + "...\""), std::string::npos) << error.substr(0, 80);
        EXPECT_LT(error.size(), 200u);
    }
}

TEST(ScriptParser, LoadNamesAMissingFile)
{
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(LoadScript("/no/such/script.txt", "", events, error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos) << error;
}

namespace {

// A script host with a platform to read through, as the program has.
struct Scripted {
    explicit Scripted(const std::string& script)
        : host(Parse(script)), sys(std::make_unique<Platform>(host))
    {
    }
    // Static, because it runs while host is still being built. It uses EXPECT_TRUE since
    // ASSERT_TRUE returns without a value and cannot stand in a function that returns one.
    static std::vector<ScriptEvent> Parse(const std::string& script)
    {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_TRUE(ParseScript(script, "", events, error)) << error;
        return events;
    }
    // Makes exactly one pointer read, which may deliver the next event and moves the script clock
    // by a millisecond; the tests count on this when they count calls.
    int PointerX()
    {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(*sys, x, y, buttons);
        return x;
    }
    int Buttons()
    {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(*sys, x, y, buttons);
        return buttons;
    }
    // Reads until the run ends; how many reads were made in all.
    template <typename Read>
    long ReadsUntilEnd(Read read, long limit)
    {
        try {
            for (long i = 0; i < limit; ++i) {
                read();
            }
        } catch (const RunEnded& end) {
            status = end.status;
            // This is the host's own count, so it includes reads made before this call and the one
            // that ended the run.
            return host.reads;
        }
        // The limit was reached and the run is still going; no real count is negative, so tests
        // can tell the two apart.
        return -1;
    }

    // The host must be declared before the platform: members are built in this order and destroyed
    // in reverse, and the platform is built on the host.
    ScriptHost host;
    std::unique_ptr<Platform> sys;
    // Stays -1 until ReadsUntilEnd catches the end of the run, so it cannot be mistaken for the
    // status 0 of a normal end.
    int status = -1;
};

} // namespace

TEST(ScriptDelivery, PointerEventsWaitForAPointerRead)
{
    Scripted s("move 10 20\nmove 30 40\nkey a\n");
    EXPECT_EQ(s.PointerX(), 10);
    // Keyboard reads do not observe a move, so the next move waits for the pointer.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(InKey(*s.sys), "");
    }
    EXPECT_EQ(s.PointerX(), 30);
    EXPECT_EQ(InKey(*s.sys), "a");
}

TEST(ScriptDelivery, AClickGivesOnePressAndOneRelease)
{
    Scripted s("click left 5 6\nclick right\n");
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(s.Buttons());
    }
    // Each read takes one event: the move, left down, left up, right down, right up, and then
    // nothing is left. If two went out at one read, a press could vanish before the program saw
    // it.
    EXPECT_EQ(seen, (std::vector<int>{0, ButtonLeft, 0, ButtonRight, 0, 0}));
    EXPECT_EQ(s.sys->pointer.x, 5);
    EXPECT_EQ(s.sys->pointer.y, 6);
}

TEST(ScriptDelivery, AKeyIsObservedWhenTaken)
{
    Scripted s("key a\nkey b\n");
    EXPECT_TRUE(KeyWaiting(*s.sys));
    EXPECT_TRUE(KeyWaiting(*s.sys));
    // KeyWaiting only looks, so however often it is asked, the key stays in the queue and holds
    // back the next one.
    EXPECT_EQ(s.host.input.keys.size(), 1u);  // "b" waits until "a" is taken
    EXPECT_EQ(InKey(*s.sys), "a");
    EXPECT_EQ(InKey(*s.sys), "b");
    EXPECT_EQ(InKey(*s.sys), "");
    // The third InKey found nothing and is not counted.
    EXPECT_EQ(s.host.input.keysTaken, 2);
}

TEST(ScriptDelivery, ShiftsAndClockEventsAreObservedByAnyRead)
{
    Scripted s("hold alt\nhold ctrl\nfree alt\nwait 2\nfree ctrl\n");
    std::int64_t t0 = s.host.NowMs();
    EXPECT_TRUE(AltHeld(*s.sys));
    EXPECT_TRUE(CtrlHeld(*s.sys));   // "hold ctrl" goes out at the start of this read
    Timer(*s.sys);                   // a timer read takes "free alt"
    EXPECT_FALSE(AltHeld(*s.sys));   // this read takes the wait
    // The three shift reads cost a millisecond each and the wait adds 2000; the timer read between
    // them costs nothing.
    EXPECT_EQ(s.host.NowMs() - t0, 3 + 2000);
    EXPECT_FALSE(CtrlHeld(*s.sys));
}

// The first read delivers "a", and pointer reads never take it. After 1000 of them "b" is still
// held back; read 1001 sends it out as well, and "a" is not lost.
TEST(ScriptDelivery, TheNextEventGoesOutAfterAThousandReadsWithoutObservation)
{
    Scripted s("key a\nkey b\n");
    for (int i = 0; i < 1000; ++i) {
        s.PointerX();
    }
    EXPECT_EQ(s.host.input.keys.size(), 1u);
    s.PointerX();
    EXPECT_EQ(s.host.input.keys.size(), 2u);
    EXPECT_EQ(InKey(*s.sys), "a");
    EXPECT_EQ(InKey(*s.sys), "b");
}

TEST(ScriptClock, StartsAtTheFixedDateAndStepsOneMillisecondPerInputRead)
{
    Scripted s("");
    CivilTime start = MsToCivil(s.host.NowMs());
    EXPECT_EQ(start.year, 1990);
    EXPECT_EQ(start.month, 6);
    EXPECT_EQ(start.day, 15);
    EXPECT_EQ(start.hour, 10);
    EXPECT_EQ(start.minute, 30);
    EXPECT_EQ(start.second, 0);
    std::int64_t t0 = s.host.NowMs();
    s.PointerX();
    InKey(*s.sys);
    KeyWaiting(*s.sys);
    AltHeld(*s.sys);
    CtrlHeld(*s.sys);
    // One millisecond for each of the five calls above, whether or not it found any input.
    EXPECT_EQ(s.host.NowMs() - t0, 5);
    Timer(*s.sys);
    Now(*s.sys);
    EXPECT_EQ(s.host.NowMs() - t0, 5);  // timer reads do not move it
}

TEST(ScriptClock, WaitMovesItOnAndClockSetsIt)
{
    Scripted s("wait 2.5\nclock 2001-12-31 23:59:58\n");
    // Half past ten is 10 * 3600 + 30 * 60 = 37800 seconds after midnight, and the wait adds 2.5.
    EXPECT_FLOAT_EQ(Timer(*s.sys), 37802.5f);  // 10:30:02.5, delivered at this read
    CivilTime t = Now(*s.sys);
    EXPECT_EQ(t.year, 2001);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    EXPECT_FLOAT_EQ(Timer(*s.sys), 86398.0f);
    // The clock stands at 23:59:58, and 2000 pointer reads of one millisecond bring it to
    // midnight, where the year changes and the timer starts again from 0.
    for (int i = 0; i < 2000; ++i) {
        s.PointerX();
    }
    EXPECT_EQ(Now(*s.sys).year, 2002);
    EXPECT_NEAR(Timer(*s.sys), 0.0f, 1e-3f);
}

TEST(ScriptEnd, ThirtySimulatedSecondsWithoutInputEndTheRun)
{
    struct Case {
        const char* script;
        long reads;  // the read that ends the run
    };
    // Thirty seconds are 30000 reads at a millisecond each, and the read after them ends the run.
    // An event that is delivered puts off the start of that count: for the key it is 1000 reads
    // until it is given up, then 30000, then the last one, 31001 in all.
    const Case cases[] = {
        {"", 30001},
        {"move 1 1\n", 30002},        // observed by read 1, settled at read 2
        {"key a\n", 31001},           // never taken: given up after 1000 reads
        {"wait 100\n", 30002},        // the wait itself does not count
    };
    for (const Case& c : cases) {
        Scripted s(c.script);
        // The limit lies well above each expected count, so a run that fails to end gives -1
        // instead of looping forever.
        EXPECT_EQ(s.ReadsUntilEnd([&] { s.PointerX(); }, 100000), c.reads) << c.script;
        EXPECT_EQ(s.status, 0);
        EXPECT_THROW(s.PointerX(), RunEnded);  // and it stays ended
    }
}

// Timer reads do not move the clock, so the thirty simulated seconds would never pass. The host
// ends such a run by itself, with status 1 and a message in place of the quiet 0.
TEST(ScriptEnd, AProgramThatReadsOnlyTheTimerIsStopped)
{
    Scripted s("");
    EXPECT_GT(s.ReadsUntilEnd([&] { Timer(*s.sys); }, 2000000), 0);
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.host.failure.find("timer"), std::string::npos);
}

TEST(ScriptFiles, ScreenshotAndDumpEventsCallTheWriters)
{
    Scripted s("dump d.json\nscreenshot s.png\n");
    std::vector<std::string> written;
    // The writers are set before the first read, because that read already delivers the dump. They
    // note the path and report success, so no file is written.
    s.host.writeDump = [&](const std::string& path, std::string&) {
        written.push_back("dump " + path);
        return true;
    };
    s.host.writeScreenshot = [&](const std::string& path, std::string&) {
        written.push_back("screenshot " + path);
        return true;
    };
    s.PointerX();
    // One file event goes out per read, so the screenshot has to wait for the next one.
    EXPECT_EQ(written, (std::vector<std::string>{"dump d.json"}));
    s.PointerX();
    EXPECT_EQ(written, (std::vector<std::string>{"dump d.json", "screenshot s.png"}));
}

TEST(ScriptFiles, AFailedWriteEndsTheRunWithItsMessage)
{
    Scripted s("move 1 1\ndump d.json\n");
    s.host.writeDump = [](const std::string&, std::string& error) {
        error = "cannot write the dump d.json: disk full";
        return false;
    };
    s.PointerX();
    // The move went out at the read above and the dump goes out at the next, which ends the run;
    // the count covers both reads.
    EXPECT_EQ(s.ReadsUntilEnd([&] { s.PointerX(); }, 10), 2);
    EXPECT_EQ(s.status, 1);
    // The writer's text arrives unchanged as the reason for the failure.
    EXPECT_EQ(s.host.failure, "cannot write the dump d.json: disk full");
}
