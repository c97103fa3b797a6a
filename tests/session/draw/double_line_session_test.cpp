// Double lines through whole sessions: DD and TH with their status field, a chain of pairs
// joined at its corners, travel order until the middle click, and the way commands end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace {

using Record = std::vector<float>;

// The endpoints of a dumped record, read back as the 32-bit reals they were written from.
Record Ends(const nlohmann::json& row)
{
    return {row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()};
}

std::string Thickness(const std::string& left, const std::string& right)
{
    return "type TH\ntype " + left + "\nkey enter\ntype " + right + "\nkey enter\n";
}

// Centre path (100, 100) -> (200, 100) -> (200, 200) -> (100, 200) with offsets 2 and 3.
const std::string ThreeSegments = Thickness("2", "3") +
                                  "type DD\nclick left 100 100\nclick left 200 100\nclick left 200 200\n"
                                  "click left 100 200\ndump mid.json\nclick middle\n";

}  // namespace

TEST(DoubleLineSession, ThreeSegmentsStoreSixLinesJoinedTwice)
{
    Session s = RunSession(ThreeSegments);
    ASSERT_EQ(s.status, 0) << s.failure;
    const nlohmann::json mid = s.DumpFile("mid.json");
    ASSERT_EQ(mid["line_count"], 6);
    EXPECT_EQ(mid["double_line"]["segments"], 3);
    EXPECT_EQ(mid["double_line"]["mode"], true);
    const Record during[] = {
        {100, 98, 202, 98},   {100, 103, 197, 103}, {202, 98, 202, 202},
        {197, 103, 197, 197}, {202, 202, 100, 202}, {197, 197, 100, 197},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Ends(mid["lines"][i]), during[i]) << "line " << i + 1 << " in travel order";
    }
    ASSERT_EQ(s.dump["line_count"], 6);
    EXPECT_EQ(Ends(s.dump["lines"][4]), (Record{100, 202, 202, 202})) << "X1 <= X2 once the chain ends";
    EXPECT_EQ(Ends(s.dump["lines"][5]), (Record{100, 197, 197, 197}));
    EXPECT_EQ(Ends(s.dump["lines"][2]), during[2]);
    EXPECT_EQ(s.dump["double_line"]["mode"], false);
    EXPECT_EQ(s.dump["double_line"]["segments"], 0);
    EXPECT_EQ(s.dump["tones"], 0);
    // The joined corners on the screen; the centre path is not drawn.
    EXPECT_EQ(s.Pixel(202, 98), 15);
    EXPECT_EQ(s.Pixel(197, 197), 15);
    EXPECT_EQ(s.Pixel(150, 100), 0);
    EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << "no band left behind";
}

TEST(DoubleLineSession, StartUpOffsetsPutTheFirstLineOnTheCentreLine)
{
    Session s = RunSession("type DD\nclick left 100 100\nclick left 100 200\nclick middle\n");
    ASSERT_EQ(s.dump["line_count"], 2);
    EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{100, 100, 100, 200}));
    EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{96.5f, 100, 96.5f, 200})) << "3.5 right of the travel downwards";
    EXPECT_EQ(s.dump["lines"][1][4], 15);
    EXPECT_EQ(s.Pixel(100, 150), 15);
    EXPECT_EQ(s.Pixel(96, 150), 15) << "96.5 rounds to even";
}

TEST(DoubleLineSession, DoubleDrawShowsItsOffsetsInTheCurrentColourWhileOn)
{
    SessionOptions options;
    options.prepare = [](Program& p) { p.current.CurrentColour = 12; };
    Session s = RunSession("type DD\ndump on.json\ntype DD\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.DumpFile("on.json")["double_line"]["mode"], true);
    EXPECT_EQ(s.dump["double_line"]["mode"], false);
    const std::vector<std::string> numbers = s.TraceWith("DrawText \" 0 3.5\" 308 412 0 ");
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(numbers[0], "DrawText \" 0 3.5\" 308 412 0 12");
    EXPECT_EQ(numbers[1], "DrawText \" 0 3.5\" 308 412 0 14");
}

TEST(DoubleLineSession, ThicknessRedrawsItsStatusFieldOrKeepsBothOffsetsOnEsc)
{
    struct Case {
        const char* script;
        float left, right;
        bool redrawn;
    };
    const Case cases[] = {
        {"type TH\ntype 1.5\nkey enter\ntype -2\nkey enter\n", 1.5f, -2.0f, true},
        {"type TH\ntype 1.5\nkey enter\ntype 2\nkey esc\n", 0.0f, 3.5f, false},
        {"type TH\nkey esc\n", 0.0f, 3.5f, false},
        {"type TH\ntype abc\nkey enter\ntype 4x\nkey enter\n", 0.0f, 4.0f, true},
    };
    for (const Case& c : cases) {
        Session s = RunSession(c.script);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["double_line"]["left"].get<float>(), c.left) << c.script;
        EXPECT_EQ(s.dump["double_line"]["right"].get<float>(), c.right) << c.script;
        EXPECT_EQ(s.Traced("DrawText \"TH, 0 3.5\" 284 412 0 0"), c.redrawn) << c.script;
    }
    Session s = RunSession(cases[0].script);
    EXPECT_TRUE(s.Traced("DrawText \"TH, 1.5-2\" 284 412 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Double line offset #2 -2\" 10 418 0 14"));
}

TEST(DoubleLineSession, PairsSurviveARedrawAndEndWithACommandThatEndsTheChain)
{
    // RD redraws and keeps the chain; RE finishes it: the pairs get X1 <= X2 and DD goes off.
    Session s = RunSession(Thickness("2", "3") +
                           "type DD\nclick left 200 100\nclick left 100 100\ntype RD\nclick left 100 200\n"
                           "dump mid.json\ntype RE\nkey esc\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    const nlohmann::json mid = s.DumpFile("mid.json");
    ASSERT_EQ(mid["line_count"], 4);
    EXPECT_EQ(mid["double_line"]["segments"], 2);
    EXPECT_EQ(Ends(mid["lines"][0]), (Record{200, 102, 102, 102})) << "leftwards, joined on the inside, travel order";
    EXPECT_EQ(s.dump["double_line"]["mode"], false);
    EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{102, 102, 200, 102}));
    EXPECT_EQ(s.dump["click_count"], 0);
}

TEST(DoubleLineSession, ACommandThatStoresLinesMidChainLeavesThemAloneAndOrdersOnlyThePairs)
{
    // A leftwards pair (slots 2 and 3, travel order X1 > X2), then a finishing command that
    // appends records of its own behind it.
    struct Case {
        const char* command;
        std::string script;
        std::vector<Record> after;  // slots 4 ... as the command left them
    };
    const std::string pair = "type DD\nclick left 300 100\nclick left 200 100\n";
    const Case cases[] = {
        {"RE", pair + "type RE\nclick left 400 300\nclick left 450 350\n",
         {{400, 300, 400, 350}, {400, 350, 450, 350}, {450, 350, 450, 300}, {400, 300, 450, 300}}},
        {"SL", pair + "type SL\nclick left 250 250\ntype 2\nkey enter\n", {{300, 250, 200, 250}}},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [](Program& p) {
            LineStore& ls = p.lines;
            ls.LineCount = 1;
            ls.X1[1] = 300;  // kept right to left: SL pieces keep the picked line's direction
            ls.Y1[1] = 250;
            ls.X2[1] = 100;
            ls.Y2[1] = 250;
            ls.Pen[1] = 15;
            ls.Layer[1] = 1;
        };
        Session s = RunSession(c.script, options);
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["line_count"], 3 + static_cast<int>(c.after.size())) << c.command;
        EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{200, 100, 300, 100})) << c.command << ": the pair gets X1 <= X2";
        EXPECT_EQ(Ends(s.dump["lines"][2]), (Record{200, 96.5f, 300, 96.5f})) << c.command;
        for (size_t k = 0; k < c.after.size(); ++k) {
            EXPECT_EQ(Ends(s.dump["lines"][3 + k]), c.after[k]) << c.command << ": slot " << 4 + k;
        }
        EXPECT_EQ(s.dump["double_line"]["mode"], false) << c.command;
    }
}

TEST(DoubleLineSession, APairThatDoesNotStartWhereThePreviousOneEndedIsNotJoinedToIt)
{
    // The blanked screen comes back regenerated, which ends the chain; double drawing stays
    // on and the next two clicks draw a pair somewhere else.
    Session s = RunSession("type DD\nclick left 100 100\nclick left 200 100\nwait 901\nmove 250 250\n"
                           "move 260 260\nclick left 300 300\nclick left 300 200\nclick middle\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 4);
    EXPECT_EQ(Ends(s.dump["lines"][0]), (Record{100, 100, 200, 100}));
    EXPECT_EQ(Ends(s.dump["lines"][1]), (Record{100, 103.5f, 200, 103.5f}));
    EXPECT_EQ(Ends(s.dump["lines"][2]), (Record{300, 300, 300, 200}));
    EXPECT_EQ(Ends(s.dump["lines"][3]), (Record{303.5f, 300, 303.5f, 200}));
    EXPECT_EQ(s.dump["tones"], 0);
}
