// Numbers read from and written as text the same way on every build, the browser's too:
// correctly rounded reading and the shortest text that reads back to the same value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

// Which forms ReadNumber takes: a plain decimal ("12.5") or also an exponent ("1.25e1").
enum class NumberForm { Fixed, General };

// How a read went: where it stopped, and errc::invalid_argument (no number at the start),
// errc::result_out_of_range (too large, or a non-zero too small for the type) or errc().
struct NumberRead {
    const char* ptr = nullptr;
    std::errc ec = std::errc();
};

// Reads a number at the start of [first, last) as std::from_chars does: no leading blanks
// or plus sign, "inf" and "nan" taken; `value` is left alone unless the read succeeds.
NumberRead ReadNumber(const char* first, const char* last, float& value, NumberForm form = NumberForm::General);
NumberRead ReadNumber(const char* first, const char* last, double& value, NumberForm form = NumberForm::General);

// The shortest text that reads back to `value`, as std::to_chars without a format writes
// it: plain decimals unless the exponent form is shorter ("1e+06", "0.001", "1.5e-05"),
// whole numbers written out exactly; "inf", "-inf", "nan" for the others.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The bits of a float and the float of some bits (std::bit_cast, which not every library has).
std::uint32_t FloatBits(float value);
float BitsFloat(std::uint32_t bits);
