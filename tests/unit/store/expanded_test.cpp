// The text store in expanded memory: the start-up decision, its capacities, the swaps in and
// out of the line arrays, reset and release; and the text pass of window operations.
#include <gtest/gtest.h>

#include <string>

#include "program.h"
#include "store/store.h"
#include "unit/store/store_fixture.h"

namespace {

// Starts with the text store in expanded memory, using the smallest page count that allows it. The
// members are built in the order of their declaration, and that order matters: sys is made from
// host, and p from sys.
class ExpandedTest : public ::testing::Test {
protected:
    TestHost host;
    Platform sys{host};
    Program p{sys};

    void SetUp() override
    {
        // Has to be set before DetectExpandedMemory, which decides by it. If the assertion below
        // fails, GoogleTest does not run the test body.
        sys.ems.freePages = 35;
        DetectExpandedMemory(p);
        ASSERT_TRUE(p.text.ExpandedText);
    }
    // The fields of a line get different values, i to i + 4, so an array swapped with another or
    // shifted by a slot shows up in ExpectLines. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void AddLines(int count)
    {
        for (int i = 1; i <= count; ++i) {
            float f = static_cast<float>(i);
            ASSERT_TRUE(AddLine(p, f, f + 1, f + 2, f + 3, MakePen(i % 16, 204), f + 4));
        }
    }
    void ExpectLines(int count)
    {
        const LineStore& ls = p.lines;
        for (int i = 1; i <= count; ++i) {
            float f = static_cast<float>(i);
            ASSERT_EQ(ls.X1[i], f) << i;
            ASSERT_EQ(ls.Y1[i], f + 1) << i;
            ASSERT_EQ(ls.X2[i], f + 2) << i;
            ASSERT_EQ(ls.Y2[i], f + 3) << i;
            ASSERT_EQ(ls.Pen[i], MakePen(i % 16, 204)) << i;
            ASSERT_EQ(ls.Layer[i], f + 4) << i;
        }
    }
    // Stroke i is (-i, -2i)-(-3i, -4i) on layer i.
    void AddStrokes(int count)
    {
        for (int i = 1; i <= count; ++i) {
            float f = static_cast<float>(i);
            // The coordinates are negative where those of AddLines are positive, so a record left
            // in the wrong store is noticed.
            ASSERT_TRUE(AddTextStroke(p, -f, -2 * f, -3 * f, -4 * f, f)) << i;
        }
    }
    // Valid only between SwapTextIn and SwapTextOut, while the strokes occupy the line arrays.
    // Pens are not checked because a stroke has none.
    void ExpectStrokesInLineArrays(int count)
    {
        const LineStore& ls = p.lines;
        for (int i = 1; i <= count; ++i) {
            float f = static_cast<float>(i);
            ASSERT_EQ(ls.X1[i], -f) << i;
            ASSERT_EQ(ls.Y1[i], -2 * f) << i;
            ASSERT_EQ(ls.X2[i], -3 * f) << i;
            ASSERT_EQ(ls.Y2[i], -4 * f) << i;
            ASSERT_EQ(ls.Layer[i], f) << i;
        }
    }
};

TEST(ExpandedDecision, NeedsAManagerWith35FreePages)
{
    struct Case {
        bool present;
        int freePages;
        bool expanded;
        int textCapacity;
    };
    // 35 pages is the exact boundary: 34 falls back to conventional memory, and so do 256 pages
    // without a manager.
    const Case cases[] = {
        {true, 35, true, 12000}, {true, 256, true, 12000}, {true, 34, false, 1000}, {false, 256, false, 1000},
    };
    for (const Case& c : cases) {
        TestHost host;
        Platform sys(host);
        sys.ems.present = c.present;
        sys.ems.freePages = c.freePages;
        Program p(sys);
        DetectExpandedMemory(p);
        EXPECT_EQ(p.text.ExpandedText, c.expanded) << c.freePages;
        EXPECT_EQ(p.text.TextCapacity, c.textCapacity) << c.freePages;
        EXPECT_EQ(p.lines.LineCapacity, 12000);
        // Records are numbered from 1 and slot 0 is extra, so a capacity of 1000 takes 1001
        // elements. In expanded memory the arrays in p.text shrink to 2 elements, and one handle
        // holds each of the five stroke arrays.
        EXPECT_EQ(p.text.X1.size(), c.expanded ? 2u : 1001u);
        EXPECT_EQ(sys.ems.handles.size(), c.expanded ? 5u : 0u) << "the empty text store goes to expanded memory";
    }
}

TEST_F(ExpandedTest, NeitherStoreGrows)
{
    EXPECT_FALSE(GrowLineStore(p));
    EXPECT_FALSE(GrowTextStore(p));
    int stored = 0;
    // Runs until AddLine refuses, so a store that still grew would end with more than 12000.
    while (AddLine(p, 1, 1, 2, 2, 15, 1)) {
        ++stored;
    }
    EXPECT_EQ(stored, 12000);
    EXPECT_EQ(p.lines.LineCapacity, 12000);
}

TEST_F(ExpandedTest, HoldsTwelveThousandStrokesThenSaysItIsFull)
{
    SwapTextIn(p);
    AddStrokes(12000);
    // Begins after the 12000 strokes, so the text holds only what the refused stroke draws.
    CapturedTrace trace(sys);
    EXPECT_FALSE(AddTextStroke(p, 1, 2, 3, 4, 1));
    EXPECT_EQ(trace.Text(), "DrawText \"Out of memory for text\" 10 450 0 15\n");
    EXPECT_EQ(p.text.TextCount, 12000);
    EXPECT_EQ(p.text.TextCapacity, 12000);
    SwapTextOut(p);
    EXPECT_EQ(UsageText(p), "lines  0% Text 100%");
}

TEST_F(ExpandedTest, SwapsKeepLinesAndStrokesApart)
{
    AddLines(30);
    SwapTextIn(p);
    EXPECT_TRUE(p.text.swappedIn);
    AddStrokes(50);
    ExpectStrokesInLineArrays(50);
    SwapTextOut(p);
    ExpectLines(30);
    EXPECT_EQ(p.lines.LineCount, 30);

    SwapTextIn(p);
    ExpectStrokesInLineArrays(50);
    // The last stroke, number 50, moves into the freed slot 1, which is why X1[1] becomes -50. The
    // next SwapTextOut has to carry this change along.
    RemoveTextStroke(p, 1);
    EXPECT_EQ(p.lines.X1[1], -50.0f);
    EXPECT_EQ(p.text.TextCount, 49);
    SwapTextOut(p);
    ExpectLines(30);
    // 30 of 12000 lines is 0.25 percent, shown as .2, and 49 of 12000 strokes is about 0.41
    // percent, shown as .4.
    EXPECT_EQ(UsageText(p), "lines  .2% Text .4%");
}

TEST_F(ExpandedTest, SwapsGiveBackTheLinesPages)
{
    // Taken with the empty text store already in place, at one page for each of its five arrays.
    // That explains the + 5 in the check below: those pages are given back before the ten for 5000
    // strokes are taken. Pages still held for the 5000 lines would make the result smaller.
    int freeWithEmptyText = sys.ems.freePages;
    AddLines(5000);
    SwapTextIn(p);
    AddStrokes(5000);
    SwapTextOut(p);
    // 5000 strokes take two 16 KB pages for each of their five arrays.
    EXPECT_EQ(sys.ems.freePages, freeWithEmptyText + 5 - 10);
    EXPECT_EQ(sys.ems.handles.size(), 5u);
}

// Strokes swapped in cover slots beyond the lines in use; the block definitions at the top
// and the record after the count must come back as they were.
TEST_F(ExpandedTest, BlockDefinitionsAndTheRemovedLineSurviveASwap)
{
    AddLines(3);
    RemoveLine(p, 2);
    p.lines.BlocksLoaded = 1;
    p.lines.BlockSlots = 2;
    for (int i = 11999; i <= 12000; ++i) {
        p.lines.X1[i] = 9;
        p.lines.Pen[i] = 4;
    }
    SwapTextIn(p);
    // A full text store writes over all the line slots, those of the blocks and of the removed
    // line included, so only a complete restore passes.
    AddStrokes(12000);
    SwapTextOut(p);
    EXPECT_EQ(p.lines.X1[11999], 9.0f);
    EXPECT_EQ(p.lines.X1[12000], 9.0f);
    EXPECT_EQ(p.lines.Pen[12000], 4.0f);
    ASSERT_TRUE(Unerase(p));
    EXPECT_EQ(p.lines.X1[3], 2.0f);
    EXPECT_EQ(p.lines.Layer[3], 6.0f);
}

TEST_F(ExpandedTest, ResetSavesAFreshEmptyTextStore)
{
    int freeWithEmptyText = sys.ems.freePages;
    SwapTextIn(p);
    AddStrokes(20);
    SwapTextOut(p);
    AddLines(4);
    // Reset happens with the strokes swapped out, so it must replace the saved copy as well.
    // Otherwise the next SwapTextIn would bring the 20 old strokes back.
    ResetStore(p);
    EXPECT_EQ(p.text.TextCount, 0);
    EXPECT_EQ(p.text.TextCapacity, 12000);
    EXPECT_EQ(p.lines.LineCount, 0);
    EXPECT_EQ(sys.ems.freePages, freeWithEmptyText);
    SwapTextIn(p);
    // Looks at slots past the count of 0: a fresh store has coordinates 0 and layer 1 there.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(p.lines.X1[i], 0.0f) << i;
        EXPECT_EQ(p.lines.Layer[i], 1.0f) << i;
    }
    SwapTextOut(p);
}

// SetUp began with 35 free pages, so the same number and no handle left mean that nothing is still
// held.
TEST_F(ExpandedTest, ReleaseGivesEveryPageBack)
{
    ReleaseExpandedText(p);
    EXPECT_EQ(sys.ems.freePages, 35);
    EXPECT_TRUE(sys.ems.handles.empty());
}

TEST(TextPass, StrokesStandInForLinesAndComeBack)
{
    struct Case {
        const char* what;
        int emsPages;
    };
    const Case cases[] = {{"conventional memory", 0}, {"expanded memory", 35}};
    for (const Case& c : cases) {
        TestHost host;
        Platform sys(host);
        sys.ems.present = c.emsPages > 0;
        sys.ems.freePages = c.emsPages;
        Program p(sys);
        DetectExpandedMemory(p);
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(AddLine(p, 10.0f * i, 1, 2, 3, MakePen(i, 0), 1));
        }
        SwapTextIn(p);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(AddTextStroke(p, -1.0f * i, 1, 2, 3, 2));
        }
        SwapTextOut(p);

        // The two stores trade places with their counts, 4 lines and 3 strokes, so RemoveLine and
        // AddLine now work on strokes. EndTextPass must follow, or the lines stay in the text
        // store.
        BeginTextPass(p);
        EXPECT_EQ(p.lines.LineCount, 3) << c.what;
        EXPECT_EQ(p.text.TextCount, 4) << c.what;
        EXPECT_EQ(p.lines.X1[2], -2.0f) << c.what;
        // The strokes go from -1, -2, -3 to -3, -2, because the last one fills the gap; the append
        // of -9 then lands in slot 3.
        RemoveLine(p, 1);
        EXPECT_EQ(p.lines.X1[1], -3.0f) << c.what;
        ASSERT_TRUE(AddLine(p, -9, 1, 2, 3, MakePen(5, 0), 2)) << c.what;
        EndTextPass(p);

        EXPECT_EQ(p.lines.LineCount, 4) << c.what;
        EXPECT_EQ(p.text.TextCount, 3) << c.what;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(p.lines.X1[i], 10.0f * i) << c.what;
            EXPECT_EQ(p.lines.Pen[i], MakePen(i, 0)) << c.what << ": the pens stay where they are";
        }
        SwapTextIn(p);
        // Without expanded memory the strokes remain in p.text even after SwapTextIn, so the array
        // to read depends on the mode.
        const std::vector<float>& strokeX = p.text.ExpandedText ? p.lines.X1 : p.text.X1;
        EXPECT_EQ(strokeX[1], -3.0f) << c.what;
        EXPECT_EQ(strokeX[2], -2.0f) << c.what;
        EXPECT_EQ(strokeX[3], -9.0f) << c.what << ": the append took the removed stroke's slot";
        SwapTextOut(p);
    }
}

TEST(TextPass, AnAppendGrowsTheTextStore)
{
    TestHost host;
    Platform sys(host);
    sys.ems.present = false;
    Program p(sys);
    AddLine(p, 5, 5, 6, 6, 15, 1);
    // Fills the conventional text store to its capacity of 1000, so that the append in the pass
    // has to grow it.
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_TRUE(AddTextStroke(p, 1, 2, 3, 4, 1));
    }
    BeginTextPass(p);
    ASSERT_TRUE(AddLine(p, 7, 8, 9, 10, 15, 3));
    EXPECT_EQ(p.lines.LineCount, 1001);
    // During the pass LineCapacity is that of the text store. The 250 slots it gains are taken
    // from the lines, which end with 12000 - 250 = 11750.
    EXPECT_EQ(p.lines.LineCapacity, 1250);
    EndTextPass(p);
    EXPECT_EQ(p.text.TextCapacity, 1250);
    EXPECT_EQ(p.lines.LineCapacity, 11750);
    EXPECT_EQ(p.text.X1[1001], 7.0f);
    EXPECT_EQ(p.text.Layer[1001], 3.0f);
    EXPECT_EQ(p.lines.X1[1], 5.0f);
    EXPECT_EQ(p.lines.Pen[1], 15.0f);
}

}  // namespace
