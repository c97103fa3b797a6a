// Text: 8 x 8 character cells scaled by whole numbers, glyph pixels only or opaque cells.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/kit.h"
#include "platform/kit_raster.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {

enum TextStyle : int { TextTransparent = 0, TextOpaque = 2 };

struct Cell {
    long long x, y;  // absolute top-left
    int xmag, ymag;
};

// The eight bytes of a cell row: 0xFF where the row's bit is set, the leftmost pixel first.
constexpr std::array<std::uint64_t, 256> RowMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (unsigned x = 0; x < 8; ++x) {
            if ((bits << x) & 0x80) {
                masks[bits] |= std::uint64_t{0xFF} << (8 * x);  // bytes in address order (little-endian)
            }
        }
    }
    return masks;
}();

// A cell at magnification 1 wholly inside the clip rectangle, the common case: a row at a time.
void WholeCell(const Raster& r, const Cell& cell, unsigned char code, std::uint8_t colour, std::uint8_t background,
               bool opaque)
{
    const std::uint64_t ink = colour * std::uint64_t{0x0101010101010101};
    const std::uint64_t paper = background * std::uint64_t{0x0101010101010101};
    for (int row = 0; row < 8; ++row) {
        const std::uint64_t mask = RowMasks[CharacterCells[code][row]];
        if (mask == 0 && !opaque) {
            continue;
        }
        std::uint8_t* p = r.At(cell.x, cell.y + row);
        std::uint64_t pixels = 0;
        std::memcpy(&pixels, p, 8);
        pixels = (ink & mask) | ((opaque ? paper : pixels) & ~mask);
        std::memcpy(p, &pixels, 8);
    }
}

// Writes the part of one cell inside the clip rectangle. An opaque cell writes each of its
// pixels once, in the glyph colour or the background colour.
void DrawCell(const Raster& r, const Cell& cell, unsigned char code, std::uint8_t colour, std::uint8_t background,
              bool opaque)
{
    static_assert(std::endian::native == std::endian::little, "a cell row's bytes in address order");
    if (cell.xmag == 1 && cell.ymag == 1 && cell.x >= r.left && cell.x + 7 <= r.right && cell.y >= r.top &&
        cell.y + 7 <= r.bottom) {
        WholeCell(r, cell, code, colour, background, opaque);
        return;
    }
    long long left = std::max<long long>(cell.x, r.left);
    long long right = std::min<long long>(cell.x + 8LL * cell.xmag - 1, r.right);
    long long top = std::max<long long>(cell.y, r.top);
    long long bottom = std::min<long long>(cell.y + 8LL * cell.ymag - 1, r.bottom);
    for (long long y = top; y <= bottom; y++) {
        unsigned bits = CharacterCells[code][(y - cell.y) / cell.ymag];
        if (bits == 0 && !opaque) {
            continue;
        }
        std::uint8_t* p = r.At(left, y);
        for (long long x = left; x <= right; x++, p++) {
            bool lit = (bits << ((x - cell.x) / cell.xmag)) & 0x80;
            if (lit) {
                Put<false>(p, colour);
            } else if (opaque) {
                Put<false>(p, background);
            }
        }
    }
}

void DrawCells(const Raster& r, std::string_view text, Cell cell, std::uint8_t colour, std::uint8_t background,
               bool opaque)
{
    long long width = 8LL * cell.xmag;
    if (cell.y > r.bottom || cell.y + 8LL * cell.ymag - 1 < r.top) {
        return;
    }
    for (char ch : text) {
        if (cell.x > r.right) {
            return;
        }
        if (cell.x + width - 1 >= r.left) {
            DrawCell(r, cell, static_cast<unsigned char>(ch), colour, background, opaque);
        }
        cell.x += width;
    }
}

}  // namespace

// Styles other than 2 draw the glyph pixels only. Text always replaces, whatever the
// write mode: a text is erased by drawing it again in colour 0.
void DrawText(Platform& sys, std::string_view text, int x, int y, int style, int colour)
{
    if (sys.trace.On()) {
        std::string line = "DrawText ";
        TraceQuote(line, text);
        line += " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(style) + " " +
                std::to_string(colour);
        TraceLine(sys.trace, line);
    }
    Raster r = BeginDrawing(sys);
    if (r.Empty()) {
        return;
    }
    Cell cell{r.originX + Clamp16(x), r.originY + Clamp16(y), std::max(sys.kit.xmag, 1), std::max(sys.kit.ymag, 1)};
    bool opaque = style == TextOpaque;
    std::uint8_t background = ColourIndex(sys.kit.background);
    DrawCells(r, text, cell, ColourIndex(colour), background, opaque);
}
