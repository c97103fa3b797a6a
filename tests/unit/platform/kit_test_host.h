// A fresh platform on a do-nothing host, and screen helpers for the kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/test_host.h"

using Pixels = std::array<std::uint8_t, ScreenWidth * ScreenHeight>;

struct KitFixture {
    TestHost host;
    Platform sys{host};

    // Every pixel a pseudo-random colour, so exclusive-or drawing is seen on any background.
    void Noise(unsigned seed)
    {
        std::mt19937 random(seed);
        for (std::uint8_t& pixel : sys.screen.pixels) {
            pixel = static_cast<std::uint8_t>(random() & 0x0F);
        }
    }
    void Clear() { sys.screen.pixels.fill(0); }
    int LitCount() const
    {
        int count = 0;
        for (std::uint8_t pixel : sys.screen.pixels) {
            count += pixel != 0;
        }
        return count;
    }
};

// The first differing pixel of two screens as "x,y: a != b", or "" when they are equal.
inline std::string FirstDifference(const Pixels& a, const Pixels& b)
{
    if (a == b) {
        return "";
    }
    for (int i = 0; i < ScreenWidth * ScreenHeight; i++) {
        if (a[i] != b[i]) {
            return std::to_string(i % ScreenWidth) + "," + std::to_string(i / ScreenWidth) + ": " +
                   std::to_string(a[i]) + " != " + std::to_string(b[i]);
        }
    }
    return "";
}
