// The block directory and the block region at the top of the line store: where the next
// block starts, finding a block by name, writing a block's lines, removing a block, and the
// rules the region keeps.
#include <set>

#include "blocks/blocks.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/clock.h"
#include "platform/plandor_assert.h"
#include "program.h"
#include "shared.h"

namespace {

void EmptySlot(LineStore& ls, int i)
{
    ls.X1[i] = ls.Y1[i] = ls.X2[i] = ls.Y2[i] = ls.Pen[i] = 0.0f;
    ls.Layer[i] = 1.0f;
}

// BlockSlots from the directory: down to the last block's bottom slot.
void CountBlockSlots(Program& p)
{
    LineStore& ls = p.lines;
    const std::vector<Block>& blocks = p.blocks.blocks;
    ls.BlocksLoaded = static_cast<int>(blocks.size());
    // The blocks lie without gaps from LineCapacity downwards, so the last bottom slot alone gives
    // the total: with a capacity of 1000 and a last bottom slot of 991, 10 slots are taken.
    ls.BlockSlots = blocks.empty() ? 0 : ls.LineCapacity - blocks.back().bottom + 1;
}

}  // namespace

int NextBlockSlot(const Program& p)
{
    // With 10 of 1000 slots taken this gives 990. When the store is full that slot may already
    // hold a drawing line; AppendBlockLine makes that test, not this function.
    return p.lines.LineCapacity - p.lines.BlockSlots;
}

int FindBlock(const Program& p, std::string_view name)
{
    const std::string wanted = UpperCase(name);
    const std::vector<Block>& blocks = p.blocks.blocks;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (UpperCase(blocks[k].name) == wanted) {
            // The number is one above the vector index, which leaves 0 free to mean that no block
            // matched.
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

int BlockLineCount(const Block& block)
{
    return block.top - block.bottom + 1;
}

void OpenBlock(Program& p, const std::string& name)
{
    // A full directory is only asserted here, so the caller has to refuse the step before it opens
    // a block.
    PLANDOR_ASSERT(p.lines.BlocksLoaded < MostBlocks, "the directory has room for the new block");
    const int top = NextBlockSlot(p);
    // The bottom slot one above the top makes the new block empty, so the count below raises
    // BlocksLoaded but leaves BlockSlots as it was.
    p.blocks.blocks.push_back(Block{name, top, top + 1});
    CountBlockSlots(p);
}

bool AppendBlockLine(Program& p, float pen, float x1, float y1, float x2, float y2)
{
    LineStore& ls = p.lines;
    PLANDOR_ASSERT(!p.blocks.blocks.empty() && !ls.TextExchanged, "a block is open in the line arrays");
    // Only the last block can grow, because the slots directly below any earlier one belong to its
    // successor.
    Block& block = p.blocks.blocks.back();
    const int slot = block.bottom - 1;
    // With LineCount 990 and a bottom slot of 991, slot 990 holds a drawing line and the append is
    // refused. What was appended before stays in the block.
    if (slot <= ls.LineCount) {
        return false;
    }
    ls.Pen[slot] = pen;
    ls.X1[slot] = x1;
    ls.Y1[slot] = y1;
    ls.X2[slot] = x2;
    ls.Y2[slot] = y2;
    ls.Layer[slot] = 1.0f;
    block.bottom = slot;
    CountBlockSlots(p);
    return true;
}

// Moving up means to higher slots: the highest slot is copied first, so that no slot is
// overwritten before it was read.
void RemoveBlock(Program& p, int k)
{
    LineStore& ls = p.lines;
    std::vector<Block>& blocks = p.blocks.blocks;
    PLANDOR_ASSERT(k >= 1 && k <= static_cast<int>(blocks.size()) && !ls.TextExchanged, "a loaded block is removed");
    const int removed = BlockLineCount(blocks[k - 1]);
    // Taken before the directory changes, since the loops below need the old lower end of the
    // region.
    const int lowest = blocks.back().bottom;
    // With block 1 in slots 1000 to 991 and block 2 in 990 to 986, removing block 1 copies 990 to
    // 986 into 1000 to 996 and then empties 986 to 995. For the last block this loop does not run.
    for (int slot = blocks[k - 1].bottom - 1; slot >= lowest; --slot) {
        const int to = slot + removed;
        ls.Pen[to] = ls.Pen[slot];
        ls.X1[to] = ls.X1[slot];
        ls.Y1[to] = ls.Y1[slot];
        ls.X2[to] = ls.X2[slot];
        ls.Y2[to] = ls.Y2[slot];
        ls.Layer[to] = ls.Layer[slot];
    }
    // The freed slots hold no record any more: a later unerase finds nothing there.
    for (int slot = lowest; slot < lowest + removed; ++slot) {
        EmptySlot(ls, slot);
    }
    // As a vector index, k is already the block after block k. Its slots and those of its
    // successors have moved, so both ends must follow; their numbers drop by one with the erase.
    for (std::size_t later = static_cast<std::size_t>(k); later < blocks.size(); ++later) {
        blocks[later].top += removed;
        blocks[later].bottom += removed;
    }
    blocks.erase(blocks.begin() + (k - 1));
    CountBlockSlots(p);
}

std::string BlockStoreFault(const Program& p)
{
    const LineStore& ls = p.lines;
    const std::vector<Block>& blocks = p.blocks.blocks;
    if (ls.BlocksLoaded != static_cast<int>(blocks.size())) {
        return "BlocksLoaded is not the number of blocks in the directory";
    }
    if (ls.BlocksLoaded > MostBlocks) {
        return "more than 20 blocks are loaded";
    }
    // Walks down the region as the blocks should lie: each top must be the slot below the previous
    // bottom, so a gap and an overlap both show up here.
    int expectedTop = ls.LineCapacity;
    std::set<std::string> names;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const Block& b = blocks[k];
        const std::string which = "block " + std::to_string(k + 1);
        // Names are compared in upper case as in FindBlock, which would never reach the second of
        // two equal names.
        if (b.name.empty() || !names.insert(UpperCase(b.name)).second) {
            return which + " has no name of its own";
        }
        if (b.top != expectedTop) {
            return which + " does not start directly below the block before it";
        }
        // A bottom slot of top + 1 is allowed, as that is an empty block; the next block then has
        // the same top.
        if (b.bottom < 1 || b.bottom > b.top + 1) {
            return which + " has a bottom slot outside the store or above its top";
        }
        expectedTop = b.bottom - 1;
    }
    // Worked out from the directory again, so that a change to it without CountBlockSlots is
    // noticed.
    const int slots = blocks.empty() ? 0 : ls.LineCapacity - blocks.back().bottom + 1;
    if (ls.BlockSlots != slots) {
        return "BlockSlots is not the number of slots the blocks take";
    }
    if (ls.LineCount < 0 || ls.LineCount + ls.BlockSlots > ls.LineCapacity) {
        return "the drawing's lines reach into the block region";
    }
    return {};
}

void RefuseBlockStep(Program& p, const std::string& message, double seconds)
{
    RefusalBeep(p.sys);
    PromptMessage(p, message, Colour::Yellow, PromptRow::Refusal, PointerAround::Keep);
    Pause(p.sys, seconds);
    // The message is erased by writing it again in black, so text and row must be the same as in
    // the first call.
    PromptMessage(p, message, Colour::Black, PromptRow::Refusal, PointerAround::Keep);
}
