// Shown-number formatting, typed-number reading and pixel rounding.
#include <gtest/gtest.h>

#include "numbers.h"

TEST(FormatNumber, FollowsTheShownNumberRule)
{
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {0.0f, " 0"},        {-0.0f, " 0"},       {3.5f, " 3.5"},       {-2.0f, "-2"},
        {4.0f, " 4"},        {0.25f, " .25"},     {-0.5f, "-.5"},       {100.0f, " 100"},
        {12.204f, " 12.204"}, {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+07"},
        {1.0f / 3.0f, " .3333333"}, {99.9f, " 99.9"}, {0.001f, " .001"}, {1e-8f, " 1E-08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.shown) << c.value;
    }
}

TEST(Val, ReadsTheNumberAtTheStart)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},      {"abc", 0},     {"  12.5cm", 12.5}, {"-3", -3},    {"+4", 4},
        {".5", 0.5},  {"1.2.3", 1.2}, {"2e3", 2000},      {"2e", 2},     {"-", 0},
        {"7,8", 7},   {"1E-2x", 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    }
}

TEST(Rounding, HalvesGoToEvenAndPixelsSaturate)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(ToPixel(1e9), 32767);
    EXPECT_EQ(ToPixel(-1e9), -32768);
    EXPECT_EQ(ToPixel(0.5), 0);
}
