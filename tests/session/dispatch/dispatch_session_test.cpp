// Whole sessions at the command line: typed codes, Esc, Space, typed points and QU.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

// One line drawn by hand from (100, 100) to (200, 150); the chain is ended.
const std::string OneLine = "click left 100 100\nclick left 200 150\nclick middle\n";

std::string Question(const std::string& text, int colour)
{
    return "DrawText \"" + text + "\" 10 418 0 " + std::to_string(colour);
}

}  // namespace

TEST(DispatchSession, TypedCodesAreUpperCasedAndRun)
{
    Session s = RunSession(OneLine + "key z\nkey a\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["last_command"], "ZA");
    EXPECT_EQ(s.dump["command_code"], "ZA");
    EXPECT_EQ(s.dump["prompt_text"], "Enter Command ZA-Zoom All");
    EXPECT_TRUE(s.Traced("DrawText \"Enter Command ZA-Zoom All\" 10 410 0 14"));
    EXPECT_NE(s.dump["view"]["scale"], 1) << "the zoom fitted the line";
}

TEST(DispatchSession, CodesAccumulateAndEscCancels)
{
    struct Case {
        const char* script;
        const char* code;
        const char* last;
    };
    const Case cases[] = {
        {"key Z\n", "Z", ""},
        {"key Z\nkey esc\n", "", ""},
        {"key Z\nkey A\nkey X\n", "X", "ZA"},
        {"key space\n", "", ""},
        {"key Q\nkey Q\n", "QQ", "QQ"},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["command_code"], c.code) << c.script;
        EXPECT_EQ(s.dump["last_command"], c.last) << c.script;
    }
}

TEST(DispatchSession, SpaceRepeatsTheLastCommand)
{
    Session s = RunSession(OneLine + "key Z\nkey A\nkey space\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["last_command"], "ZA");
    EXPECT_TRUE(s.Traced("DrawText \"Enter Command  -Zoom All\" 10 410 0 14")) << "ZA ran again";
}

TEST(DispatchSession, SpaceBeforeAnyCommandRunsNothing)
{
    Session s = RunSession(OneLine + "key space\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["last_command"], "");
    EXPECT_EQ(s.dump["view"]["scale"], 1);
    EXPECT_EQ(s.dump["line_count"], 1);
}

TEST(DispatchSession, ADigitAtThePromptOpensPointEntry)
{
    Session s = RunSession("key 5\nkey backspace\nkey backspace\nkey enter\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_TRUE(s.Traced(Question("x,y 5", 14)));
    EXPECT_TRUE(s.Traced(Question("x,y ", 14))) << "the first Backspace takes the 5";
    EXPECT_TRUE(s.Traced(Question("x,y", 14))) << "Backspace on an empty answer shortens the question";
    EXPECT_EQ(s.dump["command_code"], "");
}

TEST(DispatchSession, TypedPointsEndTheSegmentOfAChain)
{
    struct Case {
        const char* name;
        const char* keys;
        float x2, y2;
    };
    const Case cases[] = {
        {"3 right and 4 up", "type 3,4\nkey enter\n", 103, 96},
        {"feet and inches", "type -1'6,0\nkey enter\n", 82, 100},
        {"right arrow", "key right\ntype 5\nkey enter\n", 105, 100},
        {"up arrow", "key up\ntype 5\nkey enter\n", 100, 95},
        {"left arrow", "key left\ntype 5\nkey enter\n", 95, 100},
        {"down arrow", "key down\ntype 5\nkey enter\n", 100, 105},
    };
    for (const Case& c : cases) {
        Session s = RunSession(std::string("click left 100 100\n") + c.keys + "click middle\n");
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["line_count"], 1) << c.name;
        const auto& line = s.dump["lines"][0];
        // Lines are stored with X1 <= X2.
        const float xa = line[0], ya = line[1], xb = line[2], yb = line[3];
        const bool startFirst = xa == 100 && ya == 100;
        EXPECT_FLOAT_EQ(startFirst ? xb : xa, c.x2) << c.name;
        EXPECT_FLOAT_EQ(startFirst ? yb : ya, c.y2) << c.name;
        EXPECT_TRUE(startFirst || (xb == 100 && yb == 100)) << c.name;
    }
}

TEST(DispatchSession, QuitAnsweredNoThenContinueKeepsTheDrawing)
{
    Session s = RunSession(OneLine + "type QU\nkey n\nkey c\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(s.dump["video_mode"], 18);
    EXPECT_EQ(s.dump["command_code"], "QU");
    EXPECT_TRUE(s.Traced(Question("QUIT!!  Save drawing first?", 0)));
    EXPECT_TRUE(s.Traced(Question("(Q)uit or (C)ontinue", 0)));
}

TEST(DispatchSession, QuitEndsTheRunInTextMode)
{
    // Input that follows the quit is never read.
    Session s = RunSession(OneLine + "type QU\nkey n\nkey q\nclick left 300 300\nclick left 310 300\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["video_mode"], 3);
    EXPECT_EQ(s.dump["line_count"], 1);
}

TEST(DispatchSession, QuitAnsweredYesSavesTheDrawingFirst)
{
    Session s = RunSession(OneLine + "type QU\nkey y\ntype HOUSE\nkey enter\nkey q\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["video_mode"], 3);
    bool saved = false;
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.path)) {
        saved = saved || entry.path().filename().string() == "HOUSE.DWG";
    }
    EXPECT_TRUE(saved);
}
