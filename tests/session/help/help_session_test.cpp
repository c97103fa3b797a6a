// The help screen on F1 over whatever runs, the reference it shows beside the command table,
// and the beep of an unknown code.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "frame/commands.h"
#include "frame/help.h"
#include "support/session.h"

namespace {

Framebuffer ScreenFile(const Session& s, const std::string& name)
{
    Framebuffer screen;
    std::string error;
    EXPECT_TRUE(ReadPng(s.Path(name), screen, error)) << name << ": " << error;
    return screen;
}

int Differences(const Framebuffer& a, const Framebuffer& b)
{
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        differ += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return differ;
}

// Where a run stands when F1 comes: the script up to the key, and what finishes it after.
struct Moment {
    const char* name;
    const char* before;
    const char* after;
};

const Moment Moments[] = {
    {"at the command line", "", "click left 100 100\nclick left 200 150\nclick middle\n"},
    {"in the middle of a chain", "click left 100 100\nclick left 200 150\nmove 260 90\n",
     "click left 260 90\nclick middle\n"},
    {"with the side menu shown, mid-chain", "type MF\nclick left 100 100\nmove 300 200\n",
     "click left 300 200\nclick middle\n"},
    {"in a rectangle between its corners", "type RE\nclick left 100 100\nmove 220 180\n", "click left 220 180\n"},
    {"halfway through a code and a typed point", "type R\n", "type E\nclick left 50 60\ntype 30,20\nkey enter\n"},
};

}  // namespace

// F1 shows the reference over the whole screen and puts the screen back pixel for pixel; the
// command or chain under it goes on and ends as if F1 had not been pressed.
TEST(HelpSession, F1LeavesTheScreenAndTheRunAsTheyWere)
{
    for (const Moment& m : Moments) {
        const std::string before = std::string(m.before) + "screenshot before.png\nkey f1\nscreenshot page1.png\n"
                                   "key space\nscreenshot page2.png\nkey esc\nscreenshot after.png\n";
        Session s = RunSession(before + m.after);
        Session plain = RunSession(std::string(m.before) + m.after);
        ASSERT_EQ(s.status, 0) << m.name << ": " << s.failure;
        const Framebuffer shown = ScreenFile(s, "before.png");
        EXPECT_EQ(Differences(shown, ScreenFile(s, "after.png")), 0) << m.name;
        EXPECT_GT(Differences(shown, ScreenFile(s, "page1.png")), 10000) << m.name << ": the help covers the screen";
        EXPECT_GT(Differences(ScreenFile(s, "page1.png"), ScreenFile(s, "page2.png")), 1000) << m.name;
        EXPECT_EQ(Differences(s.Screen(), plain.Screen()), 0) << m.name << ": the run ends the same";
        EXPECT_EQ(s.dump, plain.dump) << m.name;
    }
}

TEST(HelpSession, EveryPageTurnAndWayOut)
{
    struct Case {
        const char* name;
        const char* keys;   // after F1
        bool helpShown;     // at the end
    };
    const Case cases[] = {
        {"Esc", "key esc\n", false},
        {"another key", "type x\n", false},
        {"a button press", "click left 300 300\n", false},
        {"Space past the last page", "key space\nkey space\nkey space\nkey space\n", false},
        {"Space, then Up back to the first page", "key space\nkey up\n", true},
        {"Down", "key down\n", true},
    };
    for (const Case& c : cases) {
        Session s = RunSession(std::string("screenshot before.png\nkey f1\n") + c.keys);
        ASSERT_EQ(s.status, 0) << c.name << ": " << s.failure;
        EXPECT_EQ(Differences(ScreenFile(s, "before.png"), s.Screen()) > 0, c.helpShown) << c.name;
        EXPECT_EQ(s.dump["line_count"], 0) << c.name << ": the press that leaves draws nothing";
        EXPECT_EQ(s.dump["click_count"], 0) << c.name;
    }
}

// --help-commands prints HelpReference; every code of the command table is on a line of it,
// at the start after two blanks, and no code is there that the table lacks.
TEST(HelpReference, ListsEveryCodeOfTheTable)
{
    const std::vector<std::string> lines = HelpReference();
    std::set<std::string> listed;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80U) << line;
        if (line.size() >= 4 && line.compare(0, 2, "  ") == 0 && line[2] != ' ' &&
            (line.size() == 4 || line[4] == ' ')) {
            listed.insert(line.substr(2, 2));
        }
    }
    std::set<std::string> table;
    for (const CommandRow& row : CommandTable()) {
        table.insert(row.code);
        EXPECT_TRUE(listed.count(row.code)) << row.code << " is missing from the reference";
    }
    for (const std::string& code : listed) {
        if (code.find_first_of("0123456789,-") == std::string::npos && code != "F1") {
            EXPECT_TRUE(table.count(code) || FindRow(code) != nullptr) << code << " is no code of the table";
        }
    }
}

TEST(DispatchSession, AnUnknownCodeBeepsAndChangesNothingElse)
{
    struct Case {
        const char* name;
        const char* script;
        bool beeps;
    };
    const Case cases[] = {
        {"a code outside the table", "type QQ\n", true},
        {"two digits' worth of letters", "type ZZ\n", true},
        {"a code whose row cannot run now", "type ER\n", false},
        {"a known code", "type RD\n", false},
    };
    const std::string lines = "click left 100 100\nclick left 200 150\nclick middle\n";
    for (const Case& c : cases) {
        Session s = RunSession(c.script);
        EXPECT_EQ(s.Traced("Tone 2000 1"), c.beeps) << c.name;
    }
    // The code stays the last one typed, as a code outside the table always did; the beep is
    // all that is new.
    Session typed = RunSession(lines + "type QQ\n");
    Session plain = RunSession(lines);
    EXPECT_EQ(typed.dump["tones"], 1);
    for (const char* field : {"tones", "command_code", "last_command", "prompt_text"}) {
        typed.dump.erase(field);
        plain.dump.erase(field);
    }
    EXPECT_EQ(typed.dump, plain.dump);
    int differ = 0;
    for (std::size_t i = 0; i < typed.Screen().pixels.size(); ++i) {
        differ += typed.Screen().pixels[i] != plain.Screen().pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
}
