// The 640 x 480 screen as one byte of palette index a pixel.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

struct Framebuffer {
    std::array<std::uint8_t, ScreenWidth * ScreenHeight> pixels{};
    // Set by every write; the window host clears it when it presents.
    bool dirty = true;

    std::uint8_t At(int x, int y) const { return pixels[y * ScreenWidth + x]; }
};

// The standard VGA palette as 0xRRGGBB; used only when presenting and writing PNGs.
extern const std::array<std::uint32_t, 16> VgaPalette;
