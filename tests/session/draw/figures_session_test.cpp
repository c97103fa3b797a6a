// Arrowheads, rectangles and segmented lines through whole sessions: what is stored, in
// which order, what the screen shows, and the ways each command changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/records.h"
#include "support/session.h"

namespace {

using Record = std::vector<float>;

// A dumped record (endpoints, pen, layer) read back as the 32-bit reals it was written from.
Record AsRecord(const nlohmann::json& row)
{
    // The whole row is copied, and comparing vectors also compares their lengths, so a row with
    // one value too many or too few fails as well.
    Record r;
    for (const nlohmann::json& v : row) {
        r.push_back(v.get<float>());
    }
    return r;
}

// Leaves out pen and layer, for checks where only the geometry matters.
Record Ends(const nlohmann::json& row)
{
    return {row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>()};
}

// Puts records straight into the store before start-up.
void PutLines(Program& p, const std::vector<Record>& records)
{
    // Each record must hold six values, because r[4] and r[5] are read unchecked; the four-value
    // form that Ends returns does not fit here.
    for (const Record& r : records) {
        PutLineRecord(p, r[0], r[1], r[2], r[3], r[4], r[5]);
    }
}

}  // namespace

// The segment takes the current line type in its pen, 15 + 204 / 1000 = 15.204, while the barbs
// get the bare colour 15. All of them go to the current layer, 2.
TEST(ArrowSession, TheNextSegmentGetsBarbsAtItsStartAndOnlyIt)
{
    struct Case {
        const char* direction;
        std::string clicks;
        Record segment, barb1, barb2;
    };
    // Text size 4 is 0.5 internally: barbs 3 long and 1 to either side.
    const Case cases[] = {
        {"rightwards", "click left 100 100\nclick left 200 100\n", {100, 100, 200, 100, 15.204f, 2},
         {100, 100, 103, 99, 15, 2}, {100, 100, 103, 101, 15, 2}},
        {"leftwards", "click left 200 100\nclick left 100 100\n", {100, 100, 200, 100, 15.204f, 2},
         {197, 99, 200, 100, 15, 2}, {197, 101, 200, 100, 15, 2}},
    };
    // The tip belongs to the first click, not to the smaller x. Leftwards it is (200, 100), so the
    // free ends lie 3 along the travel at x = 197, y = 99 and 101. Records are stored with the
    // smaller x first, which makes the tip their second end.
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [](Program& p) {
            p.current.CurrentLineType = 204;
            p.current.CurrentLayer = 2;
        };
        // The third click continues the chain from the second, giving one more segment. It must
        // come without barbs, hence 1 + 2 + 1 = 4 records.
        Session s = RunSession("type AP\n" + c.clicks + "click left 200 200\nclick middle\n", options);
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["line_count"], 4) << c.direction << ": the segment, two barbs, one plain segment";
        EXPECT_EQ(AsRecord(s.dump["lines"][0]), c.segment) << c.direction;
        EXPECT_EQ(AsRecord(s.dump["lines"][1]), c.barb1) << c.direction;
        EXPECT_EQ(AsRecord(s.dump["lines"][2]), c.barb2) << c.direction;
        EXPECT_EQ(s.dump["lines"][3][4].get<float>(), 15.204f) << c.direction;
        // A barb's first stored end is the tip in the rightwards case and the free end in the
        // leftwards one.
        EXPECT_EQ(s.Pixel(c.barb1[0], c.barb1[1]), 15) << c.direction;
        EXPECT_EQ(s.Pixel(c.barb2[0], c.barb2[1]), 15) << c.direction;
    }
}

TEST(ArrowSession, APairOfDoubleLinesLeavesTheArrowArmed)
{
    Session s = RunSession("type DD\ntype AP\nclick left 100 100\nclick left 200 100\nclick middle\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    // AP ends double drawing as any finishing command does, so the segment is a single line.
    EXPECT_EQ(s.dump["line_count"], 3);
    // Three clicks in double drawing give two pairs, four records. The middle click then ends both
    // the chain and double drawing, so the next two clicks draw a single segment, which takes the
    // barbs: 4 + 1 + 2 = 7.
    Session d = RunSession("type AP\ntype DD\nclick left 100 100\nclick left 200 100\nclick left 300 200\n"
                           "click middle\nclick left 100 300\nclick left 200 300\nclick middle\n");
    ASSERT_EQ(d.status, 0) << d.failure;
    ASSERT_EQ(d.dump["line_count"], 7) << "two pairs, then the single segment with its barbs";
    // Index 4 is the single segment, so 5 is its first barb, from the tip (100, 300) to 3 along
    // and 1 up.
    EXPECT_EQ(Ends(d.dump["lines"][5]), (Record{100, 300, 103, 299}));
}

// The path leaves the first corner vertically and runs round back to it. Only a side travelled
// right to left is turned round: the closing side (200, 100) -> (100, 100) is stored from x = 100,
// while vertical sides keep their travel direction, as in (100, 100, 100, 50).
TEST(RectangleSession, FourSidesFromTheFirstCornerEachWithTheSmallerXFirst)
{
    struct Case {
        const char* corners;
        std::vector<Record> sides;
    };
    const Case cases[] = {
        {"click left 100 100\nclick left 200 50\n",
         {{100, 100, 100, 50}, {100, 50, 200, 50}, {200, 50, 200, 100}, {100, 100, 200, 100}}},
        {"click left 200 50\nclick left 100 100\n",
         {{200, 50, 200, 100}, {100, 100, 200, 100}, {100, 100, 100, 50}, {100, 50, 200, 50}}},
        {"click left 100 100\ntype 50,20\nkey enter\n",  // typed: 50 right, 20 up
         {{100, 100, 100, 80}, {100, 80, 150, 80}, {150, 80, 150, 100}, {100, 100, 150, 100}}},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [](Program& p) {
            p.current.CurrentColour = 11;
            p.current.CurrentLayer = 3;
        };
        Session s = RunSession(std::string("type RE\n") + c.corners, options);
        ASSERT_EQ(s.status, 0) << s.failure;
        ASSERT_EQ(s.dump["line_count"], 4) << c.corners;
        for (int k = 0; k < 4; ++k) {
            // The line type is left at its default, so the pen is the plain colour 11; pen and
            // layer complete the six values that AsRecord returns.
            Record side = c.sides[k];
            side.push_back(11);
            side.push_back(3);
            EXPECT_EQ(AsRecord(s.dump["lines"][k]), side) << c.corners << " side " << k + 1;
        }
        // An outline w by h covers 2w + 2h pixels, each corner counted once: 300 for 100 by 50,
        // 140 for the typed 50 by 20. The second side's X2 tells the sizes apart, being 200 in
        // both clicked cases and 150 in the typed one.
        EXPECT_EQ(s.CountPixels(11, 0, 15, 639, 398), c.sides[1][2] == 200 ? 2 * 100 + 2 * 50 : 2 * 50 + 2 * 20)
            << c.corners;
        EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << c.corners << ": the rubber rectangle is gone";
        EXPECT_EQ(s.dump["click_count"], 0);
    }
}

TEST(RectangleSession, DashedSidesAreDrawnOverAClearedLine)
{
    SessionOptions options;
    options.prepare = [](Program& p) { p.current.CurrentLineType = 204; };
    Session s = RunSession("type RE\nclick left 100 100\nclick left 200 50\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["lines"][0][4].get<float>(), 15.204f);
    // The bottom side (100, 100)-(200, 100): two pixels on, two off.
    EXPECT_EQ(s.Pixel(100, 100), 15);
    // These pixels fit a pattern counted from the stored left end. Counted from x = 200, where the
    // travel along this side begins, x = 101 would be 99 steps in, and 99 mod 4 = 3 falls in a
    // gap.
    EXPECT_EQ(s.Pixel(101, 100), 15);
    EXPECT_EQ(s.Pixel(102, 100), 0);
    EXPECT_EQ(s.Pixel(103, 100), 0);
}

TEST(RectangleSession, SidesTheStoreRefusesAreSkipped)
{
    SessionOptions options;
    // Room is left for two of the four sides.
    options.prepare = [](Program& p) { p.lines.LineCount = p.lines.LineCapacity - 2; };
    Session s = RunSession("type RE\nclick left 100 100\nclick left 200 50\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    const LineStore& ls = s.p().lines;
    ASSERT_EQ(ls.LineCount, ls.LineCapacity);
    // Slots count from 1, so the last two, LineCount - 1 and LineCount, hold the first side (100,
    // 100, 100, 50) and the second (100, 50, 200, 50).
    EXPECT_EQ(ls.X1[ls.LineCount - 1], 100);
    EXPECT_EQ(ls.Y2[ls.LineCount], 50) << "the first two sides are stored";
    // One pixel is probed at the middle of each side, away from the corners that neighbouring
    // sides share.
    EXPECT_EQ(s.Pixel(100, 75), 15);
    EXPECT_EQ(s.Pixel(150, 50), 15);
    EXPECT_EQ(s.Pixel(200, 75), 0) << "the third side is neither stored nor drawn";
    EXPECT_EQ(s.Pixel(150, 100), 0);
    EXPECT_TRUE(s.Traced("DrawText \"lines  100% Text 0%\" 284 420 0 14"));
}

TEST(RectangleSession, EscAtEitherCornerStoresNothing)
{
    // The move in the second script stretches the rubber rectangle before Esc, so the pixel count
    // below also checks that it is removed.
    const char* scripts[] = {"type RE\nkey esc\n", "type RE\nclick left 100 100\nmove 150 150\nkey esc\n"};
    for (const char* script : scripts) {
        Session s = RunSession(script);
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["line_count"], 0) << script;
        EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << script;
    }
}

// A line from (300, 60) to (0, 0) in the middle of two others; the pick lands on it.
const std::vector<Record> ThreeLines = {
    {10, 300, 60, 350, 9, 1}, {300, 60, 0, 0, 12.204f, 4}, {400, 300, 500, 300, 10, 1}};
// (150, 30) is the exact midpoint of the second line. The script stops with the count still to be
// entered, so each test appends its own answer.
const std::string PickMiddle = "type SL\nclick left 150 30\n";

// Each piece advances by (-100, -20). The first two are appended behind the existing records and
// the last, (100, 20) -> (0, 0), overwrites slot 2, so the neighbours keep their slots and the
// count grows by two.
TEST(SegmentSession, IntoThreeThePickedRecordKeepsItsSlotAsTheLastPiece)
{
    SessionOptions options;
    options.prepare = [](Program& p) { PutLines(p, ThreeLines); };
    Session s = RunSession(PickMiddle + "type 3\nkey enter\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    ASSERT_EQ(s.dump["line_count"], 5);
    EXPECT_EQ(AsRecord(s.dump["lines"][0]), ThreeLines[0]);
    EXPECT_EQ(AsRecord(s.dump["lines"][1]), (Record{100, 20, 0, 0, 12.204f, 4})) << "the third piece";
    EXPECT_EQ(AsRecord(s.dump["lines"][2]), ThreeLines[2]);
    EXPECT_EQ(AsRecord(s.dump["lines"][3]), (Record{300, 60, 200, 40, 12.204f, 4})) << "pieces keep the direction";
    EXPECT_EQ(AsRecord(s.dump["lines"][4]), (Record{200, 40, 100, 20, 12.204f, 4}));
    EXPECT_EQ(s.dump["drawing_changed"], true);
    EXPECT_TRUE(s.Traced("DrawText \"Select line to segment \" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Enter number of segments 3\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawLine 300 60 0 0 15 0")) << "the highlight";
    EXPECT_TRUE(s.Traced("DrawLine 300 60 0 0 12 204")) << "the whole line in its own pen again";
    // The three lines use colours 9, 12 and 10, so a pixel of colour 15 here could not come from
    // their own pens.
    EXPECT_EQ(s.CountPixels(15, 1, 15, 638, 398), 0) << "no highlight left";
    // Below y = 15 the line still crosses some 225 columns; with half of them lit by the dashes
    // about 113 pixels remain, so 100 leaves a small margin.
    EXPECT_GT(s.CountPixels(12, 1, 15, 638, 398), 100);
}

TEST(SegmentSession, CountsAreRoundedHalvesToEven)
{
    struct Case {
        const char* typed;
        int pieces;
    };
    // 2.5 is the case that tells this rounding from halves going up, which would give 3; 1.5 and
    // 3.5 rule out cutting off the fraction.
    const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"1.5", 2}, {"2.6", 3}, {"4", 4}};
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [](Program& p) { PutLines(p, ThreeLines); };
        Session s = RunSession(PickMiddle + "type " + c.typed + "\nkey enter\n", options);
        ASSERT_EQ(s.status, 0) << s.failure;
        // One piece reuses the picked slot, so n pieces add n - 1 records.
        EXPECT_EQ(s.dump["line_count"], 3 + c.pieces - 1) << c.typed;
    }
}

TEST(SegmentSession, NothingChangesForOnePieceACountBelowOneEscOrAStoreTooFull)
{
    struct Case {
        const char* what;
        std::string script;
        int fill;  // records put in front of the three lines
    };
    // With 11996 records in front the store holds 11999, and three pieces need two more slots
    // where one is free. The split must be refused as a whole, not stored in part. 1e12 is also
    // beyond a 32-bit int.
    const Case cases[] = {
        {"one piece", PickMiddle + "type 1\nkey enter\n", 0},
        {"below one", PickMiddle + "type 0.9\nkey enter\n", 0},
        {"negative", PickMiddle + "type -4\nkey enter\n", 0},
        {"Esc at the count", PickMiddle + "type 3\nkey esc\n", 0},
        {"Esc at the pick", "type SL\nkey esc\n", 0},
        {"a store with room for one piece only", PickMiddle + "type 3\nkey enter\n", 11996},
        {"a count beyond any store", PickMiddle + "type 1e12\nkey enter\n", 0},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [&c](Program& p) {
            // The count is set before PutLines runs, so that the three lines land behind the
            // filler records.
            p.lines.LineCount = c.fill;
            for (int i = 1; i <= c.fill; ++i) {
                p.lines.X1[i] = p.lines.Y1[i] = p.lines.X2[i] = p.lines.Y2[i] = 5000;  // far from the pick
            }
            PutLines(p, ThreeLines);
        };
        Session s = RunSession(c.script, options);
        ASSERT_EQ(s.status, 0) << s.failure;
        const LineStore& ls = s.p().lines;
        ASSERT_EQ(ls.LineCount, c.fill + 3) << c.what;
        // The second of the three lines. A split into three would have left (100, 20, 0, 0) in
        // this slot, so unchanged ends show that it was not touched.
        const int picked = c.fill + 2;
        EXPECT_EQ((Record{ls.X1[picked], ls.Y1[picked], ls.X2[picked], ls.Y2[picked]}), (Record{300, 60, 0, 0})) << c.what;
        EXPECT_EQ(s.CountPixels(15, 1, 15, 638, 398), 0) << c.what << ": no highlight left";
    }
}
