// OE, OC and OM in whole sessions: the records they leave, in which slots, what the screen
// shows, the ways each ends without a change, and the text and circles they never touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/records.h"
#include "store/store.h"
#include "support/session.h"

namespace {

using Record = std::vector<float>;

// The six values are the two end points, the pen and the layer.
const Record A = {100, 100, 200, 150, 15, 1};
// A pen with decimals carries a dash pattern: 3.204 reaches the screen as colour 3 with pattern
// 204, as the traces below show. This makes it possible to tell the line from its solid highlight
// in colour 15.
const Record Dashed = {100, 100, 300, 100, 3.204f, 2};

SessionOptions WithLines(std::vector<Record> lines, std::function<void(Program&)> then = {})
{
    SessionOptions options;
    options.prepare = [lines, then](Program& p) {
        for (const Record& r : lines) {
            PutLineRecord(p, r[0], r[1], r[2], r[3], r[4], r[5]);
        }
        // The extra step runs after the lines are stored, so it can build on them, for example by
        // changing the line count. The check is needed because calling an empty std::function
        // throws.
        if (then) {
            then(p);
        }
    };
    return options;
}

// Takes over all values of the row, so comparisons made with it cover the pen and layer as well as
// the position.
Record AsRecord(const nlohmann::json& row)
{
    Record r;
    for (const nlohmann::json& v : row) {
        r.push_back(v.get<float>());
    }
    return r;
}

std::vector<Record> DumpedLines(const nlohmann::json& dump)
{
    std::vector<Record> lines;
    for (const nlohmann::json& row : dump["lines"]) {
        lines.push_back(AsRecord(row));
    }
    return lines;
}

// Works on its own copy, so the constants passed in stay unchanged, and leaves pen and layer
// alone. A positive dy moves the line down the screen, so a typed offset that points upwards
// appears here as a negative dy.
Record Shifted(Record r, float dx, float dy)
{
    r[0] += dx;
    r[2] += dx;
    r[1] += dy;
    r[3] += dy;
    return r;
}

// Ten lines: line k runs from (100, 20k) to (300, 20k).
std::vector<Record> TenLines()
{
    // Line k goes into slot k - 1: ten[2] lies at y 60 and ten[9] at y 200.
    std::vector<Record> lines;
    for (int k = 1; k <= 10; ++k) {
        const float y = 20.0f * static_cast<float>(k);
        lines.push_back({100, y, 300, y, 15, 1});
    }
    return lines;
}

}  // namespace

TEST(ObjectEraseSession, TheOnlyLineGoesAndUeBringsItBack)
{
    // The extra dump records the state between the two commands. There the count is already 0, yet
    // the erased record can still be read in line_after, and UE then brings the line back with its
    // pen and layer.
    Session s = RunSession("type OE\nclick left 150 125\ndump erased.json\ntype UE\n", WithLines({A}));
    ASSERT_EQ(s.status, 0) << s.failure;
    const nlohmann::json erased = s.DumpFile("erased.json");
    EXPECT_EQ(erased["line_count"], 0);
    EXPECT_EQ(AsRecord(erased["line_after"]), A);
    EXPECT_TRUE(erased["drawing_changed"].get<bool>());
    EXPECT_EQ(DumpedLines(s.dump), std::vector<Record>{A});
    EXPECT_TRUE(s.Traced("DrawLine 100 100 200 150 0 0"));
    EXPECT_TRUE(s.Traced("DrawBox 284 420 500 426 0 -1"));
    EXPECT_TRUE(s.Traced("DrawText \"lines  0% Text 0%\" 284 420 0 14"));
}

// Erasing does not close the gap by moving all later lines down. The last record, at y 200, moves
// into slot 2, the others keep their slots, and the erased one turns up in line_after. Code that
// remembers slot numbers must therefore not rely on them after an erase.
TEST(ObjectEraseSession, TheLastLineTakesTheErasedSlot)
{
    const std::vector<Record> ten = TenLines();
    Session s = RunSession("type OE\nclick left 200 60\n", WithLines(ten));
    ASSERT_EQ(s.status, 0) << s.failure;
    const std::vector<Record> lines = DumpedLines(s.dump);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], ten[9]);
    EXPECT_EQ(lines[8], ten[8]);
    EXPECT_EQ(AsRecord(s.dump["line_after"]), ten[2]);
    EXPECT_EQ(s.Pixel(200, 60), 0);
}

TEST(ObjectEraseSession, EscAtThePickKeepsTheLine)
{
    Session s = RunSession("type OE\nkey esc\n", WithLines({A}));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(DumpedLines(s.dump), std::vector<Record>{A});
    EXPECT_FALSE(s.dump["drawing_changed"].get<bool>());
}

TEST(ObjectCopySession, TheCountIsTypedOrTakenFromAClick)
{
    // A clicked position is turned into a count by measuring how many offsets it lies from the
    // line's start, along the offset; only copies starting before the click are made. With offset
    // 10, x 137 is 3.7 offsets away and gives 3, while x 130 is exactly 3 away and gives 2. With 5
    // upwards, y 80 is 4 offsets away and gives 3. A click on the other side, or a zero offset,
    // gives none.
    struct Case {
        const char* name;
        const char* offset;       // typed: x to the right, y upwards
        std::string count;        // typed or clicked
        float dx, dy;             // of the first copy, as stored
        int copies;
    };
    // Line A starts at (100, 100).
    const Case cases[] = {
        {"typed 4", "10,0", "type 4\nkey enter\n", 10, 0, 4},
        {"typed 2.5 rounds to even", "10,0", "type 2.5\nkey enter\n", 10, 0, 2},
        {"a click 3.7 offsets away", "10,0", "click left 137 300\n", 10, 0, 3},
        {"a click exactly 3 offsets away", "10,0", "click left 130 300\n", 10, 0, 2},
        {"a click before the line", "10,0", "click left 90 300\n", 10, 0, 0},
        {"a click above the line with an offset upwards", "0,5", "click left 400 80\n", 0, -5, 3},
        {"a click below the line with an offset upwards", "0,5", "click left 400 120\n", 0, -5, 0},
        {"no offset and a click", "0,0", "click left 400 300\n", 0, 0, 0},
        {"a right click", "10,0", "click right 137 300\n", 10, 0, 0},
        {"a typed negative count", "10,0", "type -3\nkey enter\n", 10, 0, 0},
    };
    for (const Case& c : cases) {
        Session s = RunSession("type OC\nclick left 150 125\ntype " + std::string(c.offset) + "\nkey enter\n" + c.count,
                               WithLines({A}));
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        const std::vector<Record> lines = DumpedLines(s.dump);
        ASSERT_EQ(static_cast<int>(lines.size()), 1 + c.copies) << c.name;
        EXPECT_EQ(lines[0], A) << c.name;
        for (int k = 1; k <= c.copies; ++k) {
            // Copy k lies k whole offsets from the original and sits in slot k, behind the line it
            // was made from.
            EXPECT_EQ(lines[k], Shifted(A, c.dx * static_cast<float>(k), c.dy * static_cast<float>(k))) << c.name << " " << k;
        }
    }
}

TEST(ObjectCopySession, CopiesAreDrawnAndTheHighlightGoes)
{
    Session s = RunSession("type OC\nclick left 200 100\ntype 0,20\nkey enter\ntype 2\nkey enter\n", WithLines({Dashed}));
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 3);
    // The offset 0,20 points upwards, so the copies are stored at y 80 and y 60, with the pen and
    // layer of the original.
    EXPECT_EQ(AsRecord(s.dump["lines"][2]), Shifted(Dashed, 0, -40));
    EXPECT_TRUE(s.Traced("DrawLine 100 100 300 100 15 0"));
    EXPECT_TRUE(s.Traced("DrawLine 100 80 300 80 3 204"));
    EXPECT_TRUE(s.Traced("DrawLine 100 60 300 60 3 204"));
    EXPECT_TRUE(s.Traced("DrawText \"Enter Number of copies or loc 2\" 10 418 0 14"));
    for (int y : {60, 80, 100}) {
        EXPECT_EQ(s.Pixel(100, y), 3) << y;
        // Pixel 102 falls into a gap of pattern 204. On the original at y 100, a solid highlight
        // left behind would show as 15 at this place.
        EXPECT_EQ(s.Pixel(102, y), 0) << y << ": a gap of the dashes";
    }
    // The usage field shows the three lines.
    EXPECT_EQ(s.TraceWith("DrawText \"lines ").back(), "DrawText \"lines  0% Text 0%\" 284 420 0 14");
    EXPECT_TRUE(s.Traced("SetViewport 0 0 638 399"));
}

TEST(ObjectCopySession, CopiesTheFullStoreRefusesAreSkippedQuietly)
{
    // Raises the count to two below the capacity without filling the slots between, so only two of
    // the five requested copies find room. They land in slots 11998 and 11999, which is why the
    // last one is shifted by 20.
    SessionOptions options = WithLines({A}, [](Program& p) { p.lines.LineCount = p.lines.LineCapacity - 2; });
    Session s = RunSession("type OC\nclick left 150 125\ntype 10,0\nkey enter\ntype 5\nkey enter\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["line_count"], 12000);
    EXPECT_EQ(AsRecord(s.dump["lines"][11999]), Shifted(A, 20, 0));
    EXPECT_EQ(s.dump["tones"], 0);
    EXPECT_TRUE(s.TraceWith("DrawText \"Out of memory").empty());
}

// The line moves by the difference between reference and destination. The clicks (150, 125) and
// (250, 225) give 100, 100, and a typed 10,5 is taken from the reference, with y upwards. The
// right click at (398, 302) takes the end point (400, 300) of the far line, so the move is 10, 10
// and not 12, 8.
TEST(ObjectMoveSession, TheLineMovesByAClickedOrTypedDestination)
{
    struct Case {
        const char* name;
        std::string steps;   // reference and destination
        float dx, dy;        // as stored
    };
    const Case cases[] = {
        {"typed 10,5 goes right and up", "click left 300 300\ntype 10,5\nkey enter\n", 10, -5},
        {"two clicks", "click left 150 125\nclick left 250 225\n", 100, 100},
        {"a right click takes the nearest end point", "click right 398 302\nclick left 410 310\n", 10, 10},
        {"Alt shows the crosshair meanwhile", "hold alt\nmove 300 300\nfree alt\nclick left 300 300\nclick left 290 310\n", -10, 10},
    };
    const Record far = {400, 300, 500, 300, 15, 1};
    for (const Case& c : cases) {
        Session s = RunSession("type OM\nclick left 150 125\n" + c.steps, WithLines({A, far}));
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        EXPECT_EQ(DumpedLines(s.dump), (std::vector<Record>{Shifted(A, c.dx, c.dy), far})) << c.name;
        EXPECT_TRUE(s.dump["drawing_changed"].get<bool>()) << c.name;
        EXPECT_EQ(s.dump["pending"], nlohmann::json::parse("[0, 0]")) << c.name;
    }
}

TEST(ObjectMoveSession, TheMovedLineKeepsItsSlotPenAndLayerAndIsDrawnWhereItWent)
{
    Session s = RunSession("type OM\nclick left 200 100\nclick left 100 100\nclick left 100 150\n", WithLines({Dashed, A}));
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(DumpedLines(s.dump), (std::vector<Record>{Shifted(Dashed, 0, 50), A}));
    EXPECT_TRUE(s.Traced("DrawLine 100 100 300 100 15 0"));
    EXPECT_TRUE(s.Traced("DrawLine 100 100 300 100 0 0"));
    // Only the last drawing at the new place counts: whatever was drawn there before, the line has
    // to finish in its own colour and pattern.
    EXPECT_EQ(s.TraceWith("DrawLine 100 150 300 150 ").back(), "DrawLine 100 150 300 150 3 204");
    // The point is at x 250 because the other line also starts at (100, 100) but ends at x 200, so
    // nothing else can colour this spot.
    EXPECT_EQ(s.Pixel(250, 100), 0);
    EXPECT_EQ(s.Pixel(100, 150), 3);
}

// The cases stop each command at each of its questions, both before anything is typed and in the
// middle of typing. Up to the last answer nothing may be written to the store, so that Esc has
// only the highlight to undo.
TEST(ObjectSession, EscAtAnyQuestionKeepsTheLineAndRemovesItsHighlight)
{
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"OC at the offset", "type OC\nclick left 200 100\nkey esc\n"},
        {"OC at the count", "type OC\nclick left 200 100\ntype 10,0\nkey enter\nkey esc\n"},
        {"OC in the typed count", "type OC\nclick left 200 100\ntype 10,0\nkey enter\ntype 3\nkey esc\n"},
        {"OM at the reference", "type OM\nclick left 200 100\nkey esc\n"},
        {"OM at the destination", "type OM\nclick left 200 100\nclick left 50 50\nkey esc\n"},
        {"OM in the typed destination", "type OM\nclick left 200 100\nclick left 50 50\ntype 10,5\nkey esc\n"},
        {"OC at the pick", "type OC\nkey esc\n"},
        {"OM at the pick", "type OM\nkey esc\n"},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script, WithLines({Dashed}));
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        EXPECT_EQ(DumpedLines(s.dump), std::vector<Record>{Dashed}) << c.name;
        EXPECT_FALSE(s.dump["drawing_changed"].get<bool>()) << c.name;
        const std::vector<std::string> drawn = s.TraceWith("DrawLine 100 100 300 100 ");
        // The trace may hold no drawing of this line, and calling back() on an empty vector would
        // be undefined.
        if (!drawn.empty()) {
            EXPECT_EQ(drawn.back(), "DrawLine 100 100 300 100 3 204") << c.name;
        }
        EXPECT_EQ(s.Pixel(102, 100), 0) << c.name << ": no highlight left in a gap";
    }
}

// The text stroke and the circle are both centred on the click at (150, 125), while the only line
// starts at (400, 300). The expected records show that the pick passes over them and takes that
// distant line.
TEST(ObjectSession, TextAndCirclesUnderThePointerAreLeftAlone)
{
    const Record far = {400, 300, 500, 300, 15, 1};
    struct Case {
        const char* name;
        std::string script;
        std::vector<Record> lines;
    };
    const Case cases[] = {
        {"OE", "type OE\nclick left 150 125\n", {}},
        {"OC", "type OC\nclick left 150 125\ntype 0,10\nkey enter\ntype 1\nkey enter\n", {far, Shifted(far, 0, -10)}},
        {"OM", "type OM\nclick left 150 125\nclick left 150 125\nclick left 160 135\n", {Shifted(far, 10, 10)}},
    };
    for (const Case& c : cases) {
        SessionOptions options = WithLines({far}, [](Program& p) {
            PutStrokeRecord(p, 140, 120, 160, 130, 1);
            PutCircleRecord(p, 150, 125, 10, 1);
        });
        options.emsPages = 0;
        Session s = RunSession(c.script, options);
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        EXPECT_EQ(DumpedLines(s.dump), c.lines) << c.name;
        EXPECT_EQ(s.dump["text"], nlohmann::json::parse("[[140, 120, 160, 130, 1]]")) << c.name;
        EXPECT_EQ(s.dump["circles"], nlohmann::json::parse("[[150, 125, 10, 1]]")) << c.name;
    }
}

TEST(ObjectSession, ARunningChainEndsBeforeTheCommandTakesItsPoints)
{
    const std::string copy = "type OC\nclick left 150 125\ntype 10,0\nkey enter\ntype 1\nkey enter\n";
    const std::string move = "type OM\nclick left 150 125\nclick left 150 125\nclick left 160 125\n";
    for (const std::string& command : {copy, move}) {
        // The chain begun at (50, 350) must be over before the command reads its clicks, or they
        // would add segments. The clicks after the command start a new chain, whose single segment
        // is the last record: three lines in all after a copy, two after a move.
        Session s = RunSession("click left 50 350\nmove 120 300\n" + command + "click left 400 350\nclick left 450 350\nclick middle\n",
                               WithLines({A}));
        ASSERT_EQ(s.status, 0) << command << s.failure;
        const std::vector<Record> lines = DumpedLines(s.dump);
        ASSERT_FALSE(lines.empty()) << command;
        EXPECT_EQ(lines.back(), (Record{400, 350, 450, 350, 15, 1})) << command;
        EXPECT_EQ(lines.size(), command == copy ? 3u : 2u) << command;
        EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << command << ": no band left";
        // The band is drawn and erased in pairs; before the pick it is gone.
        int bandLines = 0;
        for (const std::string& line : s.trace) {
            // Counting stops at the command's first prompt, because only the band's state at that
            // moment matters. Calling rfind with position 0 tests whether the text starts with the
            // given words.
            if (line.rfind("DrawText \"Locate object to ", 0) == 0) {
                break;
            }
            bandLines += line.rfind("DrawLine 50 350 ", 0) == 0 ? 1 : 0;
        }
        // Without this check a session that showed no band at all would pass the even-number test
        // below, as zero is even.
        EXPECT_GT(bandLines, 0) << command;
        EXPECT_EQ(bandLines % 2, 0) << command << ": the band is still shown at the pick";
    }
}

TEST(ObjectSession, CopiesAndMovesBeyondWhatTheDrawingHoldsAreNotMade)
{
    struct Case {
        const char* name;
        std::string script;
        int lines;
    };
    // The limit is applied to each copy by itself. With an offset of 1e18 the first copy fits, but
    // the next, at about 2e18, does not, which leaves two lines. With 1e30 not even the first
    // fits, and a move that far leaves the line where it was.
    const Case cases[] = {
        {"OC: only the first of three far copies fits", "type OC\nclick left 150 125\ntype 1e18,0\nkey enter\ntype 3\nkey enter\n", 2},
        {"OC: no copy at all", "type OC\nclick left 150 125\ntype 1e30,0\nkey enter\ntype 2\nkey enter\n", 1},
        {"OM: the line stays", "type OM\nclick left 150 125\nclick left 150 125\ntype 0,1e30\nkey enter\n", 1},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script, WithLines({A}));
        ASSERT_EQ(s.status, 0) << c.name << s.failure;
        EXPECT_EQ(s.dump["line_count"], c.lines) << c.name;
        EXPECT_EQ(AsRecord(s.dump["lines"][0]), A) << c.name;
        EXPECT_EQ(FirstUnfitValue(s.p()), "") << c.name;
    }
}
