// Short texts of any bytes through the readers of typed and listed text: numbers, shown
// numbers, typed points, side-menu lines, wildcard patterns and DOS names.
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "frame/frame.h"
#include "fuzz_support.h"
#include "numbers.h"
#include "platform/dir.h"

namespace {

// The first four bytes as a float (anything, NaN and infinities included).
float FloatOf(std::string_view bytes)
{
    unsigned char b[4] = {0, 0, 0, 0};
    std::memcpy(b, bytes.data(), bytes.size() < 4 ? bytes.size() : 4);
    const std::uint32_t bits = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return std::bit_cast<float>(bits);
}

// A shown number reads back as the value to its seven significant digits.
void CheckShownNumber(float value)
{
    const std::string shown = FormatNumber(value);
    if (shown.empty() || shown.size() > 14) {
        fuzzing::Fail("shown number of odd length: \"" + shown + "\"");
    }
    if (shown.find_first_not_of(" -.0123456789E+") != std::string::npos) {
        fuzzing::Fail("a shown number holds a word: \"" + shown + "\"");
    }
    if (!std::isfinite(value)) {
        return;
    }
    const double back = Val(shown);
    if (std::fabs(back - value) > 5e-7 * std::fabs(value) + 1e-45) {
        fuzzing::Fail("\"" + shown + "\" does not read back as " + std::to_string(value));
    }
}

void CheckNumberText(std::string_view text)
{
    if (!std::isfinite(Val(text))) {
        fuzzing::Fail("Val gave a number that is not finite");
    }
}

// A point taken as fitting holds only values the drawing can keep; a whole-number reading
// is a number Val reads the same.
void CheckPointText(std::string_view text, float viewScale)
{
    for (PointParts parts : {PointParts::Both, PointParts::XOnly}) {
        const TypedPoint point = ParsePointText(text, viewScale, parts);
        if (point.fits && !AllFitDrawing({point.dx, point.dy})) {
            fuzzing::Fail("a typed point was taken with a value the drawing cannot hold");
        }
    }
    const std::optional<double> whole = ReadWholeNumber(text);
    if (whole && std::isfinite(*whole) && *whole != Val(text)) {
        fuzzing::Fail("a whole number reads otherwise than Val reads it");
    }
}

void CheckSideMenuLine(std::string_view text)
{
    const SideMenuLine line = ParseSideMenuLine(text);
    if (line.label.size() > text.size() || line.code.size() > 2) {
        fuzzing::Fail("a side-menu line split into more than it had");
    }
}

// Every name matches itself and "*.*".
void CheckWildcards(std::string_view pattern, std::string_view name)
{
    WildcardMatch(pattern, name);
    if (!WildcardMatch(name, name) || !WildcardMatch("*.*", name)) {
        fuzzing::Fail("a name does not match itself or *.*");
    }
}

// A name that is not absolute and has no ".." lies below the working directory.
void CheckHostPath(Platform& sys, std::string_view name)
{
    const std::string path = HostPath(sys, name);
    std::string_view bare = name;
    while (!bare.empty() && bare.back() == ' ') {
        bare.remove_suffix(1);
    }
    if (bare.size() >= 2 && bare[1] == ':' && std::isalpha(static_cast<unsigned char>(bare[0]))) {
        bare.remove_prefix(2);
    }
    if (!bare.starts_with('/') && bare.find("..") == std::string_view::npos && !path.starts_with(sys.workDir)) {
        fuzzing::Fail("a relative name left the working directory: " + path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckShownNumber(FloatOf(bytes));
    const std::string_view text = bytes.size() > 4 ? bytes.substr(4) : std::string_view();
    CheckNumberText(text);
    CheckPointText(text, FloatOf(bytes));
    CheckSideMenuLine(text);
    const std::size_t cut = text.find('\n');
    const std::string_view pattern = text.substr(0, cut);
    const std::string_view name = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    CheckWildcards(pattern, name);
    static fuzzing::QuietHost host;
    static Platform sys(host);
    sys.workDir = fuzzing::Scratch().path;
    if (text.find('\0') == std::string_view::npos) {
        CheckHostPath(sys, text);
    }
    return 0;
}
