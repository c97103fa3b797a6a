// Block files: what the reader takes and what it refuses as damaged, the names files give
// their blocks, and the writer's text read back to the very same values.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "unit/blocks/block_fixture.h"

namespace {

TEST(BlockText, NumbersAreSeparatedByCommasBlanksOrLineEnds)
{
    const std::vector<BlockLine> two{{15, 1, 2, 3, 4}, {12.204f, -0.5f, 2e3f, 3, -4}};
    const char* texts[] = {
        "2\n15,1,2,3,4\n12.204,-.5,2e3,3,-4\n",
        "2 15 1 2 3 4 12.204 -0.5 2000 3 -4",
        "2\r\n15, 1, 2, 3, 4\r\n12.204 , -0.5 ,+2E+3,\t3,-4\r\n",
        "  2,15,1,2,3,4,12.204,-0.5,2000.0,3,-4",
        "2\n15,1,2,3,4\n12.204,-0.5,2000,3,-4\n\x1a",   // a DOS end-of-file mark
        "2\n15,1,2,3,4\n12.204,-0.5,2000,3,-4\x1agarbage after the mark",
    };
    for (const char* text : texts) {
        const std::optional<std::vector<BlockLine>> lines = ParseBlockText(text);
        ASSERT_TRUE(lines.has_value()) << text;
        EXPECT_EQ(*lines, two) << text;
    }
    const std::optional<std::vector<BlockLine>> empty = ParseBlockText("0\n");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(BlockText, ADamagedTextIsRefused)
{
    const char* texts[] = {
        "",                                 // no count
        "2\n15,1,2,3,4\n",                  // fewer numbers than announced
        "1\n15,1,2,3\n",
        "1\n15,1,2,3,4,5\n",                // more
        "-1\n",                             // negative count
        "32768\n",                          // more lines than a store can count
        "99999999999999999999\n1,2,3,4,5",  // huge
        "1.5\n15,1,2,3,4\n",                // not a whole number
        "1\n15,1,two,3,4\n",                // text where a number belongs
        "1\n15,1,2,3,4cm\n",
        "one\n",
        "1\n15,1,,2,3,4\n",                 // an empty field between commas
        ",1\n15,1,2,3,4\n",
        "1\n15,1,2,3,4,\n",
        "1\n15,1,2,3,nan\n",                // no value the drawing cannot hold
        "1\n15,1,2,3,inf\n",
        "1\n15,1,2,3,1e39\n",
        "1\n15,1,2,3,2e18\n",
        "1\n15,1,2,3,0x10\n",
        "1\n15,1,2,3,1e\n",
        "1\n15,1,2,3,1.2.3\n",
        "1\n15,1,2,3,-\n",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(ParseBlockText(text).has_value()) << text;
    }
}

TEST(BlockText, AFileNamesItsBlockByItsBaseName)
{
    struct Case {
        const char* file;
        const char* block;
    };
    const Case cases[] = {
        {"DOOR.BLK", "DOOR"},
        {"door.blk", "DOOR"},
        {"PARTS\\WIN.X.BLK", "WIN"},
        {"A.B\\C\\VALVE.BLK", "VALVE"},
        {".BLK", ""},
        {"LONGNAME9.BLK", "LONGNAME9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockNameOfFile(c.file), c.block) << c.file;
    }
}

// Values that a decimal text with too few digits, or read through a double first, would
// change; each must come back bit for bit.
TEST_F(BlockTest, TheWrittenTextReadsBackToTheSameValues)
{
    const float awkward[] = {
        0.1f, 1.0f / 3.0f, -0.0f, 16777217.0f, 3.4e17f, -9.99e17f, 1e-38f, 1.4e-45f,
        std::nextafter(1.0f, 2.0f), std::nextafter(100.0f, 0.0f), 12.204f, 7.0f, 15.204f,
    };
    std::vector<BlockLine> lines;
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        auto at = [&](std::size_t k) { return awkward[(i + k) % std::size(awkward)]; };
        lines.push_back({at(0), at(1), at(2), at(3), at(4)});
    }
    MakeBlock("ODD", lines);
    const std::string text = EncodeBlock(p, 1);
    const std::optional<std::vector<BlockLine>> back = ParseBlockText(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(back->size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float a[5] = {lines[i].pen, lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2};
        const float b[5] = {(*back)[i].pen, (*back)[i].x1, (*back)[i].y1, (*back)[i].x2, (*back)[i].y2};
        for (int f = 0; f < 5; ++f) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a[f]), std::bit_cast<std::uint32_t>(b[f]))
                << "line " << i << " field " << f << " in\n" << text;
        }
    }
}

TEST_F(BlockTest, TheWrittenLayoutIsTheCountThenOneLineOfFiveNumbersEach)
{
    MakeBlock("EMPTY", {});
    MakeBlock("L", {{15, -10, -5, 10, -5}, {12.204f, 0.25f, 0, 1e17f, -3}});
    EXPECT_EQ(EncodeBlock(p, 1), "0\n");
    EXPECT_EQ(EncodeBlock(p, 2), "2\n15,-10,-5,10,-5\n12.204,0.25,0,1e+17,-3\n");
}

}  // namespace
