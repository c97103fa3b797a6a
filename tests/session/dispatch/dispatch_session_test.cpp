// Whole sessions at the command line: typed codes, Esc, Space, typed points and QU.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

// One line drawn by hand from (100, 100) to (200, 150); the chain is ended.
const std::string OneLine = "click left 100 100\nclick left 200 150\nclick middle\n";

// Builds the exact trace line of a text in the question row. Colour 14 is the question as shown;
// colour 0 on background 0 is the same text being erased.
std::string Question(const std::string& text, int colour)
{
    return "DrawText \"" + text + "\" 10 418 0 " + std::to_string(colour);
}

// Pixels of the rectangle that differ between two screens.
int Differences(const Session& a, const Session& b, int x1, int y1, int x2, int y2)
{
    // Both corners belong to the rectangle, so equal corners compare a single pixel.
    int differ = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            differ += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        }
    }
    return differ;
}

// The box is taken without its frame, columns 1 to 279 and rows 401 to 478.
int PromptBoxDifferences(const Session& a, const Session& b)
{
    return Differences(a, b, 1, 401, 279, 478);
}

}  // namespace

TEST(DispatchSession, EscEndsAChainWithoutAStrayBand)
{
    struct Case {
        const char* name;
        const char* script;
        int lineLit;  // lit pixels of the stored line (100, 100)-(200, 150), 0 when none
    };
    // The stored line runs 100 across and 50 down, so it lights one pixel in each column from 100
    // to 200: 101. Fewer would mean that removing the band damaged the line beneath it.
    const Case cases[] = {
        {"Esc at once after the first click", "click left 100 100\nkey esc\n", 0},
        {"Esc while the band follows the pointer", "click left 100 100\nmove 200 150\nkey esc\n", 0},
        {"Esc at once after a segment", "click left 100 100\nclick left 200 150\nkey esc\n", 101},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["click_count"], 0) << c.name;
        // Bands are drawn in colour 7 and stored lines in 15, which lets the two counts tell a
        // leftover band from the line.
        EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << c.name << ": no band is left";
        EXPECT_EQ(s.CountPixels(15, 1, 15, 638, 399), c.lineLit) << c.name << ": the stored line is whole";
    }
}

TEST(DispatchSession, ThePromptLineReadsAsTheCodeStands)
{
    struct Case {
        const char* name;
        const char* script;
        const char* sameAs;  // a script that leaves the same prompt box
    };
    // Each script is compared with a simpler one that must leave the same prompt box. In the
    // first, the arrow opens an entry and drops the Z, so the A typed later stands alone. In the
    // third, Space starts QU again and leaves its question standing.
    const Case cases[] = {
        {"an arrow key takes the typed letter off the line", "key Z\nkey right\ntype 5\nkey enter\nkey A\n",
         "key A\n"},
        {"an extended key other than an arrow leaves the code", "key Z\nkey del\n", "key Z\n"},
        {"Space shows the code it repeats", "type QU\nkey n\nkey c\nkey space\n", "type QU\n"},
        {"Backspace takes the typed letter off the line", "key Z\nkey backspace\nkey Q\n", "key Q\n"},
        {"Enter at the command line shows nothing", "key enter\n", ""},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script);
        Session expected = RunSession(c.sameAs);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(PromptBoxDifferences(s, expected), 0) << c.name;
    }
}

TEST(DispatchSession, ALongCommandNameStaysInsideThePromptBox)
{
    // A run without input is the reference: after Esc both the prompt box and the area to its
    // right must look as if the command had never been typed.
    const Session untouched = RunSession("");
    for (const char* code : {"SI", "S+"}) {
        Session s = RunSession(std::string("type ") + code + "\nkey esc\n");
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(Differences(s, untouched, 280, 400, 639, 479), 0) << code << ": the status box is as it was";
        EXPECT_EQ(PromptBoxDifferences(s, untouched), 0) << code;
    }
}

TEST(DispatchSession, TypedCodesAreUpperCasedAndRun)
{
    // The codes are typed in lower case and come out as ZA in the dump and on the command line.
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
    // The second letter completes a code and makes it the last command, so a third letter starts a
    // new one: Z, A, X leaves X. Enter keeps a half-typed code, Z then A giving ZA, while
    // Backspace and Esc drop it. Space does nothing until there is a last command.
    const Case cases[] = {
        {"key Z\n", "Z", ""},
        {"key Z\nkey esc\n", "", ""},
        {"key Z\nkey A\nkey X\n", "X", "ZA"},
        {"key space\n", "", ""},
        {"key Q\nkey Q\n", "QQ", "QQ"},
        {"key enter\nkey tab\n", "", ""},
        {"key Z\nkey enter\nkey A\n", "ZA", "ZA"},
        {"key Z\nkey backspace\nkey Q\n", "Q", ""},
        {"key backspace\n", "", ""},
        {"type ZA\nkey del\nkey space\n", "ZA", "ZA"},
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
    // One of the two lines comes from typing ZA, the other from Space.
    EXPECT_EQ(s.TraceWith("DrawText \"Enter Command ZA-Zoom All\" 10 410 0 14").size(), 2u)
        << "ZA ran again, its code on the command line";
}

TEST(DispatchSession, SpaceBeforeAnyCommandRunsNothing)
{
    // The line gives a zoom something to fit, so a scale still at 1 shows that no zoom ran.
    Session s = RunSession(OneLine + "key space\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["last_command"], "");
    EXPECT_EQ(s.dump["view"]["scale"], 1);
    EXPECT_EQ(s.dump["line_count"], 1);
}

TEST(DispatchSession, ADigitAtThePromptOpensPointEntry)
{
    // The 5 opens the entry and is its first character. The first Backspace removes it, the second
    // works on an empty answer, and Enter then closes the entry without leaving a code.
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
    // Typed y counts upwards while the screen's y grows downwards, so 3,4 from (100, 100) ends at
    // (103, 96). In -1'6 the unit is the inch: 18 to the left gives 82. An arrow supplies the
    // direction and the number the distance.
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
        // The stored order can put the chain's start second: with the left arrow the record is
        // (95, 100)-(100, 100). The test finds which end is the start and checks the other, and
        // the last check makes sure that one end really is (100, 100).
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
    // Mode 18 is the 640 by 480 graphics screen, so the program is still drawing. After a real
    // quit it is 3, the text mode.
    EXPECT_EQ(s.dump["video_mode"], 18);
    EXPECT_EQ(s.dump["command_code"], "QU");
    // Colour 0 shows that both questions were erased once answered.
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
    // The answer y leads to a file name, and after the saving the program still asks whether to
    // quit, which the final q answers.
    Session s = RunSession(OneLine + "type QU\nkey y\ntype HOUSE\nkey enter\nkey q\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["video_mode"], 3);
    bool saved = false;
    // The directory is listed so that the name is compared letter by letter. Asking whether the
    // file exists would also accept another spelling on a file system that ignores case.
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.path)) {
        saved = saved || entry.path().filename().string() == "HOUSE.DWG";
    }
    EXPECT_TRUE(saved);
}
