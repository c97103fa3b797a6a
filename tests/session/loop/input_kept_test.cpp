// Input that must be neither lost nor taken twice: a press right after a click the program
// made itself, the key after the title's time ran out, the key that ends a message's wait,
// and the first row of a picker or a menu lit before the pointer is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/session.h"
#include "unit/files/drawing_bytes.h"

namespace {

// Index of the first trace line that is exactly line, or -1.
long FirstAt(const Session& s, const std::string& line)
{
    const auto found = std::find(s.trace.begin(), s.trace.end(), line);
    return found == s.trace.end() ? -1 : static_cast<long>(found - s.trace.begin());
}

}  // namespace

// After a click the program makes itself no button is down; the next press is a press of
// its own and must not be taken as the end of that click.
TEST(InputKept, APressRightAfterTheProgramsOwnClickIsNotDropped)
{
    struct Case {
        const char* name;
        const char* script;
        int lines;
    };
    const Case cases[] = {
        {"a typed point's Enter",
         "click left 100 200\n"
         "type 3,4\n"
         "key enter\n"
         "click middle\n"
         "click left 300 300\n",
         1},
        {"the right button",
         "click left 100 200\n"
         "click left 200 200\n"
         "click middle\n"
         "click left 250 250\n"
         "click right 205 205\n"
         "click middle\n"
         "click left 300 300\n",
         2},
        {"NP typed",
         "click left 100 200\n"
         "click left 200 200\n"
         "click middle\n"
         "click left 250 250\n"
         "type NP\n"
         "click left 205 205\n"
         "click middle\n"
         "click left 300 300\n",
         2},
        {"SM typed",
         "click left 100 200\n"
         "click left 200 200\n"
         "click middle\n"
         "click left 250 250\n"
         "type SM\n"
         "click left 150 202\n"
         "click middle\n"
         "click left 300 300\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s = RunSession(c.script);
        EXPECT_EQ(s.dump["line_count"], c.lines);
        EXPECT_EQ(s.p().loop.ClickCount, 1);  // the last click started a new chain
    }
}

// The title waits 5 seconds or for a key; a key that came later belongs to the program.
TEST(InputKept, TheTitleTakesOnlyTheKeyThatEndedItsWait)
{
    SessionOptions options;
    options.passTitle = false;
    const char* const question = "DrawText \"Erase drawing!! Are you sure?\" 10 418 0 14";
    Session late = RunSession("wait 6\ntype ED\n", options);
    EXPECT_TRUE(late.Traced(question));
    Session early = RunSession("key x\ntype ED\n", options);  // x ends the title, ED runs
    EXPECT_TRUE(early.Traced(question));
}

// The key that ends a message's wait is used up: Space there must not run DS again, nor
// must the letters after it become a file name.
TEST(InputKept, TheKeyThatEndsAMessageIsUsedUp)
{
    Session s = RunSession("type DS\n"
                           "type TOOLONGNAME\n"
                           "key enter\n"
                           "key space\n"
                           "type ZA\n");
    EXPECT_EQ(s.dump["last_command"], "ZA");
    EXPECT_EQ(s.TraceWith("DrawText \"Only 8 letters allowed in name\" 10 426 0 14").size(), 1u);
    EXPECT_EQ(s.TraceWith("DrawText \"File name \" 10 418").size(), 1u);  // DS asked once
}

// A picker and a pull-down menu put the pointer on their first row and light it at once,
// before the pointer is read: a move that comes meanwhile lights its own row afterwards.
TEST(InputKept, TheFirstRowIsLitBeforeThePointerIsRead)
{
    struct Case {
        const char* name;
        std::string script;
        std::string firstRowLit, movedRowLit;
    };
    const Case cases[] = {
        {"the file picker", "type DL\nmove 10 49\nkey esc\n", "DrawBox 4 15 70 24 7 -1", "DrawBox 4 45 70 54 7 -1"},
        {"the Draw menu", "move 470 14\nclick left\nmove 470 49\nkey esc\n", "DrawBox 462 15 528 24 7 -1",
         "DrawBox 462 45 528 54 7 -1"},
    };
    SessionOptions options;
    options.files["HOUSE.DWG"] = DrawingFixture("complete.dwg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s = RunSession(c.script, options);
        const long first = FirstAt(s, c.firstRowLit);
        const long moved = FirstAt(s, c.movedRowLit);
        ASSERT_GE(first, 0);
        ASSERT_GE(moved, 0);
        EXPECT_LT(first, moved);
    }
}
