// Numbers read from and written as text: the shortest text's layout, round trips, the reads
// that fail, and agreement with the standard library's conversions where it has them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/number_chars.h"

namespace {

NumberRead Read(const std::string& text, float& value, NumberForm form = NumberForm::General)
{
    return ReadNumber(text.data(), text.data() + text.size(), value, form);
}

}  // namespace

TEST(NumberChars, ShortestTextOfFloatsReadsBackToTheSameBits)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {10000.0f, "10000"},            // a tie of lengths goes to the plain form
        {100000.0f, "1e+05"},           // the exponent form is shorter
        {1e6f, "1e+06"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {1.5e-5f, "1.5e-05"},
        {1234567.0f, "1234567"},
        {123456792.0f, "123456792"},    // a whole number past the shortest digits is exact
        {16777216.0f, "16777216"},
        {1e15f, "1e+15"},
        {3.4e38f, "3.4e+38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {3.14159274f, "3.1415927"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const Case& c : cases) {
        const std::string text = ShortestText(c.value);
        EXPECT_EQ(text, c.text) << c.text;
        float back = 7.0f;
        const NumberRead read = Read(text, back);
        EXPECT_EQ(read.ec, std::errc()) << c.text;
        EXPECT_EQ(read.ptr, text.data() + text.size()) << c.text;
        EXPECT_EQ(FloatBits(back), FloatBits(c.value)) << c.text;
    }
    EXPECT_EQ(ShortestText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(ShortestText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(NumberChars, ShortestTextOfDoubles)
{
    const std::pair<double, const char*> cases[] = {
        {0.25, "0.25"}, {1e22, "1e+22"}, {1e100, "1e+100"}, {1e-300, "1e-300"},
        {0.1 + 0.2, "0.30000000000000004"}, {123456789012345680.0, "123456789012345680"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ShortestText(value), text);
    }
}

TEST(NumberChars, ReadsAsTheStandardReaderDoes)
{
    struct Case {
        const char* text;
        NumberForm form;
        std::errc ec;
        int stop;       // where the read stops
        float value;    // the value read, or the one left alone (7) on an error
    };
    const Case cases[] = {
        {"12.5", NumberForm::General, std::errc(), 4, 12.5f},
        {"-.5", NumberForm::General, std::errc(), 3, -0.5f},
        {"5.", NumberForm::General, std::errc(), 2, 5.0f},
        {"1e5x", NumberForm::General, std::errc(), 3, 1e5f},
        {"1e5", NumberForm::Fixed, std::errc(), 1, 1.0f},       // no exponent in the plain form
        {"1e", NumberForm::General, std::errc(), 1, 1.0f},
        {"00012.5", NumberForm::General, std::errc(), 7, 12.5f},
        {"1e-46", NumberForm::General, std::errc::result_out_of_range, 5, 7.0f},   // too small
        {"0e-999", NumberForm::General, std::errc(), 6, 0.0f},  // zero is no underflow
        {"1e50", NumberForm::General, std::errc::result_out_of_range, 4, 7.0f},
        {"3.4028236e38", NumberForm::General, std::errc::result_out_of_range, 12, 7.0f},
        {"inf", NumberForm::General, std::errc(), 3, std::numeric_limits<float>::infinity()},
        {"+1", NumberForm::General, std::errc::invalid_argument, 0, 7.0f},
        {" 1", NumberForm::General, std::errc::invalid_argument, 0, 7.0f},
        {".", NumberForm::General, std::errc::invalid_argument, 0, 7.0f},
        {"", NumberForm::General, std::errc::invalid_argument, 0, 7.0f},
        {"-", NumberForm::General, std::errc::invalid_argument, 0, 7.0f},
    };
    for (const Case& c : cases) {
        float value = 7.0f;
        const std::string text = c.text;
        const NumberRead read = Read(text, value, c.form);
        EXPECT_EQ(read.ec, c.ec) << c.text;
        EXPECT_EQ(read.ptr - text.data(), c.stop) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    double wide = 0.0;
    const std::string huge = "1e400";
    EXPECT_EQ(ReadNumber(huge.data(), huge.data() + huge.size(), wide).ec, std::errc::result_out_of_range);
}

// Where the standard library converts floating-point numbers (the native builds), the texts
// written and the values read are the same bytes as its own.
TEST(NumberChars, AgreesWithTheStandardLibrary)
{
    std::mt19937 random(20270104);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = random();
        const float value = BitsFloat(bits);
        char buffer[64];
        const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string expected(buffer, written.ptr);
        ASSERT_EQ(ShortestText(value), expected) << bits;
        float mine = 0.0f;
        float theirs = 0.0f;
        const NumberRead read = Read(expected, mine);
        const std::from_chars_result standard = std::from_chars(buffer, written.ptr, theirs);
        ASSERT_EQ(read.ec, standard.ec) << expected;
        if (!std::isnan(theirs)) {
            ASSERT_EQ(FloatBits(mine), FloatBits(theirs)) << expected;
        }
    }
}
