// Number formatting, reading and rounding shared by every subsystem.
#include "numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The digits of value rounded to 7 significant digits, without trailing zeros, and its
// decimal exponent: value = 0.d1d2d3... x 10^(exponent + 1).
void SignificantDigits(float value, std::string& digits, int& exponent)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    // buffer: d.dddddde[+-]XX
    digits.clear();
    for (const char* c = buffer; *c != 'e'; ++c) {
        if (std::isdigit(static_cast<unsigned char>(*c))) {
            digits.push_back(*c);
        }
    }
    exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

}  // namespace

std::string FormatNumber(float value)
{
    std::string out = value < 0 ? "-" : " ";
    float magnitude = std::fabs(value);
    if (magnitude == 0.0f) {
        return " 0";
    }
    // No stored value is ever infinite or NaN; should one reach here, it shows as the
    // nearest number a 32-bit real can hold, never as a word.
    if (std::isnan(magnitude)) {
        return " 0";
    }
    if (std::isinf(magnitude)) {
        magnitude = std::numeric_limits<float>::max();
    }
    std::string digits;
    int exponent = 0;
    SignificantDigits(magnitude, digits, exponent);
    int count = static_cast<int>(digits.size());
    bool fixed = exponent < 7 && (exponent >= 0 || count - exponent - 1 <= 7);
    if (fixed) {
        if (exponent >= 0) {
            if (count <= exponent + 1) {
                out += digits + std::string(exponent + 1 - count, '0');
            } else {
                out += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
            }
        } else {
            out += "." + std::string(-exponent - 1, '0') + digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (count > 1) {
        out += "." + digits.substr(1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
}

bool FitsDrawing(double value)
{
    const float kept = static_cast<float>(value);
    return std::isfinite(value) && std::isfinite(kept) && std::fabs(kept) <= DrawingLimit;
}

bool AllFitDrawing(std::initializer_list<double> values)
{
    for (double value : values) {
        if (!FitsDrawing(value)) {
            return false;
        }
    }
    return true;
}

namespace {

// The number at text[start...] and where it ends; end == start when there is none. A number
// beyond the range of a double is infinite here.
double ReadNumberAt(std::string_view text, size_t start, size_t& end)
{
    size_t i = start;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.push_back(text[i++]);
    }
    bool digitsSeen = false, pointSeen = false;
    while (i < text.size()) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digitsSeen = true;
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
        number.push_back(c);
        ++i;
    }
    if (!digitsSeen) {
        end = start;
        return 0.0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent.push_back(text[j++]);
        }
        const size_t digitsFrom = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exponent.push_back(text[j++]);
        }
        if (j > digitsFrom) {
            number += exponent;
            i = j;
        }
    }
    end = i;
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

double Val(std::string_view text)
{
    size_t end = 0;
    const double value = ReadNumberAt(text, 0, end);
    return std::isfinite(value) ? value : 0.0;
}

// A number beyond the range of a double comes back infinite, for the caller's range check.
std::optional<double> ReadWholeNumber(std::string_view text)
{
    size_t end = 0;
    const double value = ReadNumberAt(text, 0, end);
    if (end == 0) {
        return std::nullopt;
    }
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) {
        ++end;
    }
    if (end != text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}
