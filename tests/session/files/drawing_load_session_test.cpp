// DL through the picker: pages, empty rows, typed names, the loaded drawing and its fit.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/store.h"
#include "support/session.h"
#include "unit/files/drawing_bytes.h"

namespace {

// Row r of the picker (x0 = 2) is under the pointer at y = 10 r + 5 .. 10 r + 14.
std::string ClickRow(int row, const char* button = "left")
{
    // Row 2 gives y 29, inside its 25 .. 34.
    return std::string("click ") + button + " 10 " + std::to_string(10 * row + 9) + "\n";
}

// The trace line expected for a row's text: x stays 7 and y is 10 * row + 6, so HOUSE in row 2 is
// drawn at 7 26. Colour 7 is a plain row; the tests pass 1 for the highlighted one.
std::string Label(const std::string& text, int row, int colour = 7)
{
    return "DrawText \"" + text + "\" 7 " + std::to_string(10 * row + 6) + " 0 " + std::to_string(colour);
}

// Traced once for each drawing of a page, so Page can cut the trace at it and counting it counts
// the pages drawn.
const char PageShadow[] = "DrawBox 7 19 76 221 7 -1";

// The trace from the n-th drawing of the picker page (1 = the first) to the next one.
std::vector<std::string> Page(const Session& s, int n)
{
    auto from = s.trace.begin();
    for (int seen = 0; seen < n; ++seen) {
        // From the second round on the search starts one past the last match, or it would find the
        // same page again.
        from = std::find(seen == 0 ? from : from + 1, s.trace.end(), PageShadow);
        if (from == s.trace.end()) {
            return {};
        }
    }
    // The last page runs to the end of the trace, so it also holds what was drawn after the picker
    // closed.
    return std::vector<std::string>(from, std::find(from + 1, s.trace.end(), PageShadow));
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

long Count(const Session& s, const std::string& line)
{
    return std::count(s.trace.begin(), s.trace.end(), line);
}

// Two digits keep the names in number order when sorted as text: F02 comes before F10, where F2
// would come after it.
SessionOptions NumberedFiles(int count)
{
    SessionOptions options;
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%02d.DWG", i);
        options.files[name] = DrawingFixture("no_trailer.dwg");
    }
    return options;
}

}  // namespace

// ANNEX takes row 1 and the .TXT file takes none, so the click on row 2 means HOUSE. The drawing
// in memory is marked as changed, yet the script holds no answer to any question and the load
// still goes through. Two lines afterwards, not three, show that the old line was replaced and not
// added to.
TEST(DrawingLoadSession, PickedFileReplacesTheDrawingAndIsFitted)
{
    SessionOptions options;
    options.files["HOUSE.DWG"] = DrawingFixture("complete.dwg");
    options.files["annex.dwg"] = DrawingFixture("no_trailer.dwg");  // listed in capitals
    options.files["NOTES.TXT"] = "not listed";
    options.prepare = [](Program& p) {
        AddLine(p, 1, 2, 3, 4, 15, 1);
        p.drawing.DrawingChanged = true;
    };
    Session s = RunSession("type DL\n" + ClickRow(2), options);
    EXPECT_TRUE(s.Traced(Label("HOUSE", 2, 1)));  // the highlight
    EXPECT_TRUE(s.Traced("SaveBlock 2 14 77 222"));
    EXPECT_TRUE(s.Traced(Label("ANNEX", 1)));
    EXPECT_TRUE(s.Traced(Label("HOUSE", 2)));
    EXPECT_TRUE(s.Traced(Label("More.*.d", 19)));
    EXPECT_TRUE(s.Traced(Label("Exit", 20)));
    EXPECT_TRUE(s.Traced("RestoreBlock 2 14 0"));
    // The message is drawn in colour 15 and wiped by drawing the same text again in black, so both
    // lines must be in the trace.
    EXPECT_TRUE(s.Traced("DrawText \"Loading, (HOUSE.DWG)\" 10 443 0 15"));
    EXPECT_TRUE(s.Traced("DrawText \"Loading, (HOUSE.DWG)\" 10 443 0 0"));
    EXPECT_EQ(s.dump["drawing_name"], "HOUSE");
    EXPECT_FALSE(s.dump["drawing_changed"].get<bool>());
    EXPECT_EQ(s.dump["line_count"], 2);
    EXPECT_EQ(s.dump["text_count"], 1);
    EXPECT_EQ(s.dump["circle_count"], 1);
    EXPECT_EQ(s.dump["dimension"]["units"], "mm");
    EXPECT_EQ(s.dump["dimension"]["decimal_places"], 3);
    EXPECT_NE(s.dump["view"]["scale"], 1);  // the zoom-all fitting ran
    // The picker confines the pointer to its box; the ranges must be back to the drawing area's
    // once it has closed.
    EXPECT_EQ(s.dump["pointer"]["x_range"], (nlohmann::json{0, 639}));
    EXPECT_EQ(s.dump["pointer"]["y_range"], (nlohmann::json{14, 400}));
}

TEST(DrawingLoadSession, TypedNamesGetTheExtensionAppended)
{
    struct Case {
        const char* typed;
        bool loaded;
        const char* message;
    };
    // The extension is added even to a name that already has one, so HOUSE.DWG is looked up as
    // HOUSE.DWG.DWG and not found. Case makes no difference to the lookup, and the drawing takes
    // the name in capitals.
    const Case cases[] = {
        {"HOUSE", true, ""},
        {"house", true, ""},
        {"HOUSE.DWG", false, "File (HOUSE.DWG.DWG) not found"},
        {"GARAGE", false, "File (GARAGE.DWG) not found"},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.files["HOUSE.DWG"] = DrawingFixture("complete.dwg");
        options.prepare = [](Program& p) { AddLine(p, 1, 2, 3, 4, 15, 1); };
        Session s = RunSession(std::string("type DL\ntype ") + c.typed + "\nkey enter\nkey x\n", options);
        // The prompt after the first typed letter, echoed in the case it was typed in: "house"
        // shows a small h.
        EXPECT_TRUE(s.Traced(std::string("DrawText \"File name ") + c.typed[0] + "\" 10 418 0 14")) << c.typed;
        // Two lines come from the file; one is the line put in before DL, kept when nothing was
        // loaded.
        EXPECT_EQ(s.dump["line_count"], c.loaded ? 2 : 1) << c.typed;
        EXPECT_EQ(s.dump["drawing_name"], c.loaded ? "HOUSE" : "") << c.typed;
        if (!c.loaded) {
            EXPECT_TRUE(s.Traced(std::string("DrawText \"") + c.message + "\" 10 418 0 14")) << c.typed;
            EXPECT_TRUE(s.Traced(std::string("DrawText \"") + c.message + "\" 10 418 0 0")) << c.typed;
        }
    }
}

TEST(DrawingLoadSession, EmptyDirectoryShowsAnEmptyPageThatStaysOnPageOne)
{
    // Row 1 is empty and ignored, "More." turns to page 1 again, "Exit" leaves.
    Session s = RunSession("type DL\n" + ClickRow(1) + ClickRow(19) + ClickRow(20));
    // Once when the picker opens and once for "More."; the click on the empty row redraws nothing.
    EXPECT_EQ(Count(s, PageShadow), 2);
    EXPECT_EQ(Count(s, Label("More.*.d", 19, 1)), 1);  // highlighted once, when clicked
    EXPECT_EQ(Count(s, "RestoreBlock 2 14 0"), 1);
    EXPECT_EQ(s.dump["line_count"], 0);
    EXPECT_EQ(s.dump["command_code"], "");
    EXPECT_EQ(Count(s, "DrawText \"Checking size\" 10 443 0 15"), 0);
}

// A page has 18 names in rows 1 to 18, with "More." in row 19 and "Exit" in row 20. Exactly 18
// files must not produce an empty second page, so "More." has to draw F01 again.
TEST(DrawingLoadSession, EighteenFilesMakeOnePage)
{
    Session s = RunSession("type DL\n" + ClickRow(19) + ClickRow(20), NumberedFiles(18));
    const std::vector<std::string> first = Page(s, 1);
    EXPECT_TRUE(Has(first, Label("F01", 1)));
    EXPECT_TRUE(Has(first, Label("F18", 18)));
    const std::vector<std::string> second = Page(s, 2);
    EXPECT_TRUE(Has(second, Label("F01", 1)));
    EXPECT_EQ(s.dump["line_count"], 0);
}

TEST(DrawingLoadSession, MoreAndTheRightButtonTurnPages)
{
    // 19 files: page 2 holds F19 alone; pages wrap round.
    const std::string turns[] = {ClickRow(19), ClickRow(7, "right"), ClickRow(20, "right")};
    // The right button turns the page wherever it is pressed in the box: over a name in row 7, and
    // even over "Exit" in row 20, where the left button would leave.
    for (const std::string& turn : turns) {
        // Two turns go from page 1 to page 2 and back to page 1. Row 1 is then F01; had the pages
        // not wrapped round, the click would not have loaded it.
        Session s = RunSession("type DL\n" + turn + turn + ClickRow(1), NumberedFiles(19));
        const std::vector<std::string> second = Page(s, 2);
        EXPECT_TRUE(Has(second, Label("F19", 1))) << turn;
        EXPECT_FALSE(Has(second, Label("F02", 2))) << turn;
        const std::vector<std::string> third = Page(s, 3);
        EXPECT_TRUE(Has(third, Label("F02", 2))) << turn;
        EXPECT_EQ(s.dump["drawing_name"], "F01") << turn;
    }
}

// What stands before the extension is empty here, so the row has nothing to show and the drawing's
// name ends up empty too. Only the line count of 2 tells that the file was loaded.
TEST(DrawingLoadSession, NameStartingWithAFullStopIsBlankButCanBePicked)
{
    SessionOptions options;
    options.files[".DWG"] = DrawingFixture("complete.dwg");
    Session s = RunSession("type DL\n" + ClickRow(1), options);
    for (const std::string& line : s.TraceWith("DrawText ")) {
        // Looks for the position of row 1 (x 7, y 16) rather than for a text, so that no text of
        // any kind may be drawn there.
        EXPECT_EQ(line.find(" 7 16 0 "), std::string::npos) << line;
    }
    EXPECT_EQ(s.dump["line_count"], 2);
    EXPECT_EQ(s.dump["drawing_name"], "");
}

// A host name longer than a row shows its first 8 characters, inside the box, and the
// screen is whole again once the picker closes.
TEST(DrawingLoadSession, LongHostNamesStayInsideTheBox)
{
    SessionOptions options;
    options.files["verylongname.dwg"] = DrawingFixture("complete.dwg");
    Session s = RunSession("screenshot before.png\ntype DL\n" + ClickRow(20) + "screenshot after.png\n", options);
    EXPECT_TRUE(s.Traced(Label("VERYLONG", 1)));
    Framebuffer before, after;
    std::string error;
    ASSERT_TRUE(ReadPng(s.Path("before.png"), before, error)) << error;
    ASSERT_TRUE(ReadPng(s.Path("after.png"), after, error)) << error;
    // Compares the rows above the prompt box only, since messages at y 418 and below may differ.
    // ASSERT stops at the first wrong pixel instead of reporting up to 256,000.
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(s.dump["line_count"], 0);
}

TEST(DrawingLoadSession, EscAndExitAbandonTheChoice)
{
    // One Esc is enough even with a name half typed. The middle click lands at y 50, which is row
    // 4 and empty with a single file; a left click there would be ignored, but the middle button
    // leaves.
    const std::string ways[] = {"key esc\n", ClickRow(20), "type X\nkey esc\n", "click middle 10 50\n"};
    for (const std::string& way : ways) {
        SessionOptions options;
        options.files["HOUSE.DWG"] = DrawingFixture("complete.dwg");
        options.prepare = [](Program& p) { AddLine(p, 1, 2, 3, 4, 15, 1); };
        Session s = RunSession("type DL\n" + way, options);
        EXPECT_EQ(s.dump["line_count"], 1) << way;
        EXPECT_EQ(s.dump["command_code"], "") << way;
        EXPECT_TRUE(s.Traced("RestoreBlock 2 14 0")) << way;
        EXPECT_EQ(s.dump["pointer"]["y_range"], (nlohmann::json{14, 400})) << way;
    }
}

// However DL ends, the pointer is shown again (the driver counts hides and shows).
TEST(DrawingLoadSession, EveryWayOutLeavesThePointerShown)
{
    // A pick, a typed name, a name not found with the key after its message, Esc and "Exit".
    const std::string ways[] = {ClickRow(1), "type HOUSE\nkey enter\n", "type GARAGE\nkey enter\nkey x\n",
                                "key esc\n", ClickRow(20)};
    for (const std::string& way : ways) {
        SessionOptions options;
        options.files["HOUSE.DWG"] = DrawingFixture("complete.dwg");
        Session s = RunSession("type DL\n" + way, options);
        // Each hide has to be matched by a show on every path; one left unmatched would move the
        // count away from 0.
        EXPECT_EQ(s.p().sys.pointer.showCount, 0) << way;
    }
}

TEST(DrawingLoadSession, FileLargerThanTheStore)
{
    struct Case {
        int emsPages;
        int lines;
        int circles;
        bool message;
        bool leftOut;
    };
    const Case cases[] = {
        {0, InitialLineCapacity + 1, 1, true, false},    // the store takes every line
        {256, InitialLineCapacity, 1, false, true},      // expanded text: the line past the capacity is left out
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.emsPages = c.emsPages;
        options.files["BIG.DWG"] = ManyLinesFile(InitialLineCapacity + 1);
        Session s = RunSession("type DL\n" + ClickRow(1), options);
        // The two messages exclude each other: without expanded memory the extra line is stored
        // and only the memory message appears, with it the line is dropped and counted. The circle
        // is expected both times, so a dropped line costs the other records nothing.
        EXPECT_EQ(s.dump["line_count"], c.lines) << c.emsPages;
        EXPECT_EQ(s.dump["circle_count"], c.circles) << c.emsPages;
        EXPECT_EQ(s.Traced("DrawText \"Out of memory for lines\" 10 450 0 15"), c.message) << c.emsPages;
        EXPECT_EQ(s.Traced("DrawText \"Drawing larger than memory:\" 10 442 0 14"), c.leftOut) << c.emsPages;
        EXPECT_EQ(s.Traced("DrawText \"1 line left out\" 10 450 0 14"), c.leftOut) << c.emsPages;
    }
}

// A drawing that left lines out is not quietly saved over the file it came from: DS asks,
// Y writes, any other key goes back to the name question; another name writes without asking.
TEST(DrawingLoadSession, TheCutDrawingAsksBeforeItIsSavedOverItsFile)
{
    const std::string big = ManyLinesFile(InitialLineCapacity + 1);
    const std::string question = "DrawText \"(BIG.DWG)? Y/N\" 10 426 0 14";
    struct Case {
        const char* answers;
        bool asked;
        bool overwritten;
        const char* other;   // a file written instead ("" none)
    };
    // Enter alone accepts the offered name BIG, which is what brings up the question. After N the
    // name can be typed anew or the save given up with Esc, and BIG.DWG must still hold its old
    // bytes in both cases.
    const Case cases[] = {
        {"key enter\nkey n\nkey esc\n", true, false, ""},
        {"key enter\nkey n\ntype OTHER\nkey enter\n", true, false, "OTHER.DWG"},
        {"key enter\nkey y\n", true, true, ""},
        {"type OTHER\nkey enter\n", false, false, "OTHER.DWG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        SessionOptions options;
        options.files["BIG.DWG"] = big;
        Session s = RunSession("type DL\n" + ClickRow(1) + "type DS\n" + c.answers, options);
        EXPECT_EQ(s.Traced(question), c.asked);
        EXPECT_EQ(s.ReadFile("BIG.DWG") == big, !c.overwritten);
        // The drawing in memory has InitialLineCapacity lines and the file one more, so a save
        // over it makes the file shorter. The size therefore tells an overwritten file from an
        // untouched one.
        EXPECT_EQ(s.ReadFile("BIG.DWG").size() < big.size(), c.overwritten);  // one line fewer
        if (*c.other != '\0') {
            EXPECT_LT(s.ReadFile(c.other).size(), big.size());
        }
    }
}

// A file from which no record can be read holds no drawing: DL says so and keeps the drawing
// and its view. An empty file is an empty drawing.
TEST(DrawingLoadSession, AFileThatHoldsNoDrawingIsRefusedAndTheDrawingKept)
{
    // The file opens with its line count, low byte first: fe ff is 0xfffe, which is -2 as a signed
    // 16-bit number.
    std::string negative = ManyLinesFile(3);
    negative[0] = '\xfe';
    negative[1] = '\xff';  // -2 lines
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
    };
    // Read the same way, the text's opening "th" (74 68) is 0x6874, a plausible-looking count of
    // 26740, so a check for negative counts alone would not refuse it.
    const Case cases[] = {
        {"negative count", negative, true},
        {"text", "this is some text, not a drawing, in lower case letters only\n", true},
        {"cut in its first record", ManyLinesFile(3).substr(0, 30), true},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionOptions options;
        options.files["BAD.DWG"] = c.bytes;
        options.prepare = [](Program& p) {
            AddLine(p, 10, 10, 50, 50, 15, 1);
            p.drawing.DrawingName = "KEPT";
        };
        Session s = RunSession("type DL\n" + ClickRow(1), options);
        // A refusal must leave both the line and the name KEPT. The empty file goes the other way:
        // it replaces the drawing with no lines at all and gives it the name BAD.
        EXPECT_EQ(s.Traced("DrawText \"Cannot read (BAD.DWG)\" 10 418 0 14"), c.refused);
        EXPECT_EQ(s.dump["line_count"], c.refused ? 1 : 0);
        EXPECT_EQ(s.dump["drawing_name"], c.refused ? "KEPT" : "BAD");
    }
}
