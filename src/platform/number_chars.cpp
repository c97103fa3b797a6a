// Reading numbers through fast_float and writing the shortest digits {fmt} finds, laid out
// as std::to_chars lays them out, so that files read and written stay the same bytes on a
// library without floating-point from_chars and to_chars.
#include "platform/number_chars.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace {

// True when [first, last) holds a non-zero digit before any exponent: the number was not
// zero, so reading it as zero means it is too small for the type.
bool NonZeroDigits(const char* first, const char* last)
{
    for (const char* c = first; c != last; ++c) {
        if (*c == 'e' || *c == 'E') {
            break;
        }
        if (*c >= '1' && *c <= '9') {
            return true;
        }
    }
    return false;
}

bool IsInfinityText(const char* first, const char* last)
{
    return first != last && (*first == 'i' || *first == 'I' || ((*first == '-') && last - first > 1 &&
                                                                 (first[1] == 'i' || first[1] == 'I')));
}

template <typename T>
NumberRead Read(const char* first, const char* last, T& value, NumberForm form)
{
    const fast_float::chars_format format =
        form == NumberForm::Fixed ? fast_float::chars_format::fixed : fast_float::chars_format::general;
    T read = 0;
    const fast_float::from_chars_result result = fast_float::from_chars(first, last, read, format);
    if (result.ec != std::errc()) {
        return {first, result.ec};
    }
    if (std::isinf(read) && !IsInfinityText(first, result.ptr)) {
        return {result.ptr, std::errc::result_out_of_range};
    }
    if (read == 0 && NonZeroDigits(first, result.ptr)) {
        return {result.ptr, std::errc::result_out_of_range};
    }
    value = read;
    return {result.ptr, std::errc()};
}

// The shortest digits of a finite non-zero value, without leading or trailing zeros, and
// the decimal exponent of the first of them: value = d.ddd x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <typename T>
Decimal ShortestDigits(T magnitude)
{
    const std::string text = fmt::format("{}", magnitude);
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const int power = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const std::size_t point = mantissa.find('.');
    const int integerDigits = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    // value = 0.digits x 10^(integerDigits + power)
    int scale = integerDigits + power;
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    digits.erase(0, firstNonZero);
    scale -= static_cast<int>(firstNonZero);
    digits.erase(digits.find_last_not_of('0') + 1);
    return Decimal{digits, scale - 1};
}

std::string Scientific(const Decimal& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    text += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

// The plain decimal form; a whole number past the shortest digits is written exactly.
template <typename T>
std::string Fixed(const Decimal& d, T magnitude)
{
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count) {
        return fmt::format("{:.0f}", magnitude);
    }
    if (d.exponent >= 0) {
        std::string text = d.digits;
        if (d.exponent + 1 < count) {
            text.insert(static_cast<std::size_t>(d.exponent + 1), 1, '.');
        }
        return text;
    }
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

// The length of the plain form, without writing it.
int FixedLength(const Decimal& d)
{
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        return d.exponent + 1;
    }
    if (d.exponent >= 0) {
        return count + 1;
    }
    return 1 + -d.exponent + count;
}

template <typename T>
std::string Shortest(T value)
{
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0) {
        return sign + "0";
    }
    const T magnitude = std::fabs(value);
    const Decimal d = ShortestDigits(magnitude);
    const std::string scientific = Scientific(d);
    if (FixedLength(d) <= static_cast<int>(scientific.size())) {
        return sign + Fixed(d, magnitude);
    }
    return sign + scientific;
}

} // namespace

NumberRead ReadNumber(const char* first, const char* last, float& value, NumberForm form)
{
    return Read(first, last, value, form);
}

NumberRead ReadNumber(const char* first, const char* last, double& value, NumberForm form)
{
    return Read(first, last, value, form);
}

std::string ShortestText(float value)
{
    return Shortest(value);
}

std::string ShortestText(double value)
{
    return Shortest(value);
}

std::uint32_t FloatBits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(std::uint32_t bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
