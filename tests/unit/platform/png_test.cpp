// The screenshot writer and the reference-picture check.
#include <fstream>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/png.h"
#include "support/session.h"

namespace {

std::unique_ptr<Framebuffer> Pattern()
{
    auto screen = std::make_unique<Framebuffer>();
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            // Patches 7 columns wide and 3 rows high run through all sixteen colours. Pixel (3,
            // 5), for example, has colour 0 + 1 = 1.
            screen->pixels[y * ScreenWidth + x] = static_cast<std::uint8_t>((x / 7 + y / 3) % 16);
        }
    }
    return screen;
}

std::string Bytes(const std::string& path)
{
    // Binary mode keeps line-end bytes as they are in the file. A file that cannot be opened gives
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Png, WritesAPaletteImageThatReadsBackPixelForPixel)
{
    TempDir dir;
    auto screen = Pattern();
    std::string path = dir.path + "/s.png";
    std::string error;
    ASSERT_TRUE(WritePng(*screen, path, error)) << error;
    std::string bytes = Bytes(path);
    // The PNG signature takes 8 bytes and the header chunk 25, so a longer file makes the fixed
    // offsets below valid.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(bytes[25]), 3);  // colour type: palette
    // The chunk is found by its type name, and its data starts 4 bytes after that, with three
    // bytes for each colour.
    size_t plte = bytes.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    for (int i = 0; i < 16; ++i) {
        // Each byte is made unsigned before it is widened; a signed char of 0xFF would become -1
        // and fill the higher bits.
        std::uint32_t rgb = (static_cast<std::uint8_t>(bytes[plte + 4 + 3 * i]) << 16) |
                            (static_cast<std::uint8_t>(bytes[plte + 5 + 3 * i]) << 8) |
                            static_cast<std::uint8_t>(bytes[plte + 6 + 3 * i]);
        EXPECT_EQ(rgb, VgaPalette[i]) << i;
    }
    auto back = std::make_unique<Framebuffer>();
    ASSERT_TRUE(ReadPng(path, *back, error)) << error;
    EXPECT_TRUE(back->pixels == screen->pixels);
}

TEST(Png, AnUnwritablePathIsReported)
{
    auto screen = Pattern();
    std::string error;
    EXPECT_FALSE(WritePng(*screen, "/no/such/dir/s.png", error));
    // The message must name the path, so that a user can tell which file failed.
    EXPECT_NE(error.find("/no/such/dir/s.png"), std::string::npos) << error;
}

TEST(ScreenCheck, PassesOnTheSamePictureAndCountsDifferences)
{
    TempDir dir;
    auto screen = Pattern();
    std::string expected = dir.path + "/expected.png";
    std::string error;
    ASSERT_TRUE(WritePng(*screen, expected, error)) << error;
    ExpectScreenMatches(*screen, expected);
    // A match leaves no picture of the actual screen behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/expected.out.png"));

    // Flipping the lowest bit always changes the colour and keeps it within 0 to 15; pixel (3, 5)
    // goes from 1 to 0. The second pixel is the last on the screen, which guards the end of the
    // comparison.
    screen->pixels[5 * ScreenWidth + 3] ^= 1;
    screen->pixels[479 * ScreenWidth + 639] ^= 1;
    // The failure is expected here: the macro catches it and passes only if its text contains the
    // given words.
    EXPECT_NONFATAL_FAILURE(ExpectScreenMatches(*screen, expected), "2 pixels differ");
    auto diff = std::make_unique<Framebuffer>();
    ASSERT_TRUE(ReadPng(dir.path + "/expected.diff.png", *diff, error)) << error;
    // Differing pixels are marked with colour 12 in the difference picture, and the unchanged
    // neighbour at (4, 5) must not carry that mark.
    EXPECT_EQ(diff->At(3, 5), 12);
    EXPECT_EQ(diff->At(639, 479), 12);
    EXPECT_NE(diff->At(4, 5), 12);
    auto out = std::make_unique<Framebuffer>();
    ASSERT_TRUE(ReadPng(dir.path + "/expected.out.png", *out, error)) << error;
    // The picture saved beside the reference is the screen as drawn, including the two changed
    // pixels.
    EXPECT_TRUE(out->pixels == screen->pixels);
}

TEST(ScreenCheck, AMissingReferenceFailsAndLeavesTheScreen)
{
    TempDir dir;
    auto screen = Pattern();
    EXPECT_NONFATAL_FAILURE(ExpectScreenMatches(*screen, dir.path + "/new.png"), "no reference picture");
    // The saved screen can be looked at and taken as the new reference.
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/new.out.png"));
}
