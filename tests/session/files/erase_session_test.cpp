// ER, UE and ED in whole sessions: what comes back, in which order, and what ED keeps.
#include <gtest/gtest.h>

#include <array>

#include "store/store.h"
#include "support/session.h"

namespace {

using Line = std::array<float, 4>;

// Stores known lines before the run, or draws them by clicks, lets a script erase and take back,
// and compares the order in the store and the traced drawing calls. WithLines fills the store,
// DumpedLines reads it back as bare coordinates, and Drawn gives the trace text expected for a
// line: colour 0 where it is wiped, 13 where UE brings it back. These three lines join end to end
// but differ in their coordinates, so each can be told apart in dump and trace.
const Line A = {100, 100, 200, 150};
const Line B = {200, 150, 300, 50};
const Line C = {300, 50, 300, 200};

// Lines of pen 15 on layer 1, stored before the run starts.
SessionOptions WithLines(std::vector<Line> lines, std::function<void(Program&)> then = {})
{
    SessionOptions options;
    // Both are captured by value because the function runs later, when the parameters of WithLines
    // are gone.
    options.prepare = [lines, then](Program& p) {
        for (const Line& l : lines) {
            AddLine(p, l[0], l[1], l[2], l[3], 15, 1);
        }
        // Calling an empty std::function throws, so the default must be skipped.
        if (then) {
            then(p);
        }
    };
    return options;
}

std::vector<Line> DumpedLines(const nlohmann::json& dump)
{
    std::vector<Line> lines;
    for (const nlohmann::json& row : dump["lines"]) {
        // Pen and layer are dropped, so comparisons see coordinates and order only.
        lines.push_back({row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()});
    }
    return lines;
}

// The trace line of a stored line drawn at view scale 1 in the given colour, solid.
std::string Drawn(const Line& l, int colour)
{
    // Cast to int, since std::to_string of a float would give 100.000000 where the trace has 100.
    // Line C in colour 13 becomes DrawLine 300 50 300 200 13 0.
    return "DrawLine " + std::to_string(static_cast<int>(l[0])) + " " + std::to_string(static_cast<int>(l[1])) + " " +
           std::to_string(static_cast<int>(l[2])) + " " + std::to_string(static_cast<int>(l[3])) + " " +
           std::to_string(colour) + " 0";
}

}  // namespace

TEST(EraseSession, ErTwiceThenUeTwiceBringsBothBackInTheirOldOrder)
{
    // Erased lines come back last first: ER takes C, then B, and UE returns B, then C, which
    // restores A, B, C.
    Session s = RunSession("type ER\ntype ER\ntype UE\ntype UE\n", WithLines({A, B, C}));
    EXPECT_EQ(DumpedLines(s.dump), (std::vector<Line>{A, B, C}));
    EXPECT_TRUE(s.Traced(Drawn(C, 0)));
    EXPECT_TRUE(s.Traced(Drawn(B, 0)));
    EXPECT_TRUE(s.Traced(Drawn(B, 13)));
    EXPECT_TRUE(s.Traced(Drawn(C, 13)));
    EXPECT_TRUE(s.Traced("DrawBox 284 420 500 426 0 -1"));
    EXPECT_TRUE(s.dump["drawing_changed"].get<bool>());
}

TEST(EraseSession, RemovalInTheMiddleThenUeReturnsTheLineAsTheLast)
{
    // What OE does: the last line takes the removed one's slot.
    Session s = RunSession("type UE\n", WithLines({A, B, C}, [](Program& p) { RemoveLine(p, 2); }));
    // RemoveLine counts from 1, so 2 is B; C moves into its slot, and UE appends B behind it.
    EXPECT_EQ(DumpedLines(s.dump), (std::vector<Line>{A, C, B}));
    EXPECT_TRUE(s.Traced(Drawn(B, 13)));
}

TEST(EraseSession, ANewLineAfterAnEraseLeavesNothingToTakeBack)
{
    // ER takes B and the clicked line follows A in the store; a UE that still had B would make
    // three lines.
    Session s = RunSession("type ER\nclick left 20 300\nclick left 60 300\nclick middle\ntype UE\n", WithLines({A, B}));
    const std::vector<Line> lines = DumpedLines(s.dump);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], A);
    EXPECT_NE(lines[1], B);
    for (const std::string& line : s.TraceWith("DrawLine")) {
        EXPECT_EQ(line.find(" 13 0"), std::string::npos) << line;
    }
}

TEST(EraseSession, EdErasesOnlyOnY)
{
    struct Case {
        const char* key;
        int lines;
    };
    const Case cases[] = {{"y", 0}, {"Y", 0}, {"n", 2}, {"space", 2}, {"esc", 2}};
    for (const Case& c : cases) {
        // The view and line type start away from the values ED resets to, so that a reset shows:
        // scale 2 must become 1 and offset 5 must become 0.
        SessionOptions options = WithLines({A, B}, [](Program& p) {
            p.drawing.DrawingName = "HOUSE";
            p.current.CurrentColour = 12;
            p.current.CurrentLayer = 7;
            p.current.CurrentLineType = 204;
            p.view.ViewScale = 2;
            p.view.ViewOffsetX = 5;
        });
        Session s = RunSession(std::string("type ED\nkey ") + c.key + "\n", options);
        EXPECT_EQ(s.dump["line_count"], c.lines) << c.key;
        EXPECT_TRUE(s.Traced("DrawText \"Erase drawing!! Are you sure?\" 10 418 0 14")) << c.key;
        // The same text in colour 0 wipes the question, whatever the answer was.
        EXPECT_TRUE(s.Traced("DrawText \"Erase drawing!! Are you sure?\" 10 418 0 0")) << c.key;
        EXPECT_EQ(s.dump["drawing_name"], "HOUSE") << c.key;
        EXPECT_EQ(s.dump["current"]["colour"], 12) << c.key;
        EXPECT_EQ(s.dump["current"]["layer"], 7) << c.key;
        EXPECT_TRUE(s.dump["drawing_changed"].get<bool>()) << c.key;
        if (c.lines == 0) {
            EXPECT_EQ(s.dump["current"]["line_type"], 0) << c.key;
            EXPECT_EQ(s.dump["view"]["scale"], 1) << c.key;
            EXPECT_EQ(s.dump["view"]["offset_x"], 0) << c.key;
            EXPECT_TRUE(s.Traced("SetViewport 1 15 638 399")) << c.key;
        } else {
            EXPECT_EQ(s.dump["current"]["line_type"], 204) << c.key;
            EXPECT_EQ(s.dump["view"]["scale"], 2) << c.key;
        }
    }
}

TEST(EraseSession, UeAfterEdTakesNothingBack)
{
    Session s = RunSession("type ED\nkey y\ntype UE\n", WithLines({A, B}));
    EXPECT_EQ(s.dump["line_count"], 0);
    for (const std::string& line : s.TraceWith("DrawLine")) {
        EXPECT_EQ(line.find(" 13 0"), std::string::npos) << line;
    }
}

TEST(EraseSession, ErDuringAChainEndsItAndTakesItsLastLine)
{
    // No middle click ends this chain, so ER has to; the move after it must find no chain left to
    // stretch.
    Session s = RunSession("click left 100 100\nclick left 200 150\nmove 250 250\ntype ER\nmove 300 300\n");
    EXPECT_EQ(s.dump["line_count"], 0);
    EXPECT_EQ(s.dump["click_count"], 0);
    EXPECT_TRUE(s.Traced("DrawLine 100 100 200 150 0 0"));
}
