// Screens of the menu sessions: the pictures a script took, pixel counts and differences.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

// A screenshot the script wrote into the working directory.
inline Framebuffer Shot(const Session& s, const std::string& name)
{
    Framebuffer screen;
    std::string error;
    EXPECT_TRUE(ReadPng(s.Path(name), screen, error)) << error;
    return screen;
}

// Pixels of the colour inside the rectangle (corners included).
inline int Count(const Framebuffer& screen, int colour, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            count += screen.At(x, y) == colour;
        }
    }
    return count;
}

// "x,y: a != b" at the first pixel of the rectangle where the screens differ, else "".
inline std::string Difference(const Framebuffer& a, const Framebuffer& b, int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.At(x, y)) +
                       " != " + std::to_string(b.At(x, y));
            }
        }
    }
    return "";
}
