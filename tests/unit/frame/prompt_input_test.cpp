// The prompt line's input: editing, Esc, value entry and point entry.
#include <gtest/gtest.h>

#include "frame/frame.h"
#include "key_host.h"
#include "platform/keyboard.h"

namespace {

// Sets up an answer for value entry with the question and the first key given. A firstKey passed
// here has to stand at the end of the question already, as in "Size 7" with "7". Tests that build
// a PromptAnswer without setting kind get point entry instead.
PromptAnswer ValueQuestion(const char* question, const char* firstKey = "")
{
    PromptAnswer answer;
    answer.question = question;
    answer.firstKey = firstKey;
    answer.kind = AnswerKind::Value;
    return answer;
}

}  // namespace

// The typed text and the shown question shrink together while typed text is left; after that
// Backspace eats into the question alone. With "7" and "Size 7", the first Backspace leaves "" and
// "Size ", the second takes the blank and leaves "Size".
TEST(PromptInput, EditsTheAnswer)
{
    struct Case {
        const char* name;
        const char* firstKey;
        std::initializer_list<std::string> keys;
        const char* typed;
        const char* shown;  // the question with what was typed
    };
    const Case cases[] = {
        {"Enter at once returns the first key", "7", {Enter}, "7", "Size 7"},
        {"keys are appended", "", {"1", "2", Enter}, "12", "Size 12"},
        {"backspace drops the last character", "", {"1", "2", Backspace, "3", Enter}, "13", "Size 13"},
        {"backspace on an empty answer shortens the question", "", {Backspace, Enter}, "", "Size"},
        {"backspace past the first key", "7", {Backspace, Backspace, Enter}, "", "Size"},
    };
    for (const Case& c : cases) {
        KeyRun run;
        run.Keys(c.keys);
        // The question must show the first key already, or the first Backspace would take the
        // blank in place of the key.
        PromptAnswer answer = ValueQuestion(c.firstKey[0] ? "Size 7" : "Size ", c.firstKey);
        PromptInput(run.p, answer);
        EXPECT_EQ(answer.typed, c.typed) << c.name;
        EXPECT_EQ(answer.question, c.shown) << c.name;
        EXPECT_FALSE(answer.cancelled) << c.name;
        EXPECT_EQ(run.p.loop.Buttons, 0) << c.name << ": a value entry is no click";
        // An empty queue shows that the input read up to Enter and left no key for a later reader.
        EXPECT_TRUE(run.host.keys.empty()) << c.name;
    }
}

// The command code, the snap flag and keepPointer are set beforehand, since a cleared field proves
// nothing if it was empty from the start. The kind changes too, from Value back to Point.
TEST(PromptInput, EscCancelsAndClearsWhatTheAnswerWasFor)
{
    KeyRun run;
    Program& p = run.p;
    p.prompt.CommandCode = "TZ";
    p.loop.SnapActive = true;
    // The "9" after Esc must stay in the queue; reading it would mean that the input went on after
    // the cancel.
    run.Keys({"4", Esc, "9"});
    PromptAnswer answer = ValueQuestion("Size ");
    answer.keepPointer = true;
    PromptInput(p, answer);
    EXPECT_TRUE(answer.cancelled);
    EXPECT_EQ(answer.typed, "");
    EXPECT_EQ(answer.kind, AnswerKind::Point);
    EXPECT_FALSE(answer.keepPointer);
    EXPECT_EQ(p.prompt.CommandCode, "");
    EXPECT_FALSE(p.loop.SnapActive);
    EXPECT_EQ(p.loop.Buttons, 0);
    EXPECT_EQ(run.host.keys.size(), 1u) << "Esc ends the input at once";
}

// Offsets are in drawing units and are scaled before they are added to the segment's start. With
// scale 2, "3,4" gives x 100.25 + 3 x 2 = 106.25 and y 200 - 4 x 2 = 192. The pointer takes whole
// pixels, so its x is 106.
TEST(PromptInput, PointEntryEndsTheSegmentLikeALeftClick)
{
    KeyRun run;
    Program& p = run.p;
    p.view.ViewScale = 2;
    p.loop.SegmentX[1] = 100.25f;
    p.loop.SegmentY[1] = 200;
    run.Keys({",", "4", Enter});
    PromptAnswer answer;
    answer.firstKey = "3";
    answer.question = "x,y 3";
    PromptInput(p, answer);
    EXPECT_FLOAT_EQ(answer.dx, 3);
    EXPECT_FLOAT_EQ(answer.dy, 4);
    EXPECT_FLOAT_EQ(p.loop.SegmentX[2], 106.25f);
    EXPECT_FLOAT_EQ(p.loop.SegmentY[2], 192) << "y counts upwards";
    EXPECT_EQ(p.loop.PointerX, 106);
    EXPECT_EQ(p.loop.PointerY, 192);
    EXPECT_EQ(p.sys.pointer.x, 106);
    EXPECT_EQ(p.sys.pointer.y, 192);
    EXPECT_TRUE(p.loop.SnapActive);
    EXPECT_EQ(p.loop.Buttons, 1);
}

// The loop's own pointer still moves to x 8 and the click is still reported; just the platform's
// pointer keeps its place at 50, 60.
TEST(PromptInput, KeepPointerLeavesTheMousePointerWhereItIs)
{
    KeyRun run;
    Program& p = run.p;
    p.sys.pointer.x = 50;
    p.sys.pointer.y = 60;
    run.Keys({Enter});
    PromptAnswer answer;
    answer.firstKey = "8";
    answer.question = "x,y 8";
    answer.keepPointer = true;
    PromptInput(p, answer);
    EXPECT_EQ(p.loop.PointerX, 8);
    EXPECT_EQ(p.sys.pointer.x, 50);
    EXPECT_EQ(p.sys.pointer.y, 60);
    EXPECT_EQ(p.loop.Buttons, 1);
}

// A positive number follows the arrow, so "5" after Left gives dx -5 and after Down dy -5, with
// the other offset 0.
TEST(PromptInput, ArrowKeysMoveAlongTheirDirection)
{
    struct Case {
        int scan;
        Arrow arrow;
        const char* question;
        std::initializer_list<std::string> keys;
        const char* shown;
        float dx, dy;
    };
    const Case cases[] = {
        {ScanRight, Arrow::Right, "right ", {"5", Enter}, "right 5", 5, 0},
        {ScanLeft, Arrow::Left, "left ", {"5", Enter}, "left 5", -5, 0},
        {ScanUp, Arrow::Up, "up ", {"5", Enter}, "up 5", 0, 5},
        {ScanDown, Arrow::Down, "down ", {"5", Enter}, "down 5", 0, -5},
        // the arrow's own key is no typed character: Backspace cannot take it
        {ScanRight, Arrow::Right, "right ", {Backspace, "5", Enter}, "right5", 5, 0},
        {ScanUp, Arrow::Up, "up ", {"7", Backspace, Backspace, Backspace, "5", Enter}, "u5", 0, 5},
    };
    for (const Case& c : cases) {
        KeyRun run;
        run.Keys(c.keys);
        PromptAnswer answer;
        // The arrow key counts as the first key but is not visible in the question, unlike a typed
        // digit.
        answer.firstKey = Extended(c.scan);
        answer.question = c.question;
        answer.arrow = c.arrow;
        PromptInput(run.p, answer);
        EXPECT_EQ(answer.question, c.shown);
        // Three Backspaces after "up 7" take the 7, the blank and the "p", leaving "u" before the
        // 5 comes. The typed text nevertheless still begins with the arrow's key.
        EXPECT_EQ(answer.typed, Extended(c.scan) + "5") << c.question;
        EXPECT_FLOAT_EQ(answer.dx, c.dx) << c.question;
        EXPECT_FLOAT_EQ(answer.dy, c.dy) << c.question;
        EXPECT_EQ(run.p.loop.Buttons, 1) << c.question;
    }
}

// The keys make "2'6,4": 2 x 12 + 6 = 30 for dx, and the part after the comma is dropped, so dy
// stays 0.
TEST(PromptInput, ALengthAnswerIsTheXPartOfAPointWithoutAClick)
{
    KeyRun run;
    Program& p = run.p;
    run.Keys({"'", "6", ",", "4", Enter});
    PromptAnswer answer;
    answer.kind = AnswerKind::Length;
    answer.firstKey = "2";
    answer.question = "Input actual distance 2";
    PromptInput(p, answer);
    EXPECT_FLOAT_EQ(answer.dx, 30);
    EXPECT_FLOAT_EQ(answer.dy, 0);
    EXPECT_EQ(p.loop.Buttons, 0);
    EXPECT_FALSE(p.loop.SnapActive);
}
