// Measured numbers as the user reads them: decimal places and units, feet-inches-fractions
// and feet-inches-sixteenths.
#include <algorithm>
#include <cmath>
#include <string>

#include "numbers.h"
#include "text/text.h"

namespace {

// MeasureText does the central work: the units choose a style, and the value becomes either a
// rounded decimal followed by the units or whole feet, whole inches and sixteenths. FormatMeasure
// puts a command code in front, while DimensionText rounds first and drops the leading blank.
constexpr char InchMark = 34;

const char* const Fractions[16] = {"",     "1/16", "1/8",   "3/16", "1/4",  "5/16", "3/8",  "7/16",
                                   "1/2",  "9/16", "5/8",   "11/16", "3/4", "13/16", "7/8", "15/16"};

std::string WithoutLeadingBlank(std::string text)
{
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace

// Case does not matter, and any other string, even an empty one, means decimal and is itself
// printed after the number.
UnitStyle StyleOfUnits(std::string_view units)
{
    const std::string u = UpperCase(units);
    if (u == "FI") {
        return UnitStyle::FeetInches;
    }
    if (u == "FIS") {
        return UnitStyle::FeetInchesSixteenths;
    }
    return UnitStyle::Decimal;
}

// Halves go upward, not away from zero: with 0 places 2.5 gives 3 and -2.5 gives -2.
float RoundToPlaces(float v, int places)
{
    const double scale = std::pow(10.0, places);
    return static_cast<float>(std::floor(scale * (static_cast<double>(v) + 0.5 / scale)) / scale);
}

// Sixteen sixteenths carry into the caller's inches and feet, so 5 feet 11 inches becomes 6 feet
// 0; call it before turning either into text.
std::string SixteenthsText(int sixteenths, float& feet, int& inches, UnitStyle style)
{
    // Values far beyond what sixteenths can tell apart leave no sensible remainder: it is
    // kept within one inch.
    const int k = std::clamp(sixteenths, 0, 16);
    if (k == 16) {
        inches += 1;
        if (inches >= 12) {
            inches = 0;
            feet += 1.0f;
        }
    }
    const int shown = k == 16 ? 0 : k;
    if (style == UnitStyle::FeetInchesSixteenths) {
        return "-" + std::to_string(shown);
    }
    return Fractions[shown];
}

std::string MeasureText(float v, const DimensionSettings& d)
{
    const UnitStyle style = StyleOfUnits(d.Units);
    if (style == UnitStyle::Decimal) {
        return FormatNumber(RoundToPlaces(v, d.DecimalPlaces)) + d.Units;
    }
    const double value = v;
    float feet = static_cast<float>(std::floor(value / 12.0));
    // Floating-point error can push the quotient just past a whole inch, so the clamp keeps 0 to
    // 11.
    int inches = std::clamp(static_cast<int>(std::floor(12.0 * (value / 12.0 - feet))), 0, 11);
    const double rest = (value - 12.0 * feet - inches) * 16.0;
    // 30.5 leaves 0.5 * 16 = 8 here and reads 2'-6 1/2". The inner clamp keeps huge remainders
    // within range before rounding.
    const int sixteenths = static_cast<int>(std::clamp<double>(RoundHalfEven(std::clamp(rest, -1.0, 17.0)), 0, 16));
    const std::string fraction = SixteenthsText(sixteenths, feet, inches, style);
    const std::string feetText = FormatNumber(feet);
    if (style == UnitStyle::FeetInchesSixteenths) {
        return feetText + "-" + std::to_string(inches) + fraction;
    }
    return feetText + "'-" + std::to_string(inches) + (fraction.empty() ? "" : " " + fraction) + InchMark;
}

std::string FormatMeasure(float v, std::string_view code, const DimensionSettings& d)
{
    return std::string(code) + " =" + MeasureText(v, d);
}

// The dimension's own text: the rounded value's measure text without its leading blank.
std::string DimensionText(float v, const DimensionSettings& d)
{
    return WithoutLeadingBlank(MeasureText(RoundToPlaces(v, d.DecimalPlaces), d));
}
