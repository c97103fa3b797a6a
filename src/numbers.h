// Numbers as the user sees and types them, and rounding to pixels.
#pragma once

#include <string>
#include <string_view>

// The one rule for shown numbers: a leading blank when not negative, a minus sign otherwise,
// no trailing zeros, up to 7 significant digits of the single-precision value (" 3.5", "-2", " .25").
std::string FormatNumber(float value);
// The number at the start of a text, 0 when there is none: leading blanks, a sign, digits,
// one decimal point and an exponent ("12.5cm" -> 12.5, "abc" -> 0).
double Val(std::string_view text);
// Nearest integer, halves to even.
long RoundHalfEven(double value);
// Nearest integer, halves to even, saturated to the 16-bit range the kit draws with.
int ToPixel(double value);
// Upper-case copy of an ASCII text.
std::string UpperCase(std::string_view text);
