// Making a block from a window: the names BC takes, what the strict window takes (lines,
// strokes as pen-7 lines, never circles), the reference point, and a region that meets the
// drawing's lines.
#include "store/store.h"
#include "unit/blocks/block_fixture.h"

namespace {

TEST(BlockNames, UpToEightLettersDigitsOrUnderscores)
{
    struct Case {
        const char* name;
        BlockName check;
    };
    const Case cases[] = {
        {"DOOR", BlockName::Accepted},
        {"A_1", BlockName::Accepted},
        {"WINDOW12", BlockName::Accepted},
        {"WINDOW123", BlockName::TooLong},
        {"DOOR-2", BlockName::IllegalLetter},   // a hyphen, which file names may have
        {"DOOR 2", BlockName::IllegalLetter},
        {"door", BlockName::IllegalLetter},     // BC raises lower case before the check
        {"TÜR", BlockName::IllegalLetter},
        {"A.B", BlockName::IllegalLetter},
        {"LONG-NAME", BlockName::TooLong},      // the length is checked first
        {"", BlockName::Empty},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckBlockName(c.name), c.check) << c.name;
    }
}

// The window (0, 0)-(100, 50) and the reference point (10, 20).
const Window Box{0, 100, 0, 50};
const WorldPoint Reference{10, 20};

TEST_F(BlockTest, AWindowWithOnlyCirclesMakesAnEmptyBlock)
{
    PutCircleRecord(p, 50, 25, 10, 1);
    PutLine(200, 200, 300, 300);
    EXPECT_TRUE(CreateBlock(p, "RING", Box, Reference));
    ASSERT_EQ(p.lines.BlocksLoaded, 1);
    EXPECT_TRUE(BlockLines("RING").empty());
    EXPECT_EQ(p.lines.BlockSlots, 0);
    EXPECT_EQ(p.circles.CircleCount, 1);
}

TEST_F(BlockTest, OnlyLinesStrictlyInsideAndVisibleAreTaken)
{
    struct Case {
        const char* what;
        Ends line;
        float layer;
        bool taken;
    };
    const Case cases[] = {
        {"inside", {10, 10, 90, 40}, 1, true},
        {"inside, y values either way", {10, 40, 90, 10}, 1, true},
        {"on the left edge", {0, 10, 90, 10}, 1, false},
        {"on the right edge", {10, 10, 100, 10}, 1, false},
        {"on the top edge", {10, 0, 90, 10}, 1, false},
        {"on the bottom edge", {10, 10, 90, 50}, 1, false},
        {"crossing out", {10, 10, 150, 10}, 1, false},
        {"on a hidden layer", {10, 10, 90, 40}, -3, false},
    };
    for (const Case& c : cases) {
        TestHost h;
        Platform s{h};
        Program q{s};
        PutLineRecord(q, c.line.x1, c.line.y1, c.line.x2, c.line.y2, 12.204f, c.layer);
        EXPECT_TRUE(CreateBlock(q, "PART", Box, Reference)) << c.what;
        EXPECT_EQ(q.lines.BlockSlots, c.taken ? 1 : 0) << c.what;
        EXPECT_EQ(q.lines.LineCount, 1) << c.what << ": the drawing keeps its line";
    }
}

// Lines in store order from the top slot down, then strokes as lines of pen 7, all relative
// to the reference point; the records of the drawing stay as they are.
void ExpectCopiedRelativeToTheReference(Program& p)
{
    const Block& b = p.blocks.blocks.at(0);
    const LineStore& ls = p.lines;
    ASSERT_EQ(b.top - b.bottom + 1, 3);
    const BlockLine expected[] = {{12.204f, 0, -10, 10, 10}, {3, 20, 0, 30, -5}, {7, 30, 10, 40, 10}};
    for (int k = 0; k < 3; ++k) {
        const int i = b.top - k;
        EXPECT_EQ((BlockLine{ls.Pen[i], ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]}), expected[k]) << "slot " << i;
    }
    EXPECT_EQ(p.lines.LineCount, 3);
    EXPECT_EQ(p.text.TextCount, 2);
}

void PutDrawing(Program& p)
{
    PutLineRecord(p, 10, 10, 20, 30, 12.204f, 2);
    PutLineRecord(p, 500, 10, 520, 30, 15, 1);  // outside
    PutLineRecord(p, 30, 20, 40, 15, 3, 1);
    const CurrentStrokes strokes(p);            // in expanded memory: swapped in meanwhile
    AddTextStroke(p, 40, 30, 50, 30, 1);
    AddTextStroke(p, 40, 30, 50, 60, 1);        // outside
}

TEST_F(BlockTest, LinesThenStrokesAreCopiedRelativeToTheReferencePoint)
{
    PutDrawing(p);
    EXPECT_TRUE(CreateBlock(p, "MIX", Box, Reference));
    ExpectCopiedRelativeToTheReference(p);
}

// The strokes in expanded memory stand in the line arrays while they are read: they must be
// back out before the block is written there.
TEST_F(BlockTest, StrokesInExpandedMemoryAreCopiedToo)
{
    sys.ems.present = true;
    sys.ems.freePages = 64;
    DetectExpandedMemory(p);
    ASSERT_TRUE(p.text.ExpandedText);
    PutDrawing(p);
    EXPECT_TRUE(CreateBlock(p, "MIX", Box, Reference));
    ExpectCopiedRelativeToTheReference(p);
    const CurrentStrokes strokes(p);
    EXPECT_EQ(strokes.X1[1], 40.0f);
    EXPECT_EQ(strokes.Y2[2], 60.0f);
}

TEST_F(BlockTest, CopyingStopsWhereTheBlockRegionMeetsTheDrawing)
{
    MakeBlock("OLD", Numbered(3));
    while (p.lines.LineCount < 11995) {
        PutLine(10, 10, 20, 20);   // each inside the window
    }
    EXPECT_FALSE(CreateBlock(p, "NEW", Box, Reference));
    EXPECT_EQ(BlockLines("NEW").size(), 2u) << "the block keeps what was copied";
    EXPECT_EQ(p.lines.LineCount + p.lines.BlockSlots, p.lines.LineCapacity);
    EXPECT_EQ(BlockLines("OLD"), Numbered(3));
}

}  // namespace
