// UN and UR in whole sessions: each command of a table taken back and done again exactly,
// in either memory; long runs; the messages when there is nothing to take back or redo; the
// saved state; the side menu and the control keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/keyboard.h"
#include "store/history.h"
#include "store/store.h"
#include "support/session.h"
#include "unit/files/drawing_bytes.h"

namespace {

// The parts of a dump the stores make up.
nlohmann::json StoreParts(const nlohmann::json& dump)
{
    nlohmann::json parts;
    for (const char* key : {"line_count", "line_capacity", "block_slots", "blocks_loaded", "lines", "line_after",
                            "text_count", "text_capacity", "expanded_text", "text", "circle_count", "circles",
                            "blocks", "current", "block_angle"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
        parts[key] = dump[key];
    }
    return parts;
}

std::string Times(int n, const std::string& script)
{
    std::string out;
    for (int k = 0; k < n; ++k) {
        out += script;
    }
    return out;
}

// Three lines stored before the run, a drawing to load, and one rectangle drawn first, so
// that every command of the table has something to work on and an earlier step exists.
SessionOptions Drawing(int emsPages)
{
    SessionOptions options;
    options.emsPages = emsPages;
    options.files["HOUSE.DWG"] = DrawingFixture("complete.dwg");
    options.prepare = [](Program& p) {
        AddLine(p, 100, 100, 200, 150, 15, 1);
        AddLine(p, 200, 150, 300, 50, 15, 1);
        AddLine(p, 300, 50, 300, 200, 15, 1);
    };
    return options;
}

const std::string FirstStep = "type RE\nclick left 400 300\nclick left 450 350\n";

struct Case {
    const char* name;
    const char* setup;    // after FirstStep
    const char* command;
    int steps;            // undos that take the command back; 0: it changes nothing
};

const Case Cases[] = {
    {"a chain of three segments", "", "click left 100 300\nclick left 150 300\nclick left 150 350\nclick left 100 350\nclick middle\n", 3},
    {"RE", "", "type RE\nclick left 100 250\nclick left 200 200\n", 1},
    {"SL", "", "type SL\nclick left 150 125\ntype 2\nkey enter\n", 1},
    {"ER", "", "type ER\n", 1},
    {"UE", "type ER\ntype ER\n", "type UE\n", 1},
    {"ED", "", "type ED\nkey y\n", 1},
    {"DL", "", "type DL\ntype HOUSE\nkey enter\nwait 2\n", 1},
    {"DD lines", "", "type DD\nclick left 100 300\nclick left 200 300\nclick left 200 380\nclick middle\n", 2},
    {"OE", "", "type OE\nclick left 150 125\n", 1},
    {"OC", "", "type OC\nclick left 150 125\ntype 10,0\nkey enter\ntype 2\nkey enter\n", 1},
    {"OM", "", "type OM\nclick left 150 125\nclick left 150 125\nclick left 250 225\n", 1},
    {"OG", "", "type OG\nclick left 150 125\nclick left\nmove 470 50\nclick left\n", 1},
    {"CI", "", "type CI\nclick left 200 200\nclick left 240 200\n", 1},
    {"LC", "", "type LC\nmove 470 50\nclick left\n", 1},
    {"LH", "type LS\ntype 2\nkey enter\n" "type RE\nclick left 20 380\nclick left 60 340\ntype LS\ntype 1\nkey enter\n",
     "type LH\ntype 2\nkey enter\n", 1},
    {"TP", "type TZ\ntype 8\nkey enter\n", "type TP\nclick left 100 250\ntype AB\nkey enter\ntype C\nkey esc\n", 1},
    {"WC", "", "type WC\nclick left 50 50\nmove 200 120\nclick left 300 200\nclick left 100 100\nclick left 100 120\ntype 2\nkey enter\n", 1},
    {"WM over text", "type TP\nclick left 120 180\ntype AB\nkey esc\n",
     "type WM\nclick left 50 50\nmove 200 120\nclick left 300 200\nclick left 100 100\nmove 130 140\nclick left 120 240\n", 1},
    {"WE over text", "type TP\nclick left 120 180\ntype AB\nkey esc\n", "type WE\nclick left 50 50\nmove 200 120\nclick left 300 200\n", 1},
    {"BA", "", "type BA\ntype 45\nkey enter\n", 1},
    {"ZA", "", "type ZA\n", 0},
    {"RD", "", "type RD\n", 0},
    {"RG", "", "type RG\n", 0},
};

}  // namespace

TEST(UndoSession, EachCommandIsTakenBackAndDoneAgainExactly)
{
    for (int ems : {0, 256}) {
        for (const Case& c : Cases) {
            SCOPED_TRACE(std::string(c.name) + (ems ? ", expanded memory" : ", conventional memory"));
            const int steps = c.steps > 0 ? c.steps : 1;
            Session s = RunSession(FirstStep + c.setup + "dump before.json\n" + c.command + "dump after.json\n" +
                                       Times(steps, "type UN\n") + "dump undone.json\n" + Times(steps, "type UR\n") +
                                       "dump redone.json\n",
                                   Drawing(ems));
            ASSERT_EQ(s.status, 0) << s.failure;
            const nlohmann::json before = StoreParts(s.DumpFile("before.json"));
            const nlohmann::json after = StoreParts(s.DumpFile("after.json"));
            EXPECT_EQ(s.dump["tones"], 0) << "no undo or redo was refused";
            EXPECT_EQ(StoreParts(s.DumpFile("redone.json")), after);
            if (c.steps > 0) {
                EXPECT_NE(after, before) << "the command changes the stores";
                EXPECT_EQ(StoreParts(s.DumpFile("undone.json")), before);
                continue;
            }
            // A command that changes nothing makes no step: the undo takes back the one before.
            EXPECT_EQ(after, before);
            Session reference = RunSession(FirstStep + c.setup + "type UN\n", Drawing(ems));
            EXPECT_EQ(StoreParts(s.DumpFile("undone.json")), StoreParts(reference.dump));
            EXPECT_EQ(reference.dump["line_count"], 3);
        }
    }
}

TEST(UndoSession, AHundredAndFiftyCommandsKeepTheNewestHundred)
{
    std::string script;
    for (int k = 0; k < 150; ++k) {
        const std::string x = std::to_string(20 + (k % 25) * 20), y = std::to_string(40 + (k / 25) * 50);
        script += "type RE\nclick left " + x + " " + y + "\nclick left " + x + " " + std::to_string(60 + (k / 25) * 50) +
                  "\n";
        if (k == 49) {
            script += "dump fifty.json\n";
        }
    }
    Session s = RunSession(script + Times(100, "type UN\n") + "dump undone.json\ntype UN\nwait 2\n", Drawing(0));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(StoreParts(s.DumpFile("undone.json")), StoreParts(s.DumpFile("fifty.json")));
    EXPECT_EQ(s.dump["line_count"], 3 + 50 * 4);
    EXPECT_TRUE(s.Traced("DrawText \"Nothing to undo\" 10 418 0 14"));
    EXPECT_EQ(s.dump["tones"], 1);
    // A hundred rectangles are a small part of what the history may hold.
    EXPECT_LT(s.p().history.bytes, HistoryByteLimit / 16);
}

TEST(UndoSession, NothingToUndoOrRedoBeepsAndLeavesTheDrawing)
{
    struct Refusal {
        const char* script;
        const char* message;
    };
    const Refusal refusals[] = {
        {"type UN\nwait 2\n", "Nothing to undo"},
        {"type UR\nwait 2\n", "Nothing to redo"},
        {"type RE\nclick left 100 250\nclick left 200 200\ntype UN\ntype ER\ntype UR\nwait 2\n", "Nothing to redo"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.script);
        Session s = RunSession(r.script, Drawing(256));
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_TRUE(s.Traced(std::string("DrawText \"") + r.message + "\" 10 418 0 14"));
        EXPECT_FALSE(s.Traced(std::string("DrawText \"") + r.message + "\" 10 418 0 0")) << "it stays till the next command";
        EXPECT_TRUE(s.TraceWith("Pause").size() == 1) << "only the title screen's";
        EXPECT_EQ(s.dump["tones"], 1);
        EXPECT_EQ(s.dump["command_code"], "");
    }
    // The message waits for no key: "un" typed twice at once runs UN twice, and the second
    // command's first key takes the first message away (after the finish step drew it).
    Session twice = RunSession("type unun\n");
    EXPECT_EQ(twice.TraceWith("DrawText \"Enter Command UN-Undo\"").size(), 2u);
    EXPECT_EQ(twice.dump["tones"], 2);
    const std::vector<std::string> lines = twice.TraceWith("DrawText \"Nothing to undo\"");
    EXPECT_EQ(lines, (std::vector<std::string>{"DrawText \"Nothing to undo\" 10 418 0 14", "DrawText \"Nothing to undo\" 10 418 0 0",
                                               "DrawText \"Nothing to undo\" 10 418 0 14"}));
    EXPECT_GT(twice.CountPixels(14, 10, 418, 130, 425), 0) << "shown on the prompt line at the end";
    // The run with the new command after the undo: ER took the last of the prepared lines.
    Session s = RunSession(refusals[2].script, Drawing(256));
    EXPECT_EQ(s.dump["line_count"], 2);
}

TEST(UndoSession, UndoBackToTheSavedDrawingClearsTheChangedFlag)
{
    Session s = RunSession("type DS\ntype PLAN\nkey enter\ndump saved.json\n" + FirstStep + FirstStep +
                               "type UN\ndump one.json\ntype UN\ndump two.json\ntype UR\ndump redone.json\n",
                           Drawing(0));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_FALSE(s.DumpFile("saved.json")["drawing_changed"].get<bool>());
    EXPECT_TRUE(s.DumpFile("one.json")["drawing_changed"].get<bool>());
    EXPECT_FALSE(s.DumpFile("two.json")["drawing_changed"].get<bool>());
    EXPECT_EQ(StoreParts(s.DumpFile("two.json")), StoreParts(s.DumpFile("saved.json")));
    EXPECT_TRUE(s.DumpFile("redone.json")["drawing_changed"].get<bool>());
}

TEST(UndoSession, TheRepaintShowsTheStoresAndTheUsage)
{
    // The rectangle's right side at x 450 goes with the undo and comes back with the redo.
    Session s = RunSession(FirstStep + "type UN\nscreenshot undone.png\ntype UR\n", Drawing(0));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_GT(s.CountPixels(15, 450, 300, 450, 350), 40);
    Framebuffer undone;
    std::string error;
    ASSERT_TRUE(ReadPng(s.Path("undone.png"), undone, error)) << error;
    EXPECT_EQ(undone.At(450, 320), 0);
    // After each of UN and UR the usage is drawn again.
    const auto undo = std::find(s.trace.begin(), s.trace.end(), "DrawText \"Enter Command UN-Undo\" 10 410 0 14");
    const auto redo = std::find(undo, s.trace.end(), "DrawText \"Enter Command UR-Redo\" 10 410 0 14");
    ASSERT_NE(redo, s.trace.end());
    const std::string usage = "DrawText \"" + UsageText(s.p()) + "\" 284 420 0 14";
    EXPECT_NE(std::find(undo, redo, usage), redo);
    EXPECT_NE(std::find(redo, s.trace.end(), usage), s.trace.end());
}

TEST(UndoSession, TheEditSideMenuOffersUndoAndRedo)
{
    // Menu 1 leads to menu 2 on its row 29; Undo and Redo are rows 24 and 25 there.
    Session s = RunSession(FirstStep + "type MF\nmove 300 200\nclick left 600 299\nmove 300 200\n"
                                       "click left 600 240\nmove 300 200\ndump undone.json\n"
                                       "click left 600 250\nmove 300 200\n",
                           Drawing(0));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.DumpFile("undone.json")["line_count"], 3);
    EXPECT_EQ(s.DumpFile("undone.json")["last_command"], "UN");
    EXPECT_EQ(s.dump["line_count"], 7);
    EXPECT_EQ(s.dump["last_command"], "UR");
}
