// The block commands through whole sessions: BC from a window, BP at the block angle, BU,
// BS then BL back, and every refusal with its message, leaving the store as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "support/records.h"
#include "support/session.h"

namespace {

using Record = std::vector<float>;

// Lines (x1, y1, x2, y2; pen 15, layer 1) in the store before start-up, the text store in
// conventional memory, and block files in the working directory.
SessionOptions WithDrawing(const std::vector<Record>& lines, std::map<std::string, std::string> files = {})
{
    SessionOptions options;
    options.emsPages = 0;
    options.files = std::move(files);
    // The lambda holds its own copy of the lines. It runs later, inside RunSession, when a
    // temporary list passed by the caller, as in WithDrawing({}, files), no longer exists.
    options.prepare = [lines](Program& p) {
        for (const Record& r : lines) {
            PutLineRecord(p, r[0], r[1], r[2], r[3], 15, 1);
        }
    };
    return options;
}

// Copies the first `fields` numbers of each row and ignores what follows them. A row must hold at
// least that many, because indexing a const JSON array past its end is undefined.
std::vector<Record> Rows(const nlohmann::json& rows, size_t fields)
{
    std::vector<Record> out;
    for (const nlohmann::json& row : rows) {
        Record r;
        for (size_t f = 0; f < fields; ++f) {
            r.push_back(row[f].get<float>());
        }
        out.push_back(r);
    }
    return out;
}

// Six fields are read here: the four coordinates, then pen and layer. BlockIn reads five, so
// records from the two helpers can't be compared directly.
std::vector<Record> Lines(const Session& s) { return Rows(s.dump["lines"], 6); }

// The block of that name in the dump: its lines (x1, y1, x2, y2, pen) bottom slot first.
std::vector<Record> BlockIn(const Session& s, const std::string& name)
{
    for (const nlohmann::json& b : s.dump["blocks"]) {
        if (b["name"] == name) {
            return Rows(b["lines"], 5);
        }
    }
    // ADD_FAILURE marks the test as failed but goes on, which a function returning a value needs:
    // the ASSERT macros work just in void functions. The caller then compares against an empty
    // list.
    ADD_FAILURE() << "no block " << name;
    return {};
}

// The names come in the order of the dump, and the tests compare that order as well as the names.
std::vector<std::string> BlockNames(const Session& s)
{
    std::vector<std::string> names;
    for (const nlohmann::json& b : s.dump["blocks"]) {
        names.push_back(b["name"]);
    }
    return names;
}

// A message drawn in colour 14 at a row of the prompt box (the command line is at y 410).
std::string Shown(const std::string& text, int y)
{
    // The text must match the trace exactly, including trailing blanks such as the one in "Locate
    // placement ". The last two numbers are background and colour, so the same text ending in "0
    // 0" is its erasure.
    return "DrawText \"" + text + "\" 10 " + std::to_string(y) + " 0 14";
}

// The L of two lines at (100, 100); the window (50, 50)-(300, 200) around it, the reference
// point its corner, and the block DOOR made of it.
const std::vector<Record> L = {{100, 100, 150, 100}, {150, 100, 150, 150}};
// The steps follow the order in which BC asks: two window corners, the reference point, then the
// name. The name is typed in lower case and the tests expect DOOR, so each use also checks the
// upper-casing.
const std::string MakeDoor = "type RD\ntype BC\nclick left 50 50\nclick left 300 200\nclick left 100 100\n"
                             "type door\nkey enter\n";
// The first row of the picker. The second is at y 29 and Exit at y 209, so a script that needs
// another block clicks lower down.
const std::string PickFirstBlock = "click left 80 19\n";

// Subtracting the reference (100, 100) turns the line (150, 100)-(150, 150) into (50, 0)-(50, 50)
// and (100, 100)-(150, 100) into (0, 0)-(50, 0). The line stored last in the drawing comes first,
// in the bottom slot.
TEST(BlockSession, BlockCreateTakesTheWindowRelativeToTheReference)
{
    Session s = RunSession(MakeDoor, WithDrawing(L));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(BlockNames(s), std::vector<std::string>{"DOOR"});
    EXPECT_EQ(BlockIn(s, "DOOR"), (std::vector<Record>{{50, 0, 50, 50, 15}, {0, 0, 50, 0, 15}}));
    EXPECT_EQ(s.dump["block_slots"], 2);
    EXPECT_EQ(Lines(s).size(), 2u) << "the drawing keeps its lines";
    EXPECT_TRUE(s.Traced("DrawText \"Input block name \" 10 418 0 14"));
    // The count over the window less the count over the same window shrunk by one pixel leaves
    // just the border ring. The drawing's lines have colour 15 and don't disturb a count of colour
    // 7.
    EXPECT_EQ(s.CountPixels(7, 50, 50, 300, 200) - s.CountPixels(7, 51, 51, 299, 199), 0)
        << "the window's outline is gone";
}

TEST(BlockSession, PlacingAtTheBlockAngle)
{
    struct Case {
        const char* angle;   // typed at BA, or nothing
        std::vector<Record> placed;
    };
    // At angle 0 the placement point is simply added: (50, 0) goes to (350, 200). At 90 a block
    // point (x, y) becomes (y, -x), a counter-clockwise turn on a screen whose y grows downwards:
    // (50, 50) becomes (50, -50) and lands at (350, 150). Layer 2 comes from LS, not from the
    // lines the block was made of.
    const Case cases[] = {
        {"", {{350, 200, 350, 250, 15, 2}, {300, 200, 350, 200, 15, 2}}},
        {"90", {{300, 150, 350, 150, 15, 2}, {300, 200, 300, 150, 15, 2}}},
    };
    for (const Case& c : cases) {
        // Without an angle BA isn't run at all, so the first case checks the angle a session
        // starts with.
        const std::string angle = *c.angle ? "type BA\ntype " + std::string(c.angle) + "\nkey enter\n" : "";
        Session s = RunSession(MakeDoor + "type LS\ntype 2\nkey enter\n" + angle + "type BP\n" + PickFirstBlock +
                                   "screenshot asked.png\nclick left 300 200\n",
                               WithDrawing(L));
        ASSERT_EQ(s.status, 0) << c.angle << ": " << s.failure;
        std::vector<Record> lines = Lines(s);
        ASSERT_EQ(lines.size(), 4u) << c.angle;
        // Records 0 and 1 are the original L, so the placed ones start at index 2. They are
        // compared with a tolerance because a turned point need not come out as a whole number.
        for (size_t i = 0; i < 2; ++i) {
            for (size_t f = 0; f < 6; ++f) {
                EXPECT_NEAR(lines[2 + i][f], c.placed[i][f], 1e-3) << c.angle << " line " << i << " field " << f;
            }
        }
        // The number is shown with a leading blank of its own, so two blanks follow the equals
        // sign in the traced text.
        const std::string shownAngle = *c.angle ? " " + std::string(c.angle) : " 0";
        EXPECT_TRUE(s.Traced("DrawText \"Current Block angle = " + shownAngle + "\" 10 434 0 2")) << c.angle;
        EXPECT_TRUE(s.Traced(Shown("Locate placement ", 418))) << c.angle;
        // The middle of the first placed line, (350, 225) at angle 0 and (325, 150) at 90. Both
        // are clear of the original L, so a lit pixel there can come just from the placing.
        const int midX = static_cast<int>((c.placed[0][0] + c.placed[0][2]) / 2);
        const int midY = static_cast<int>((c.placed[0][1] + c.placed[0][3]) / 2);
        EXPECT_EQ(s.Pixel(midX, midY), 15) << c.angle << ": the placed lines are drawn";
        // The angle is written in colour 2, so no pixel of that colour may remain inside the
        // prompt box.
        EXPECT_EQ(s.CountPixels(2, 1, 401, 279, 478), 0) << c.angle << ": the angle is erased";
        EXPECT_EQ(BlockIn(s, "DOOR").size(), 2u);
    }
}

// The placement point typed: an offset from the last point located, y counting upwards.
TEST(BlockSession, ATypedPlacementIsAnOffsetFromTheLastPoint)
{
    // The left click at (200, 300) sets the last point and the middle click ends the chain before
    // it has a segment. The typed 10,20 then gives (210, 280), and the block's line (0, 0)-(50, 0)
    // becomes (210, 280)-(260, 280).
    Session s = RunSession(MakeDoor + "click left 200 300\nclick middle\ntype BP\n" +
                               PickFirstBlock + "type 10,20\nkey enter\n",
                           WithDrawing(L));
    ASSERT_EQ(s.status, 0) << s.failure;
    const std::vector<Record> lines = Lines(s);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], (Record{210, 280, 260, 280, 15, 1}));
}

TEST(BlockSession, EscapeAtAnyStepLeavesTheStoresAsTheyWere)
{
    // The scripts stop at successive questions of BC, BP, BU and BA, with text already typed in
    // some. Those that begin with MakeDoor have one block to keep, the others none.
    const std::string steps[] = {
        "type BC\nkey esc\n",
        "type BC\nclick left 50 50\nclick left 300 200\nkey esc\n",
        "type BC\nclick left 50 50\nclick left 300 200\nclick left 100 100\ntype DOOR\nkey esc\n",
        MakeDoor + "type BP\nkey esc\n",
        MakeDoor + "type BP\n" + PickFirstBlock + "key esc\n",
        MakeDoor + "type BP\nclick left 80 209\n",   // Exit
        MakeDoor + "type BU\nkey esc\n",
        MakeDoor + "type BA\ntype 45\nkey esc\n",
    };
    for (const std::string& script : steps) {
        Session s = RunSession(script, WithDrawing(L));
        ASSERT_EQ(s.status, 0) << script << s.failure;
        EXPECT_EQ(Lines(s).size(), 2u) << script;
        // rfind with position 0 can match just at the start of the string, so this asks whether
        // the script begins with MakeDoor, and expects one block if it does.
        EXPECT_EQ(s.dump["blocks_loaded"], script.rfind(MakeDoor, 0) == 0 ? 1 : 0) << script;
        // For the BA script this shows that the typed 45 isn't taken before Enter.
        EXPECT_EQ(s.dump["block_angle"], 0) << script;
        EXPECT_EQ(s.CountPixels(2, 1, 401, 279, 478), 0) << script;
    }
}

TEST(BlockSession, BlockCreateRefusesBadNamesAndNamesInUse)
{
    struct Case {
        const char* name;
        const char* message;   // "" a beep only
        std::vector<std::string> blocks;
    };
    // The hyphen is refused while the underscore of DOOR_2 is accepted. WINDOW123 has nine
    // characters, one too many. "Door" is the name already in use once it is upper-cased.
    const Case cases[] = {
        {"DOOR-2", "Illegal letter (use A-Z 0-9)", {"DOOR"}},
        {"WINDOW123", "Only 8 letters allowed in name", {"DOOR"}},
        {"Door", "", {"DOOR"}},
        {"DOOR_2", nullptr, {"DOOR", "DOOR_2"}},
    };
    for (const Case& c : cases) {
        // The second BC repeats the window and reference of the first, so the name is the one
        // thing that can be refused. The wait at the end gives the message time to be erased,
        // which is checked below.
        Session s = RunSession(MakeDoor + "type BC\nclick left 50 50\nclick left 300 200\nclick left 100 100\ntype " +
                                   c.name + "\nkey enter\nwait 5\n",
                               WithDrawing(L));
        ASSERT_EQ(s.status, 0) << c.name << ": " << s.failure;
        EXPECT_EQ(BlockNames(s), c.blocks) << c.name;
        // A null message means the name is accepted. The test must come before the dereference
        // further down, and it also skips the check for a beep.
        if (c.message == nullptr) {
            continue;
        }
        EXPECT_EQ(s.TraceWith("Tone 2000 1").size(), 1u) << c.name;
        if (*c.message) {
            EXPECT_TRUE(s.Traced(Shown(c.message, 426))) << c.name;
            EXPECT_TRUE(s.Traced("DrawText \"" + std::string(c.message) + "\" 10 426 0 0")) << c.name << ": erased";
        }
    }
}

// Twenty blocks fill the directory: neither BC nor BL makes another.
TEST(BlockSession, TwentyBlocksAreTooManyComponents)
{
    // MORE.BLK exists and holds a count of zero lines, so that BL is refused for the full
    // directory and not for a missing file.
    SessionOptions options = WithDrawing(L, {{"MORE.BLK", "0\n"}});
    // This replaces the function WithDrawing installed, so the drawing holds the single line put
    // here and not the L. The files stay as given.
    options.prepare = [](Program& p) {
        PutLineRecord(p, 100, 100, 150, 100, 15, 1);
        for (int k = 1; k <= 20; ++k) {
            ASSERT_TRUE(LoadBlockLines(p, "B" + std::to_string(k), {{15, 0, 0, 1, 1}}));
        }
    };
    // BC is refused before it asks for a window, BL after its file name has been entered. Both
    // leave the directory at twenty.
    for (const std::string script : {"type BC\nwait 3\n", "type BL\ntype more\nkey enter\nwait 3\n"}) {
        Session s = RunSession(script, options);
        ASSERT_EQ(s.status, 0) << script << s.failure;
        EXPECT_EQ(s.dump["blocks_loaded"], 20) << script;
        EXPECT_TRUE(s.Traced(Shown("Too many components", 426))) << script;
        EXPECT_EQ(s.TraceWith("Tone 2000 1").size(), 1u) << script;
        EXPECT_FALSE(s.Traced(Shown("Locate first corner", 418))) << script << ": no window is asked for";
    }
}

// BS writes the block under a new name; after BU, BL of that file gives the same block back.
TEST(BlockSession, SavedThenLoadedBackUnchanged)
{
    // The fractions 100.25 and 100.1 must come back from the text file as the same floats, since
    // the lines are compared for equality further down.
    const std::vector<Record> drawing = {{100.25f, 100, 150, 100.1f}, {150, 100, 150, 150}, {120, 120, 130, 170}};
    // The dump must be taken after BS and before BU, as it holds the block to compare with. BU
    // then empties the directory, so the block found at the end can come just from the file.
    Session s = RunSession("type LC\nclick left 531 7\n" + MakeDoor +
                               "type BS\n" + PickFirstBlock + "type d2\nkey enter\n"
                               "dump made.json\n"
                               "type BU\n" + PickFirstBlock +
                               "type BL\ntype d2\nkey enter\n",
                           WithDrawing(drawing));
    ASSERT_EQ(s.status, 0) << s.failure;
    const nlohmann::json made = s.DumpFile("made.json");
    // One block here means that BS wrote a file without adding the new name to the directory.
    ASSERT_EQ(made["blocks"].size(), 1u);
    // The loaded block is named after its file, D2, and no longer DOOR.
    EXPECT_EQ(BlockNames(s), std::vector<std::string>{"D2"});
    EXPECT_EQ(s.dump["blocks"][0]["lines"], made["blocks"][0]["lines"]);
    EXPECT_EQ(s.dump["block_slots"], 3);
    const std::string file = s.ReadFile("D2.BLK");
    EXPECT_EQ(file.substr(0, 2), "3\n") << file;
    EXPECT_EQ(ParseBlockText(file)->size(), 3u) << file;
}

TEST(BlockSession, BlockLoadRefusalsChangeNothing)
{
    // The count promises three lines and two follow.
    const std::string damaged = "3\n15,0,0,10,10\n15,0,0,10,10\n";
    const std::string five = "5\n15,0,0,1,1\n15,0,0,1,1\n15,0,0,1,1\n15,0,0,1,1\n15,0,0,1,1\n";
    struct Case {
        const char* what;
        std::string script;
        int lines;               // lines in the drawing before
        const char* message;
        int y;
    };
    // The memory case is one slot over: 11992 drawing lines, 4 slots of DOOR and 5 new ones make
    // 12001, and the store has 12000. DOOR.BLK is present, so the last case is refused for the
    // loaded name and not for want of a file.
    const Case cases[] = {
        {"missing", "type BL\ntype nothere\nkey enter\nkey space\n", 2, "File (NOTHERE.BLK) not found", 418},
        {"damaged", "type BL\ntype broken\nkey enter\nkey space\n", 2, "Cannot read (BROKEN.BLK)", 418},
        {"no room", "type BL\ntype five\nkey enter\nwait 3\n", 11992, "Not enough memory", 426},
        {"loaded already", "type BL\ntype door\nkey enter\n", 2, "", 0},
    };
    for (const Case& c : cases) {
        SessionOptions options = WithDrawing({}, {{"BROKEN.BLK", damaged}, {"FIVE.BLK", five}, {"DOOR.BLK", "0"}});
        // Capturing the case by reference works because RunSession calls this within the same turn
        // of the loop.
        options.prepare = [&c](Program& p) {
            for (int i = 0; i < c.lines; ++i) {
                PutLineRecord(p, 1, 2, 3, 4, 15, 1);
            }
            ASSERT_TRUE(LoadBlockLines(p, "DOOR", {{15, 0, 0, 5, 5}, {7, 1, 1, 2, 2}, {15, 2, 2, 3, 3}, {15, 0, 1, 1, 0}}));
        };
        Session s = RunSession(c.script, options);
        ASSERT_EQ(s.status, 0) << c.what << ": " << s.failure;
        EXPECT_EQ(BlockNames(s), std::vector<std::string>{"DOOR"}) << c.what;
        // DOOR's four lines still take their four slots, so no part of a refused file was left in
        // the store.
        EXPECT_EQ(s.dump["block_slots"], 4) << c.what;
        EXPECT_EQ(s.dump["line_count"], c.lines) << c.what;
        EXPECT_EQ(BlockStoreFault(s.p()), "") << c.what;
        if (*c.message) {
            EXPECT_TRUE(s.Traced(Shown(c.message, c.y))) << c.what;
            EXPECT_TRUE(s.Traced("DrawText \"" + std::string(c.message) + "\" 10 " + std::to_string(c.y) + " 0 0"))
                << c.what << ": erased";
        }
        // A missing file gives its message without a beep. The other three refusals beep once.
        EXPECT_EQ(s.TraceWith("Tone 2000 1").size(), std::string(c.what) == "missing" ? 0u : 1u) << c.what;
    }
}

// With the first of three unloaded, the other two keep their names and lines, and place.
TEST(BlockSession, UnloadingTheFirstOfThreeKeepsTheOthersPlaceable)
{
    const std::map<std::string, std::string> files = {
        {"A.BLK", "1\n15,0,0,10,0\n"},
        {"B.BLK", "2\n14,0,0,0,10\n14,0,10,10,10\n"},
        {"C.BLK", "1\n13,0,0,-10,-10\n"},
    };
    // Once A is gone, B moves up to the picker's first row and C to the second, at y 29. The two
    // BP commands therefore place B at (100, 100) and C at (300, 100).
    Session s = RunSession("type BL\ntype a\nkey enter\ntype BL\ntype b\nkey enter\ntype BL\ntype c\nkey enter\n"
                           "type BU\n" + PickFirstBlock +
                           "type BP\n" + PickFirstBlock + "click left 100 100\n"
                           "type BP\nclick left 80 29\nclick left 300 100\n",
                           WithDrawing({}, files));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(BlockNames(s), (std::vector<std::string>{"B", "C"}));
    // B now starts at the topmost slot, 12000, which A held before, so unloading closes the gap.
    // B's two lines and C's one make the three slots.
    EXPECT_EQ(s.dump["blocks"][0]["top"], 12000);
    EXPECT_EQ(s.dump["block_slots"], 3);
    // C's line (0, 0)-(-10, -10) placed at (300, 100) ends at (290, 90): negative offsets are
    // kept, and so is the order of the ends.
    EXPECT_EQ(Lines(s), (std::vector<Record>{{100, 100, 100, 110, 14, 1}, {100, 110, 110, 110, 14, 1},
                                             {300, 100, 290, 90, 13, 1}}));
    EXPECT_EQ(BlockStoreFault(s.p()), "");
}

// An unknown name typed into the picker: BP takes the point, then beeps; BU beeps.
TEST(BlockSession, AnUnknownNameOnlyBeeps)
{
    for (const std::string script : {"type BP\ntype x\nkey enter\nclick left 300 200\n", "type BU\ntype x\nkey enter\n"}) {
        Session s = RunSession(MakeDoor + script, WithDrawing(L));
        ASSERT_EQ(s.status, 0) << script << s.failure;
        // In the BP script the click is used up as the placement point. No lines are added for the
        // unknown name.
        EXPECT_EQ(Lines(s).size(), 2u) << script;
        EXPECT_EQ(BlockNames(s), std::vector<std::string>{"DOOR"}) << script;
        EXPECT_EQ(s.TraceWith("Tone 2000 1").size(), 1u) << script;
    }
}

// Erase drawing empties the directory with the store.
TEST(BlockSession, EraseDrawingUnloadsTheBlocks)
{
    // The answer y confirms the erasing. Slots and directory must go together, since a name left
    // behind would point at lines that no longer exist.
    Session s = RunSession(MakeDoor + "type ED\ntype y\n", WithDrawing(L));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["blocks_loaded"], 0);
    EXPECT_EQ(s.dump["block_slots"], 0);
    EXPECT_TRUE(s.dump["blocks"].empty());
}

}  // namespace
