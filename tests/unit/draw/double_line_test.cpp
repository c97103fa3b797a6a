// Double lines: where the two offsets lie for each direction of travel, the pair as stored
// (travel order, drawing units, both or neither), and the sharp corners joining successive
// pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "draw/draw.h"
#include "program.h"
#include "store/store.h"
#include "unit/draw/draw_fixture.h"

namespace {

const float Diagonal = static_cast<float>(std::sqrt(0.5));

TEST(DoubleLineOffsets, OffsetOneLiesLeftOfTheTravelAsSeenOnTheScreen)
{
    struct Case {
        const char* travel;
        float xs, ys, xe, ye, scale;
        Ends first, second;
    };
    // Offsets 1 (left) and 2 (right); y grows downwards on the screen.
    const Case cases[] = {
        {"rightwards", 100, 100, 200, 100, 1, {100, 99, 200, 99}, {100, 102, 200, 102}},
        {"leftwards", 200, 100, 100, 100, 1, {200, 101, 100, 101}, {200, 98, 100, 98}},
        {"downwards", 100, 100, 100, 200, 1, {101, 100, 101, 200}, {98, 100, 98, 200}},
        {"upwards", 100, 200, 100, 100, 1, {99, 200, 99, 100}, {102, 200, 102, 100}},
        {"up and right", 100, 100, 110, 90, 1,
         {100 - Diagonal, 100 - Diagonal, 110 - Diagonal, 90 - Diagonal},
         {100 + 2 * Diagonal, 100 + 2 * Diagonal, 110 + 2 * Diagonal, 90 + 2 * Diagonal}},
        {"down and left", 110, 90, 100, 100, 1,
         {110 + Diagonal, 90 + Diagonal, 100 + Diagonal, 100 + Diagonal},
         {110 - 2 * Diagonal, 90 - 2 * Diagonal, 100 - 2 * Diagonal, 100 - 2 * Diagonal}},
        {"rightwards at scale 3", 100, 100, 200, 100, 3, {100, 97, 200, 97}, {100, 106, 200, 106}},
    };
    for (const Case& c : cases) {
        ScreenSegment pair[2];
        DoubleLineOffsets(c.xs, c.ys, c.xe, c.ye, 1.0f, 2.0f, c.scale, pair);
        EXPECT_TRUE(EndsNear({pair[0].x1, pair[0].y1, pair[0].x2, pair[0].y2}, c.first)) << c.travel;
        EXPECT_TRUE(EndsNear({pair[1].x1, pair[1].y1, pair[1].x2, pair[1].y2}, c.second)) << c.travel;
    }
}

TEST(DoubleLineOffsets, AZeroOffsetIsTheCentreLineItself)
{
    ScreenSegment pair[2];
    DoubleLineOffsets(120, 80, 260, 190, 0.0f, 3.5f, 1.0f, pair);
    EXPECT_EQ((Ends{pair[0].x1, pair[0].y1, pair[0].x2, pair[0].y2}), (Ends{120, 80, 260, 190}));
}

struct DoubleLineTest : DrawTest {
    DoubleLineTest()
    {
        p.loop.DoubleLineMode = true;
        p.loop.DoubleLineLeft = 2.0f;
        p.loop.DoubleLineRight = 3.0f;
    }
    // One segment of the chain, from the previous end to (x, y).
    void DrawTo(float x, float y)
    {
        LoopState& lp = p.loop;
        SetSegment(lp.SegmentX[1], lp.SegmentY[1], x, y);
        StoreDoubleLine(p);
        lp.SegmentX[1] = x;
        lp.SegmentY[1] = y;
    }
    void StartAt(float x, float y)
    {
        p.loop.SegmentX[1] = x;
        p.loop.SegmentY[1] = y;
    }
};

TEST_F(DoubleLineTest, APairIsStoredInTravelOrderInDrawingUnitsAndDrawn)
{
    p.view.ViewScale = 2.0f;
    p.view.ViewOffsetX = 10.0f;
    p.view.ViewOffsetY = -20.0f;
    p.current.CurrentColour = 12;
    p.current.CurrentLineType = 204;
    p.current.CurrentLayer = 4;
    StartAt(300, 200);
    DrawTo(100, 200);

    ASSERT_EQ(p.lines.LineCount, 2);
    // Leftwards: offset #1 (2 units, 4 pixels) below the centre, #2 (3 units, 6 pixels) above.
    EXPECT_EQ(Line(1), (Ends{140, 122, 40, 122})) << "kept from start to end";
    EXPECT_EQ(Line(2), (Ends{140, 117, 40, 117}));
    EXPECT_EQ(p.lines.Pen[1], MakePen(12, 204));
    EXPECT_EQ(p.lines.Layer[2], 4.0f);
    EXPECT_EQ(p.loop.DoubleSegments, 1);
    EXPECT_EQ(sys.screen.At(200, 204), 12) << "drawn solid in the current colour";
    EXPECT_EQ(sys.screen.At(201, 204), 12);
    EXPECT_EQ(sys.screen.At(200, 194), 12);
    EXPECT_EQ(sys.screen.At(200, 200), 0) << "the centre line is not drawn";
    EXPECT_EQ(sys.kit.writeMode, WriteXor);
}

TEST_F(DoubleLineTest, APairThatDoesNotFitIsNotStoredAtAll)
{
    FillStoreLeaving(1);
    const int count = p.lines.LineCount;
    StartAt(100, 100);
    DrawTo(200, 100);
    EXPECT_EQ(p.lines.LineCount, count);
    EXPECT_EQ(p.loop.DoubleSegments, 0) << "the next pair is not joined to records that are no pair";
    EXPECT_EQ(sys.screen.At(150, 98), 15) << "what was drawn stays on the screen";
}

// Centre path 100,100 -> 200,100 -> 200,200 -> 100,200: a right turn and another.
TEST_F(DoubleLineTest, ThreeSegmentsStoreSixLinesMeetingAtSharpCorners)
{
    StartAt(100, 100);
    DrawTo(200, 100);
    DrawTo(200, 200);
    DrawTo(100, 200);
    ASSERT_EQ(p.lines.LineCount, 6);
    EXPECT_EQ(p.loop.DoubleSegments, 3);
    const Ends expected[] = {
        {100, 98, 202, 98},    // offset #1, the outside of both turns
        {100, 103, 197, 103},  // offset #2, the inside
        {202, 98, 202, 202},   // drawn downwards: #1 on the screen's right
        {197, 103, 197, 197},
        {202, 202, 100, 202},  // leftwards, still in travel order
        {197, 197, 100, 197},
    };
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(Line(i), expected[i - 1]) << "line " << i;
    }
    EXPECT_EQ(host.tones.size(), 0u);

    EndDoubleLinePairs(p);
    EXPECT_EQ(Line(5), (Ends{100, 202, 202, 202})) << "the end of the chain puts X1 <= X2";
    EXPECT_EQ(Line(6), (Ends{100, 197, 197, 197}));
    EXPECT_EQ(Line(3), expected[2]);
    EXPECT_EQ(p.loop.DoubleSegments, 0);
}

// Each second segment leaves the corner (200, 100) of a rightwards first one in another
// direction: the previous pair keeps its starts, the new pair its ends, and each line of the
// previous pair ends where its partner of the new pair starts.
TEST_F(DoubleLineTest, TheJoinKeepsTheOuterEndsForAnyTurn)
{
    struct Case {
        const char* turn;
        float x, y;
    };
    const Case cases[] = {
        {"down", 200, 200}, {"up", 200, 20},        {"down and right", 260, 160},
        {"up and left", 150, 40}, {"shallow up", 300, 90}, {"back down and left", 120, 180},
    };
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        p.loop.DoubleSegments = 0;
        StartAt(100, 100);
        DrawTo(200, 100);
        const Ends before[2] = {Line(1), Line(2)};
        DrawTo(c.x, c.y);
        ASSERT_EQ(p.lines.LineCount, 4) << c.turn;
        ScreenSegment loose[2];
        DoubleLineOffsets(200, 100, c.x, c.y, 2.0f, 3.0f, 1.0f, loose);
        for (int k = 0; k < 2; ++k) {
            const Ends previous = Line(1 + k), added = Line(3 + k);
            EXPECT_EQ(previous.x1, before[k].x1) << c.turn;
            EXPECT_EQ(previous.y1, before[k].y1) << c.turn;
            EXPECT_EQ(added.x2, loose[k].x2) << c.turn;
            EXPECT_EQ(added.y2, loose[k].y2) << c.turn;
            EXPECT_NEAR(previous.x2, added.x1, 1e-3) << c.turn << ", line " << 1 + k;
            EXPECT_NEAR(previous.y2, added.y1, 1e-3) << c.turn << ", line " << 1 + k;
        }
        EXPECT_EQ(host.tones.size(), 0u) << c.turn;
    }
}

// Chains that turn from a vertical segment, drawn down or up, or into one from a leftward
// segment: a vertical line's ends both lie straight above or below the corner, and which end
// moves is decided by its side of the corner, so each line still keeps its outer end.
TEST_F(DoubleLineTest, TheJoinKeepsTheOuterEndsTurningToAndFromVertical)
{
    struct Case {
        const char* turn;
        float x0, y0, x1, y1, x2, y2;  // start, corner, end of the centre path
    };
    const Case cases[] = {
        {"down, then right", 200, 100, 200, 200, 300, 200},
        {"down, then left", 200, 100, 200, 200, 100, 200},
        {"up, then right", 200, 300, 200, 200, 300, 200},
        {"up, then left", 200, 300, 200, 200, 100, 200},
        {"down, then up and right", 200, 100, 200, 200, 280, 150},
        {"up, then down and left", 200, 300, 200, 200, 120, 260},
        {"left, then down", 300, 200, 200, 200, 200, 300},
        {"left, then up", 300, 200, 200, 200, 200, 100},
    };
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        p.loop.DoubleSegments = 0;
        StartAt(c.x0, c.y0);
        DrawTo(c.x1, c.y1);
        const Ends before[2] = {Line(1), Line(2)};
        DrawTo(c.x2, c.y2);
        ASSERT_EQ(p.lines.LineCount, 4) << c.turn;
        ScreenSegment loose[2];
        DoubleLineOffsets(c.x1, c.y1, c.x2, c.y2, 2.0f, 3.0f, 1.0f, loose);
        for (int k = 0; k < 2; ++k) {
            const Ends previous = Line(1 + k), added = Line(3 + k);
            EXPECT_EQ(previous.x1, before[k].x1) << c.turn << ", line " << 1 + k;
            EXPECT_EQ(previous.y1, before[k].y1) << c.turn << ", line " << 1 + k;
            EXPECT_EQ(added.x2, loose[k].x2) << c.turn << ", line " << 3 + k;
            EXPECT_EQ(added.y2, loose[k].y2) << c.turn << ", line " << 3 + k;
            EXPECT_NEAR(previous.x2, added.x1, 1e-3) << c.turn << ", line " << 1 + k;
            EXPECT_NEAR(previous.y2, added.y1, 1e-3) << c.turn << ", line " << 1 + k;
        }
        EXPECT_EQ(host.tones.size(), 0u) << c.turn;
    }
}

TEST_F(DoubleLineTest, ParallelSegmentsBeepAndStayApart)
{
    struct Case {
        const char* turn;
        float x, y;
    };
    const Case cases[] = {{"straight on", 300, 100}, {"straight back", 150, 100}};
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        p.loop.DoubleSegments = 0;
        host.tones.clear();
        StartAt(100, 100);
        DrawTo(200, 100);
        const Ends first[2] = {Line(1), Line(2)};
        DrawTo(c.x, c.y);
        EXPECT_EQ(host.tones.size(), 1u) << c.turn;
        EXPECT_EQ(Line(1), first[0]) << c.turn;
        EXPECT_EQ(Line(2), first[1]) << c.turn;
        const float y = c.x < 200 ? 102.0f : 98.0f;  // travel reversed: #1 below
        EXPECT_EQ(Line(3), (Ends{200, y, c.x, y})) << c.turn;
    }
}

TEST_F(DoubleLineTest, SwitchingDoubleLinesOffEndsTheRunOfPairs)
{
    StartAt(300, 100);
    DrawTo(200, 100);
    p.prompt.PromptText = "Enter Command DD";
    Cmd_DD(p);
    EXPECT_FALSE(p.loop.DoubleLineMode);
    EXPECT_EQ(Line(1), (Ends{200, 102, 300, 102})) << "its pairs are put in X1 <= X2 order";
    EXPECT_EQ(p.loop.DoubleSegments, 0);

    // A single line meanwhile, then double lines again: the new pair is the first of a run.
    PutLine(200, 100, 200, 50);
    Cmd_DD(p);
    EXPECT_TRUE(p.loop.DoubleLineMode);
    StartAt(200, 50);
    DrawTo(100, 50);
    EXPECT_EQ(Line(3), (Ends{200, 100, 200, 50})) << "the single line is not joined";
    EXPECT_EQ(p.loop.DoubleSegments, 1);
    EXPECT_EQ(host.tones.size(), 0u);
}

TEST_F(DoubleLineTest, NoJoinWhenThePreviousPairIsGone)
{
    p.loop.DoubleSegments = 1;  // a pair was drawn, then the drawing was erased
    StartAt(100, 100);
    DrawTo(200, 100);
    EXPECT_EQ(p.lines.LineCount, 2);
    EXPECT_EQ(Line(1), (Ends{100, 98, 200, 98}));
    EXPECT_EQ(host.tones.size(), 0u);
}

// Records that other commands changed behind the chain's back: a drawing loaded meanwhile is
// neither joined to the next pair nor reordered, and pairs an erase cut short still get
// X1 <= X2 for what is left of them.
TEST_F(DoubleLineTest, ThePairsAreOnlyTheRecordsTheChainStored)
{
    StartAt(300, 100);
    DrawTo(200, 100);
    const Ends loaded[] = {{50, 10, 40, 10}, {60, 20, 30, 25}, {90, 5, 70, 5}, {80, 40, 20, 45}};
    p.lines.LineCount = 0;
    for (const Ends& e : loaded) {
        PutLine(e.x1, e.y1, e.x2, e.y2);
    }
    DrawTo(200, 200);
    ASSERT_EQ(p.lines.LineCount, 6);
    EXPECT_EQ(p.loop.DoubleSegments, 1) << "the new pair starts a run of its own";
    EXPECT_EQ(host.tones.size(), 0u);
    EndDoubleLinePairs(p);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Line(i), loaded[i - 1]) << "loaded line " << i;
    }
    EXPECT_EQ(Line(5), (Ends{202, 100, 202, 200})) << "downwards: #1 on the screen's right";

    p.lines.LineCount = 0;
    StartAt(300, 100);
    DrawTo(200, 100);
    p.lines.LineCount -= 1;  // the last line erased
    EndDoubleLinePairs(p);
    EXPECT_EQ(Line(1), (Ends{200, 102, 300, 102}));
    EXPECT_EQ(p.loop.DoubleSegments, 0);
}

}  // namespace
