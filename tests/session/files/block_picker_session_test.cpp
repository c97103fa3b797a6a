// The picker over the loaded block names (as BP and BU use it), driven by scripted input.
#include <gtest/gtest.h>

#include "files/files.h"
#include "platform/host_script.h"
#include "support/session.h"

namespace {

// Calls the picker directly on a hand-built Program instead of running a whole session. PickBlock
// feeds scripted input through a ScriptHost, records the drawing trace and returns it with the
// picked name in a BlockPick; Has then looks for whole trace lines. A script that ends while the
// picker still waits arrives as RunEnded and is reported as inputOver, not as a failure.
struct BlockPick {
    PickedName picked;
    bool inputOver = false;
    std::vector<std::string> trace;
};

// Runs PickFile for BP over blocks "door" and "Window" with the given input.
BlockPick PickBlock(const std::string& script)
{
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseScript(script, "", events, error)) << error;
    ScriptHost host(events);
    Platform sys(host);
    Program p(sys);
    p.blocks.blocks = {Block{"door", 12000, 11990}, Block{"Window", 11989, 11980}};
    p.lines.BlocksLoaded = 2;
    TraceCapture capture(sys);
    BlockPick pick;
    try {
        pick.picked = PickFile(p, ListsBlocks);
    } catch (const RunEnded&) {
        pick.inputOver = true;
    }
    // Taken after the catch, so the trace is there even when the input ran out inside the picker.
    pick.trace = capture.Lines();
    return pick;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(BlockPickerSession, ListsLoadedBlocksAtTheirOwnEdge)
{
    struct Case {
        const char* script;
        PickEnd end;
        const char* name;
        bool typed;
        bool inputOver;
    };
    // Rows are 10 pixels apart, so y 19 is DOOR and y 29 WINDOW. A typed name loses what follows
    // the full stop and need not be a loaded block: wall.x gives WALL.
    const Case cases[] = {
        {"click left 80 29\n", PickEnd::Chosen, "WINDOW", false, false},
        {"click left 80 19\n", PickEnd::Chosen, "DOOR", false, false},
        {"type wall.x\nkey enter\n", PickEnd::Chosen, "WALL", true, false},
        {"key esc\n", PickEnd::Escaped, "", false, false},
        {"click left 80 209\n", PickEnd::Exit, "", false, false},
        {"click left 80 39\n", PickEnd::Exit, "", false, true},  // an empty row is ignored
    };
    for (const Case& c : cases) {
        const BlockPick pick = PickBlock(std::string("move 100 100\n") + c.script);
        EXPECT_EQ(pick.inputOver, c.inputOver) << c.script;
        if (!c.inputOver) {
            EXPECT_EQ(pick.picked.end, c.end) << c.script;
            EXPECT_EQ(pick.picked.name, c.name) << c.script;
            EXPECT_EQ(pick.picked.typed, c.typed) << c.script;
        }
        // The drawing picker's layout moved right by 65: left edge 2 becomes 67, text column 7
        // becomes 72.
        EXPECT_TRUE(Has(pick.trace, "SaveBlock 67 14 142 222")) << c.script;
        EXPECT_TRUE(Has(pick.trace, "DrawBox 67 14 136 216 1 -1")) << c.script;
        EXPECT_TRUE(Has(pick.trace, "DrawText \"DOOR\" 72 16 0 7")) << c.script;
        EXPECT_TRUE(Has(pick.trace, "DrawText \"WINDOW\" 72 26 0 7")) << c.script;
        EXPECT_TRUE(Has(pick.trace, "DrawText \"More.\" 72 196 0 7")) << c.script;
        EXPECT_TRUE(Has(pick.trace, "SetPointerRange 0 68 136")) << c.script;
        EXPECT_TRUE(Has(pick.trace, "MovePointer 68 15")) << c.script;
    }
}
