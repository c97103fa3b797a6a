// The general point dialogue: every way a point is given, and Esc.
#include <gtest/gtest.h>

#include "frame/locate_point.h"
#include "unit/snap/snap_fixture.h"

// Each row plays a script of pointer and keyboard events into the dialogue. A typed 3,4 from the
// segment start (50, 60) gives (53, 56), since typed y goes up and screen y down. A pending
// snapped point wins over the click: the pointer at (10, 20) is ignored.
TEST(LocatePoint, EachWayOfGivingAPoint)
{
    struct Case {
        const char* name;
        const char* script;
        bool pending;           // a snap left (123.5, 77.25) pending before the dialogue
        std::optional<Point> point;
    };
    // A line from (300, 100) to (400, 100); the chain's segment starts at (50, 60).
    const Case cases[] = {
        {"a left click takes the pointer", "click left 210 150\n", false, Point{210, 150}},
        {"so does a middle click", "click middle 20 30\n", false, Point{20, 30}},
        {"a click takes a pending snapped point", "click left 10 20\n", true, Point{123.5f, 77.25f}},
        {"the right button takes the nearest endpoint", "click right 390 110\n", false, Point{400, 100}},
        {"a typed point is relative to the segment start", "type 3,4\nkey enter\n", false, Point{53, 56}},
        {"Esc gives no point", "key esc\n", false, std::nullopt},
        {"Esc in the typed input gives no point", "type 3\nkey esc\n", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SnapRun run(c.script);
        Program& p = run.p;
        // This single line gives the right button its endpoints: from (390, 110), the end at (400,
        // 100) is much nearer than the one at (300, 100).
        run.PutLine(300, 100, 400, 100);
        p.loop.SegmentX[1] = 50;
        p.loop.SegmentY[1] = 60;
        if (c.pending) {
            p.loop.PendingX = 123.5f;
            p.loop.PendingY = 77.25f;
        }
        const std::optional<ScreenPoint> got = LocatePoint(p, "Locate point");
        // Stopping here on a mismatch means that c.point holds a value whenever the block below
        // reads it.
        ASSERT_EQ(got.has_value(), c.point.has_value()) << c.name;
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.point->x) << c.name;
            EXPECT_FLOAT_EQ(got->y, c.point->y) << c.name;
            // A pending point left in place would be taken again by the next click, in whatever
            // dialogue came after.
            EXPECT_EQ(p.loop.PendingX, 0) << c.name << ": the pending point is used up";
            EXPECT_FALSE(p.loop.SnapActive) << c.name;
            EXPECT_EQ(p.loop.Buttons, 0) << c.name << ": the dialogue returns with the buttons up";
        }
    }
}

// The 7 that opens the entry already stands behind the prompt, and both are drawn as one string.
TEST(LocatePoint, TheQuestionOfATypedPointStartsWithThePrompt)
{
    SnapRun run("type 7\nkey enter\n");
    ASSERT_TRUE(LocatePoint(run.p, "Locate center"));
    EXPECT_TRUE(run.Traced("DrawText \"Locate center 7\" 10 418 0 14"));
}

// The follower reads the position from the loop state. It may be called more often than the
// pointer moves, so the test looks for each position and not for an exact sequence; the place of
// the final click must be among them.
TEST(LocatePoint, TheFollowerSeesEveryPointerRead)
{
    SnapRun run("move 100 100\nmove 120 130\nclick left 140 150\n");
    std::vector<std::pair<int, int>> seen;
    const auto follow = [&seen](Program& p) { seen.emplace_back(p.loop.PointerX, p.loop.PointerY); };
    ASSERT_TRUE(LocatePoint(run.p, "Locate point", follow));
    for (std::pair<int, int> at : {std::pair{100, 100}, std::pair{120, 130}, std::pair{140, 150}}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), at), seen.end()) << at.first << "," << at.second;
    }
}

TEST(LocatePoint, AltShowsTheCrosshairWhileHeld)
{
    // Alt is held through a wait so that the dialogue has time to read it, and is let go before
    // the click ends the dialogue.
    SnapRun run("move 200 100\nhold alt\nwait 10\nfree alt\nclick left 200 100\n");
    ASSERT_TRUE(LocatePoint(run.p, "Locate point"));
    EXPECT_FALSE(run.TraceWith("DrawLine 0 100 ").empty()) << "the crosshair's horizontal line";
}

// In the MovesPointer row the typed points add up: 3,4 from (50, 60) gives (53, 56), and 1,0 from
// there gives (54, 56). Measured from the segment start again, the second would have given (51,
// 60). The click then names no position and takes the pointer where it was left.
TEST(LocateAnswer, WhatATypedKeyGivesByTheKeysMode)
{
    struct Case {
        const char* name;
        TypedKey typed;
        const char* script;
        Located outcome;
        Point at;
        const char* text;
    };
    // The chain's segment starts at (50, 60); the pointer rests at (210, 150) first.
    const Case cases[] = {
        {"a value ends the wait with the pointer", TypedKey::Value, "move 210 150\ntype 12.5\nkey enter\n", Located::Value,
         Point{210, 150}, "12.5"},
        {"a typed point only moves the pointer; the click takes it", TypedKey::MovesPointer,
         "type 3,4\nkey enter\ntype 1,0\nkey enter\nclick left\n", Located::Point, Point{54, 56}, ""},
        {"a key goes back at once", TypedKey::Returned, "move 210 150\nkey z\n", Located::Key, Point{210, 150}, "z"},
        {"a click is a click in every mode", TypedKey::Value, "click left 30 40\n", Located::Point, Point{30, 40}, ""},
        {"Esc in a value", TypedKey::Value, "type 4\nkey esc\n", Located::Cancelled, Point{0, 0}, ""},
    };
    for (const Case& c : cases) {
        SnapRun run(c.script);
        Program& p = run.p;
        p.loop.SegmentX[1] = 50;
        p.loop.SegmentY[1] = 60;
        const LocatedAnswer got = LocateAnswer(p, "Enter radius", c.typed);
        ASSERT_EQ(got.outcome, c.outcome) << c.name;
        // A cancelled answer has no position to rely on, so its point is not compared; its text
        // must still be empty, even after a 4 was typed.
        if (got.outcome != Located::Cancelled) {
            EXPECT_FLOAT_EQ(got.at.x, c.at.x) << c.name;
            EXPECT_FLOAT_EQ(got.at.y, c.at.y) << c.name;
        }
        EXPECT_EQ(got.text, c.text) << c.name;
    }
}
