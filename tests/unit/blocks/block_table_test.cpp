// The block region at the top of the line store: how blocks stack, how unloading closes the
// gap, where the drawing's lines and the blocks meet, and the rules the region keeps.
#include <functional>

#include "store/store.h"
#include "unit/blocks/block_fixture.h"

namespace {

// Slots count down from LineCapacity, 12000: A's three lines take 12000 to 11998. An empty block
// still gets an entry, with bottom one above top (11998 over 11997), so the next block starts at
// that same top.
TEST_F(BlockTest, BlocksStackDownwardsFromTheTopSlot)
{
    MakeBlock("A", Numbered(3));
    MakeBlock("EMPTY", {});
    MakeBlock("B", Numbered(2, 10));
    const std::vector<Block>& b = p.blocks.blocks;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].top, 12000);
    EXPECT_EQ(b[0].bottom, 11998);
    EXPECT_EQ(b[1].top, 11997) << "an empty block takes no slot";
    EXPECT_EQ(b[1].bottom, 11998);
    EXPECT_EQ(b[2].top, 11997);
    EXPECT_EQ(b[2].bottom, 11996);
    EXPECT_EQ(p.lines.BlockSlots, 5);
    EXPECT_EQ(p.lines.BlocksLoaded, 3);
    // Lookup ignores case, and FindBlock answers a position counted from 1, which leaves 0 to mean
    // that no block has the name.
    EXPECT_EQ(BlockLines("a"), Numbered(3));
    EXPECT_EQ(BlockLines("B"), Numbered(2, 10));
    EXPECT_EQ(FindBlock(p, "empty"), 2);
    EXPECT_EQ(FindBlock(p, "C"), 0);
}

// Each pass rebuilds the same three blocks, nine lines in slots 11992 to 12000, and removes a
// different one, so that the first, middle and last positions are all covered.
TEST_F(BlockTest, UnloadingABlockMovesTheLaterOnesUpAndEmptiesTheFreedSlots)
{
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("unloading block " + std::to_string(k));
        // The table and both counters are reset together, because BlockStoreFault compares them
        // with each other.
        p.blocks.blocks.clear();
        p.lines.BlockSlots = p.lines.BlocksLoaded = 0;
        const char* names[] = {"A", "B", "C"};
        const std::vector<BlockLine> lines[] = {Numbered(3, 1), Numbered(2, 100), Numbered(4, 200)};
        for (int b = 0; b < 3; ++b) {
            MakeBlock(names[b], lines[b]);
        }
        // Read before the removal, since the last block may move up or vanish with it.
        const int lowest = p.blocks.blocks.back().bottom;
        RemoveBlock(p, k);
        EXPECT_EQ(BlockStoreFault(p), "");
        EXPECT_EQ(p.lines.BlocksLoaded, 2);
        EXPECT_EQ(p.lines.BlockSlots, 9 - static_cast<int>(lines[k - 1].size()));
        for (int b = 0; b < 3; ++b) {
            // Both sides are truth values: a name must be missing exactly when its block was the
            // one removed.
            EXPECT_EQ(FindBlock(p, names[b]) == 0, b == k - 1) << names[b];
            if (b != k - 1) {
                EXPECT_EQ(BlockLines(names[b]), lines[b]) << names[b];
            }
        }
        // Without A, six slots stay in use (11995 to 12000), so 11992 to 11994 must hold cleared
        // records again: coordinate 0 and layer 1.
        for (int slot = lowest; slot <= NextBlockSlot(p); ++slot) {
            EXPECT_EQ(p.lines.X1[slot], 0.0f) << "slot " << slot << " is free again";
            EXPECT_EQ(p.lines.Layer[slot], 1.0f) << "slot " << slot;
        }
    }
}

// Positions shift after each removal: C starts as block 3, becomes 2 once the empty B goes, and 1
// once A goes.
TEST_F(BlockTest, UnloadingEveryBlockLeavesNoBlockSlots)
{
    MakeBlock("A", Numbered(3));
    MakeBlock("B", {});
    MakeBlock("C", Numbered(1));
    RemoveBlock(p, 2);
    RemoveBlock(p, 1);
    EXPECT_EQ(BlockLines("C"), Numbered(1));
    RemoveBlock(p, 1);
    EXPECT_TRUE(p.blocks.blocks.empty());
    EXPECT_EQ(p.lines.BlockSlots, 0);
    EXPECT_EQ(p.lines.BlocksLoaded, 0);
}

// A block file's lines either fit above the drawing's lines as a whole or change nothing.
TEST_F(BlockTest, ABlockFitsOnlyAboveTheDrawingsLines)
{
    struct Case {
        int lines;
        bool loads;
    };
    // Five block slots and 11985 lines leave 10 of the 12000 slots: 10 lines fit exactly, 11 are
    // refused, and 0 lines still add a table entry.
    for (const Case c : {Case{10, true}, Case{11, false}, Case{0, true}}) {
        SCOPED_TRACE(c.lines);
        p.blocks.blocks.clear();
        p.lines.BlockSlots = p.lines.BlocksLoaded = 0;
        p.lines.LineCount = 0;
        MakeBlock("FIRST", Numbered(5));
        while (p.lines.LineCount < 11985) {
            PutLine(1, 2, 3, 4);
        }
        EXPECT_EQ(LoadBlockLines(p, "NEXT", Numbered(c.lines)), c.loads);
        EXPECT_EQ(p.lines.BlocksLoaded, c.loads ? 2 : 1);
        EXPECT_EQ(p.lines.BlockSlots, c.loads ? 5 + c.lines : 5);
        EXPECT_EQ(BlockStoreFault(p), "");
    }
}

TEST_F(BlockTest, ACopyIntoABlockStopsAtTheDrawingsLastLine)
{
    while (p.lines.LineCount < 11990) {
        PutLine(1, 2, 3, 4);
    }
    OpenBlock(p, "GROWING");
    int copied = 0;
    // AppendBlockLine returning false ends the loop; with 11990 lines stored, that comes after 10
    // copies.
    while (AppendBlockLine(p, 7, 1, 1, 2, 2)) {
        ++copied;
    }
    EXPECT_EQ(copied, 10);
    EXPECT_EQ(p.lines.LineCount + p.lines.BlockSlots, p.lines.LineCapacity);
    EXPECT_EQ(p.lines.X1[11990], 1.0f) << "the drawing's last line is untouched";
}

// With a block loaded the store does not grow: lines stop where the block region begins.
TEST_F(BlockTest, LinesAreAddedUntilTheyMeetTheBlocks)
{
    MakeBlock("DOOR", Numbered(4));
    int stored = 0;
    while (AddLine(p, 5, 6, 7, 8, 15, 1)) {
        ++stored;
    }
    // The four block slots come off the capacity: 12000 - 4 = 11996.
    EXPECT_EQ(stored, 11996);
    EXPECT_EQ(p.lines.LineCount + p.lines.BlockSlots, p.lines.LineCapacity);
    EXPECT_EQ(p.lines.LineCapacity, 12000);
    EXPECT_EQ(p.text.TextCapacity, 1000);
    EXPECT_EQ(BlockLines("DOOR"), Numbered(4));
}

// The check the tests and the fuzz target rely on finds each kind of damage.
TEST_F(BlockTest, TheRegionCheckNamesEachBrokenRule)
{
    struct Case {
        const char* what;
        std::function<void(Program&)> damage;
    };
    // Blocks A and B fill slots 11996 to 12000. An empty A would have bottom 12001, so 12002 is
    // already out of range; "a" clashes with "A" because case is ignored; 11996 lines and 5 slots
    // make 12001, one more than the store holds.
    const Case cases[] = {
        {"count", [](Program& q) { q.lines.BlocksLoaded = 3; }},
        {"slots", [](Program& q) { q.lines.BlockSlots += 1; }},
        {"gap", [](Program& q) { q.blocks.blocks[1].top -= 1; }},
        {"bottom above top", [](Program& q) { q.blocks.blocks[0].bottom = 12002; }},
        {"same name", [](Program& q) { q.blocks.blocks[1].name = "a"; }},
        {"no name", [](Program& q) { q.blocks.blocks[0].name.clear(); }},
        {"lines reach the blocks", [](Program& q) { q.lines.LineCount = 11996; }},
    };
    for (const Case& c : cases) {
        // A fresh program for each case keeps one damage from hiding another, and leaves the
        // fixture's own store intact for the check in TearDown.
        TestHost h;
        Platform s{h};
        Program q{s};
        ASSERT_TRUE(LoadBlockLines(q, "A", Numbered(3)));
        ASSERT_TRUE(LoadBlockLines(q, "B", Numbered(2)));
        // The store must pass before the damage, or the fault found afterwards would prove
        // nothing.
        ASSERT_EQ(BlockStoreFault(q), "");
        c.damage(q);
        EXPECT_NE(BlockStoreFault(q), "") << c.what;
    }
}

}  // namespace
