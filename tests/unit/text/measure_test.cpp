// Measured numbers: decimal places and units, feet-inches forms with their carry, the
// rounding of values and angles.
#include <gtest/gtest.h>

#include <string>

#include "text/text.h"

namespace {

DimensionSettings Units(const std::string& units, int places = 2)
{
    DimensionSettings d;
    d.Units = units;
    d.DecimalPlaces = places;
    return d;
}

}  // namespace

TEST(FormatMeasure, DecimalAndFeetInchForms)
{
    const struct {
        float value;
        const char* units;
        int places;
        const char* shown;
    } cases[] = {
        {12.345f, "mm", 2, "MD = 12.35mm"},      // 12.345 + 0.005, then cut
        {12.344f, "mm", 2, "MD = 12.34mm"},
        {2.5f, "", 0, "MD = 3"},                 // half up, not to even
        {0.25f, "cm", 2, "MD = .25cm"},
        {0.0f, "", 2, "MD = 0"},
        {7.0f, "", 4, "MD = 7"},
        {63.25f, "FI", 2, "MD = 5'-3 1/4\""},
        {63.25f, "fi", 2, "MD = 5'-3 1/4\""},    // the units in any case
        {63.999f, "FI", 2, "MD = 5'-4\""},       // 16 sixteenths carry into the inches
        {143.999f, "FI", 2, "MD = 12'-0\""},     // and 12 inches into the feet
        {60.0f, "FI", 2, "MD = 5'-0\""},
        {0.5f, "FI", 2, "MD = 0'-0 1/2\""},
        {12.0625f, "FI", 2, "MD = 1'-0 1/16\""},
        {63.25f, "FIS", 2, "MD = 5-3-4"},
        {60.0f, "FIS", 2, "MD = 5-0-0"},
        {63.999f, "FIS", 2, "MD = 5-4-0"},
        {11.96875f, "FIS", 2, "MD = 1-0-0"},     // 15.5 sixteenths go to 16, carried twice
        {3.90625f, "FI", 2, "MD = 0'-3 7/8\""},   // 14.5 sixteenths go to 14 (halves to even)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMeasure(c.value, "MD", Units(c.units, c.places)), c.shown) << c.value << " " << c.units;
    }
}

TEST(SixteenthsText, FractionsAndCarry)
{
    const char* const fi[17] = {"",     "1/16", "1/8",   "3/16", "1/4",   "5/16", "3/8",  "7/16", "1/2",
                                "9/16", "5/8",  "11/16", "3/4",  "13/16", "7/8",  "15/16", ""};
    for (int k = 0; k <= 16; ++k) {
        float feet = 2;
        int inches = 5;
        EXPECT_EQ(SixteenthsText(k, feet, inches, UnitStyle::FeetInches), fi[k]) << k;
        EXPECT_EQ(inches, k == 16 ? 6 : 5) << k;
        EXPECT_EQ(feet, 2) << k;
        float feetS = 2;
        int inchesS = 5;
        EXPECT_EQ(SixteenthsText(k, feetS, inchesS, UnitStyle::FeetInchesSixteenths),
                  "-" + std::to_string(k == 16 ? 0 : k));
    }
    float feet = 4;
    int inches = 11;
    EXPECT_EQ(SixteenthsText(16, feet, inches, UnitStyle::FeetInches), "");
    EXPECT_EQ(inches, 0);
    EXPECT_EQ(feet, 5);
}

// Values far beyond what sixteenths resolve still give a fraction of the table.
TEST(FormatMeasure, HugeFeetInchValuesStayWithinTheTable)
{
    for (const float v : {1e10f, 3.3e17f, 1e18f}) {
        const std::string shown = FormatMeasure(v, "MD", Units("FI"));
        EXPECT_EQ(shown.rfind("MD =", 0), 0u) << shown;
        EXPECT_EQ(shown.back(), '"') << shown;
    }
}

TEST(RoundToPlaces, AddsHalfAUnitThenCuts)
{
    const struct {
        float value;
        int places;
        float rounded;
    } cases[] = {
        {12.345f, 2, 12.35f}, {12.3449f, 2, 12.34f}, {0.004f, 2, 0.0f}, {0.0051f, 2, 0.01f}, {0.005f, 2, 0.0f} /* just below 0.005 as a single */,
        {199.99999f, 0, 200.0f}, {1.23456789f, 6, 1.234568f}, {5.5f, 0, 6.0f}, {6.5f, 0, 7.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RoundToPlaces(c.value, c.places), c.rounded) << c.value;
    }
}

TEST(DimensionText, DropsTheLeadingBlankOfTheMeasure)
{
    EXPECT_EQ(DimensionText(12.345f, Units("mm")), "12.35mm");
    EXPECT_EQ(DimensionText(63.25f, Units("FI")), "5'-3 1/4\"");
    EXPECT_EQ(DimensionText(63.25f, Units("FIS")), "5-3-4");
    // The value is rounded to the places before the feet and inches are taken.
    EXPECT_EQ(DimensionText(63.996f, Units("FI", 2)), "5'-4\"");
}

TEST(MeasuredAngle, CounterClockwiseOnTheScreenFromTheFirstRay)
{
    const struct {
        float x1, y1, x3, y3;
        int places;
        float angle;
    } cases[] = {
        {200, 100, 100, 0, 2, 90},     // right, then straight up on the screen: a right angle
        {100, 0, 200, 100, 2, 270},    // the other way round
        {200, 100, 0, 100, 2, 180},
        {200, 100, 200, 100, 2, 0},
        {200, 100, 200, 0, 1, 45},
        {200, 100, 200, 200, 0, 315},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MeasuredAngle(100, 100, c.x1, c.y1, c.x3, c.y3, c.places), c.angle)
            << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3;
    }
}

TEST(ExtendStatusText, ValuesFollowTheirLabels)
{
    DimensionSettings d;
    EXPECT_EQ(ExtendStatusText(d), "       A=1    T=1      S=OFF     ");
    d.Away = 0.5f;
    d.Toward = 12.25f;
    d.Stretch = 1;
    EXPECT_EQ(ExtendStatusText(d), "       A=.5   T=12.25  S=ON      ");
    d.Away = 123456.7f;
    const std::string longer = ExtendStatusText(d);
    EXPECT_NE(longer.find("A=123456.7 T=12.25"), std::string::npos) << longer;
}
