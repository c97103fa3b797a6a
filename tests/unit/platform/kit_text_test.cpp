// Text: the code page's cells, their magnification, and opaque cells on the background.
#include <set>

#include "platform/kit.h"
#include "unit/platform/kit_test_host.h"

namespace {

// Looks up one pixel of a character's 8 by 8 cell; column and row must be 0 to 7. The code is
// unsigned, so that codes from 128 up do not turn into negative indices.
bool GlyphBit(unsigned char code, int column, int row)
{
    // The highest bit is the leftmost column. A row of 0x18, for example, has bits 4 and 3 set and
    // so lights columns 3 and 4.
    return (CharacterCells[code][row] >> (7 - column)) & 1;
}

}  // namespace

TEST(KitText, CellsFollowTheCodePage)
{
    struct Case {
        int code;
        std::uint8_t rows[8];
    };
    // The two blank cells are listed here because the uniqueness check below has to leave them
    // out.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
        {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
        {0xDC, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},              // lower half block
        {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // single vertical line
        {0xBA, {0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36}},  // double vertical line
    };
    for (const Case& c : cases) {
        for (int row = 0; row < 8; row++) {
            EXPECT_EQ(CharacterCells[c.code][row], c.rows[row]) << "code " << c.code << " row " << row;
        }
    }
    // Every other code has a glyph, and no two codes share one.
    std::set<std::vector<std::uint8_t>> seen;
    // Codes 0 and 255 fall outside the loop and the space is skipped, so the blank cells cannot
    // clash with each other.
    for (int code = 1; code < 255; code++) {
        if (code == ' ') {
            continue;
        }
        // The rows are copied into a vector so that the set compares their contents; bare arrays
        // would be compared by address.
        std::vector<std::uint8_t> cell(CharacterCells[code], CharacterCells[code] + 8);
        EXPECT_NE(cell, std::vector<std::uint8_t>(8, 0)) << "code " << code;
        // The insert reports false when an equal cell is already in the set.
        EXPECT_TRUE(seen.insert(cell).second) << "code " << code << " repeats another code's cell";
    }
}

TEST(KitText, GlyphPixelsOnlyInTransparentCells)
{
    KitFixture f;
    f.Noise(8);
    Pixels before = f.sys.screen.pixels;
    DrawText(f.sys, "A\xDB", 10, 20, 0, 14);
    // The window is larger than the text, which covers columns 10 to 25 and rows 20 to 27, so
    // strays around it are caught too.
    for (int y = 10; y < 40; y++) {
        for (int x = 0; x < 40; x++) {
            int column = x - 10, row = y - 20;
            bool inside = column >= 0 && column < 16 && row >= 0 && row < 8;
            // The test for inside comes first and stops GlyphBit from being called with a negative
            // column or row. Column 12 belongs to the second character, at its own column 4.
            bool lit = inside && GlyphBit(static_cast<unsigned char>(column < 8 ? 'A' : 0xDB), column % 8, row);
            EXPECT_EQ(f.sys.screen.At(x, y), lit ? 14 : before[y * ScreenWidth + x]) << x << "," << y;
        }
    }
}

TEST(KitText, MagnificationScalesEveryCell)
{
    struct Case {
        int xmag, ymag;
    };
    const Case cases[] = {{1, 1}, {2, 3}, {4, 4}, {3, 1}};
    for (const Case& c : cases) {
        KitFixture f;
        SetTextStyle(f.sys, c.xmag, c.ymag, WriteReplace);
        DrawText(f.sys, "Hi", 100, 50, 0, 15);
        int width = 8 * c.xmag, height = 8 * c.ymag;
        for (int y = 40; y < 50 + height + 10; y++) {
            for (int x = 90; x < 100 + 2 * width + 10; x++) {
                // Integer division maps a screen pixel back to its cell pixel: at magnification 3,
                // x = 107 gives 7 / 3 = 2.
                int column = (x - 100) / c.xmag, row = (y - 50) / c.ymag;
                // The bounds are tested on x and y, not on column and row, because division rounds
                // towards zero: at magnification 2, x = 99 would also give column 0.
                bool inside = x >= 100 && x < 100 + 2 * width && y >= 50 && y < 50 + height;
                bool lit = inside && GlyphBit(column < 8 ? 'H' : 'i', column % 8, row);
                ASSERT_EQ(f.sys.screen.At(x, y), lit ? 15 : 0) << c.xmag << "x" << c.ymag << " at " << x << "," << y;
            }
        }
    }
}

TEST(KitText, OpaqueCellsTakeTheClearedBackground)
{
    KitFixture f;
    // The clear comes before the noise: it sets the background to 6, and the noise then overwrites
    // the pixels without touching that setting.
    ClearArea(f.sys, 1, 6);
    f.Noise(9);
    Pixels before = f.sys.screen.pixels;
    SetTextStyle(f.sys, 2, 1, WriteReplace);
    DrawText(f.sys, "Ok", 200, 100, 2, 14);
    for (int y = 95; y < 115; y++) {
        for (int x = 195; x < 240; x++) {
            // Two characters of 8 columns at double width cover 32 pixels, so the text ends at
            // column 231. The height is not magnified.
            bool inside = x >= 200 && x < 232 && y >= 100 && y < 108;
            int expected = before[y * ScreenWidth + x];
            if (inside) {
                int column = (x - 200) / 2;
                // Inside an opaque cell an unlit pixel must be the background 6, not the noise
                // that was there.
                expected = GlyphBit(column < 8 ? 'O' : 'k', column % 8, y - 100) ? 14 : 6;
            }
            ASSERT_EQ(f.sys.screen.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST(KitText, TopLeftIsRelativeToTheViewport)
{
    KitFixture f;
    SetViewport(f.sys, 300, 200, 639, 479);
    DrawText(f.sys, "\xDB", 5, 7, 0, 12);
    // The full block lights all 8 * 8 = 64 pixels. With the origin at (300, 200) it runs from
    // (305, 207) to (312, 214).
    EXPECT_EQ(f.LitCount(), 64);
    EXPECT_EQ(f.sys.screen.At(305, 207), 12);
    EXPECT_EQ(f.sys.screen.At(312, 214), 12);
    EXPECT_EQ(f.sys.screen.At(313, 214), 0);
}
