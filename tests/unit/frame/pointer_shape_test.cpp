// Pointer shape files: the bits of each line, the byte order of the shape, and the files that
// give the plain crosshair instead.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pointer.h"
#include "program.h"
#include "support/session.h"

namespace {

struct ShapeFiles {
    TempDir dir;
    TestHost host;
    std::unique_ptr<Platform> sys = std::make_unique<Platform>(host);
    std::unique_ptr<Program> program = std::make_unique<Program>(*sys);

    ShapeFiles()
    {
        sys->workDir = dir.path;
        sys->dataDir = dir.path + "/no such folder";
    }
    std::array<std::uint8_t, 64> Load(const std::string& text)
    {
        std::ofstream(dir.path + "/shape.mse", std::ios::binary) << text;
        return LoadPointerShape(program->sys, "shape.mse");
    }
    static int Word(const std::array<std::uint8_t, 64>& shape, int k)
    {
        return shape[32 + 2 * k] | shape[33 + 2 * k] << 8;
    }
};

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += line + "\n";
    }
    return text;
}

TEST(PointerShape, EachLineIsOneWordLowByteFirst)
{
    struct Case {
        const char* line;
        int word;
    };
    const Case cases[] = {
        {"0000000110000000", 384},  // the 8th and 9th characters
        {"1000000000000000", 0x8000},
        {"0000000000000001", 1},
        {"11", 3},                  // the last character is bit 0 however long the line
        {"x1x1\r", 5},              // any other character is clear; a DOS line end is no character
        {"", 0},
    };
    for (const Case& c : cases) {
        ShapeFiles f;
        const auto shape = f.Load(std::string(c.line) + "\n" + Repeat("0", 15));
        EXPECT_EQ(ShapeFiles::Word(shape, 0), c.word) << c.line;
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(shape[i], 255) << "the screen mask is all ones";
        }
    }
}

TEST(PointerShape, AMissingOrShortFileGivesThePlainCrosshair)
{
    ShapeFiles f;
    const auto plain = LoadPointerShape(f.program->sys, "absent.mse");
    EXPECT_EQ(ShapeFiles::Word(plain, 7), 0xFE3F) << "the arms of the crosshair";
    EXPECT_EQ(ShapeFiles::Word(plain, 0), 0x0080);
    EXPECT_EQ(f.Load(Repeat("1111111111111111", 15)), plain);
    EXPECT_NE(f.Load(Repeat("1111111111111111", 16)), plain);
}

}  // namespace
