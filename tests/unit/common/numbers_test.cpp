// Shown-number formatting, typed-number reading and pixel rounding.
#include <gtest/gtest.h>

#include <cmath>

#include "numbers.h"

// Tables of inputs and expected results pin down how numbers become text, how text becomes
// numbers, and which values may reach the drawing. The tests share no state, so a new row can go
// in anywhere. Reading and range checking work as a pair: ReadWholeNumber accepts 1e400 as a
// number, and FitsDrawing is what then turns it away.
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
    // The first character is the sign's place, blank unless negative, and no zero stands before
    // the point. Seven significant digits are kept: 1234567 is shown whole, while 12345678 becomes
    // " 1.234568E+07".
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
    // Val stops at the first character that cannot continue the number: "1.2.3" gives 1.2, and
    // "2e" gives 2 because its exponent has no digits.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    }
}

TEST(Rounding, HalvesGoToEvenAndPixelsSaturate)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // Pixels clamp to the signed 16-bit range rather than wrapping round.
    EXPECT_EQ(ToPixel(1e9), 32767);
    EXPECT_EQ(ToPixel(-1e9), -32768);
    EXPECT_EQ(ToPixel(0.5), 0);
}

TEST(FitsDrawing, FiniteAndWithinTheLimitOnceHeldInSinglePrecision)
{
    struct Case {
        double value;
        bool fits;
    };
    const Case cases[] = {
        {0, true},        {-12.5, true},     {DrawingLimit, true},  {-DrawingLimit, true},
        {1e-300, true},   // underflows to 0 in single precision
        {2e18, false},    {-2e18, false},    {3.4e38, false},       {9e98, false},
        {1e39, false},    {INFINITY, false}, {-INFINITY, false},    {NAN, false},
    };
    // The limit itself fits on both sides. 1e39 is finite as a double but overflows single
    // precision, so it is refused.
    for (const Case& c : cases) {
        EXPECT_EQ(FitsDrawing(c.value), c.fits) << c.value;
    }
    EXPECT_TRUE(AllFitDrawing({1, 2, 3}));
    EXPECT_FALSE(AllFitDrawing({1, NAN, 3}));
}

TEST(ReadWholeNumber, TakesOnlyATextThatIsOneNumber)
{
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {" 15 ", true, 15},   {"-2.5", true, -2.5}, {"4", true, 4},      {" 1e3\t", true, 1000},
        {"9D2", true, 900},   {"", false, 0},       {"   ", false, 0},   {"abc", false, 0},
        {"12cm", false, 0},   {"nan", false, 0},    {"inf", false, 0},   {"-", false, 0},
        {"1 2", false, 0},    {"\x01\x02", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<double> read = ReadWholeNumber(c.text);
        // The assertion ends the test on a mismatch, so *read below is not reached with an empty
        // optional.
        ASSERT_EQ(read.has_value(), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
        }
    }
    // Beyond the range of a double: a number, but an infinite one, for the caller to refuse.
    ASSERT_TRUE(ReadWholeNumber("1e400").has_value());
    EXPECT_FALSE(FitsDrawing(*ReadWholeNumber("1e400")));
}

TEST(FormatNumber, NeverShowsAWord)
{
    for (float value : {NAN, INFINITY, -INFINITY}) {
        const std::string shown = FormatNumber(value);
        EXPECT_EQ(shown.find_first_of("abcdfghijklmnopqrstuvwxyz"), std::string::npos) << shown;
    }
    // Infinity is shown as the largest finite float, to seven digits.
    EXPECT_EQ(FormatNumber(-INFINITY), "-3.402823E+38");
}
