// Numbers as the user sees and types them, and rounding to pixels.
#pragma once

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The largest magnitude of any value kept in a store, the view offsets or a setting
// (coordinates, radii, pens, layers, offsets, sizes). Sums and squares of such values stay
// finite in single precision, and a view fitted to them maps them well inside its range.
inline constexpr double DrawingLimit = 1e18;

// The one rule for a value that is to be kept as a 32-bit real: finite, and no larger than
// DrawingLimit once rounded to single precision. Computed values are checked in double
// before they are stored.
bool FitsDrawing(double value);
// FitsDrawing for every value of a record.
bool AllFitDrawing(std::initializer_list<double> values);

// The one rule for shown numbers: a leading blank when not negative, a minus sign otherwise,
// no trailing zeros, up to 7 significant digits of the single-precision value (" 3.5", "-2", " .25").
std::string FormatNumber(float value);
// The number at the start of a text, 0 when there is none: leading blanks, a sign, digits,
// one decimal point and an exponent ("12.5cm" -> 12.5, "abc" -> 0).
double Val(std::string_view text);
// The whole text as one number (blanks around it allowed); none when the text is anything
// else ("12", " 3.5 ", "-2e3" are numbers; "", "abc", "12cm", "nan" are not).
std::optional<double> ReadWholeNumber(std::string_view text);
// Adding 1.5 x 2^52 to a double of magnitude below 2^51 leaves no bits for a fraction: the
// sum is rounded to the nearest integer, halves to even, and taking it away again gives
// that integer exactly. Inline, so that drawing a record costs no call for its pixels.
inline constexpr double RoundingShift = 6755399441055744.0;
inline constexpr double RoundingReach = 2251799813685248.0;  // 2^51
// Nearest integer, halves to even.
inline long RoundHalfEven(double value)
{
    if (std::fabs(value) < RoundingReach) {
        return static_cast<long>((value + RoundingShift) - RoundingShift);
    }
    return std::lrint(value);
}
// Nearest integer, halves to even, saturated to the 16-bit range the kit draws with.
inline int ToPixel(double value)
{
    if (!(value > -32768.0)) {
        return std::isnan(value) ? 0 : -32768;
    }
    if (value > 32767.0) {
        return 32767;
    }
    return static_cast<int>((value + RoundingShift) - RoundingShift);
}
// Upper-case copy of an ASCII text.
std::string UpperCase(std::string_view text);
