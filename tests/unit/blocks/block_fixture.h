// A fresh program for the block pieces: blocks made straight from line lists, read back from
// their slots, and the region's rules checked after every step.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "program.h"
#include "unit/draw/draw_fixture.h"

inline std::ostream& operator<<(std::ostream& out, const BlockLine& l)
{
    return out << "{" << l.pen << ", " << l.x1 << ", " << l.y1 << ", " << l.x2 << ", " << l.y2 << "}";
}

struct BlockTest : DrawTest {
    // A block of the given lines, listed as a block file lists them (bottom slot first).
    void MakeBlock(const std::string& name, const std::vector<BlockLine>& lines)
    {
        ASSERT_TRUE(LoadBlockLines(p, name, lines)) << name;
    }
    // Block k's lines from its bottom slot to its top slot.
    std::vector<BlockLine> BlockLines(int k) const
    {
        const Block& b = p.blocks.blocks.at(static_cast<std::size_t>(k - 1));
        const LineStore& ls = p.lines;
        std::vector<BlockLine> lines;
        for (int i = b.bottom; i <= b.top; ++i) {
            lines.push_back({ls.Pen[i], ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]});
        }
        return lines;
    }
    std::vector<BlockLine> BlockLines(const std::string& name) const
    {
        const int k = FindBlock(p, name);
        EXPECT_NE(k, 0) << name;
        return k == 0 ? std::vector<BlockLine>{} : BlockLines(k);
    }
    void TearDown() override { EXPECT_EQ(BlockStoreFault(p), ""); }
};

// n numbered lines: pen 1..15 in turn, coordinates from the number.
inline std::vector<BlockLine> Numbered(int n, float from = 1.0f)
{
    std::vector<BlockLine> lines;
    for (int i = 0; i < n; ++i) {
        const float f = from + static_cast<float>(i);
        lines.push_back({static_cast<float>(1 + i % 15), f, -f, f + 0.5f, f * 2});
    }
    return lines;
}
