// DXF text values as the characters the vector font draws: the %% codes of TEXT, the
// formatting codes of MTEXT, \U+XXXX, and UTF-8 or the Western single-byte code page.
#include <algorithm>
#include <cstdint>

#include "files/dxf_parts.h"
#include "text/text.h"

namespace {

// The Western code page's 0x80..0x9F where they differ from Latin-1.
const char32_t Windows1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// A character below 0x80 that shows: not a control character (a tab shows as a blank).
bool Printable(char c)
{
    return (c >= 32 && c < 127) || c == '\t';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// \U+XXXX at i (the backslash): the character, with i moved to its last digit.
bool UnicodeEscape(std::string_view s, size_t& i, char32_t& code)
{
    if (i + 6 >= s.size() + 0 || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+') {
        return false;
    }
    char32_t value = 0;
    for (size_t k = 3; k < 7; ++k) {
        const int d = HexDigit(s[i + k]);
        if (d < 0) {
            return false;
        }
        value = value * 16 + static_cast<char32_t>(d);
    }
    code = value;
    i += 6;
    return true;
}

// The character of the bytes at i (a byte of 0x80 or more): a whole UTF-8 sequence, else the
// one byte in the Western code page. i moves to the sequence's last byte.
char32_t WideCharacter(std::string_view s, size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    if (b >= 0xF5) {
        more = 0;
    }
    if (more > 0 && i + static_cast<size_t>(more) < s.size()) {
        char32_t code = b & (0x3F >> more);
        bool whole = true;
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            code = (code << 6) | (c & 0x3F);
        }
        if (whole) {
            i += static_cast<size_t>(more);
            return code;
        }
    }
    return b < 0xA0 ? Windows1252[b - 0x80] : static_cast<char32_t>(b);
}

// A %% code at i (its first %): %%nnn, %%d, %%p, %%c, %%% appended as the font draws them,
// %%u and %%o (under- and overline) dropped; i moves to the code's last character.
bool PercentCode(std::string_view value, size_t& i, std::string& out)
{
    if (value.substr(i, 2) != "%%" || i + 2 >= value.size()) {
        return false;
    }
    const char kind = static_cast<char>(value[i + 2] | 0x20);
    if (kind >= '0' && kind <= '9' && i + 4 < value.size()) {
        int n = 0;
        bool digits = true;
        for (size_t k = 2; k < 5; ++k) {
            digits = digits && value[i + k] >= '0' && value[i + k] <= '9';
            n = n * 10 + (value[i + k] - '0');
        }
        if (digits) {
            out += FontCharacters(static_cast<char32_t>(n));
            i += 4;
            return true;
        }
    }
    i += 2;
    switch (kind) {
    case 'd': out += FontCharacters(U'°'); break;
    case 'p': out += FontCharacters(U'±'); break;
    case 'c': out += FontCharacters(U'⌀'); break;
    case '%': out += '%'; break;
    default: break;
    }
    return true;
}

}  // namespace

std::string DxfPlainText(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        char32_t code = 0;
        if (PercentCode(value, i, out)) {
            continue;
        }
        if (c == '\\' && UnicodeEscape(value, i, code)) {
            out += FontCharacters(code);
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            out += FontCharacters(WideCharacter(value, i));
        } else if (Printable(c)) {
            out += FontCharacters(static_cast<char32_t>(c));
        }
    }
    return out;
}

std::vector<std::string> DxfMTextLines(std::string_view raw)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        char32_t code = 0;
        if (c == '{' || c == '}') {
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            lines.back() += FontCharacters(WideCharacter(raw, i));
            continue;
        }
        if (PercentCode(raw, i, lines.back())) {
            continue;
        }
        if (c != '\\' || i + 1 >= raw.size()) {
            if (Printable(c)) {
                lines.back() += FontCharacters(static_cast<char32_t>(c));
            }
            continue;
        }
        if (UnicodeEscape(raw, i, code)) {
            lines.back() += FontCharacters(code);
            continue;
        }
        const char kind = raw[++i];
        switch (kind) {
        case 'P':
        case 'p':
            lines.emplace_back();
            break;
        case 'N':
            lines.emplace_back();  // a new column: below, as a new paragraph
            break;
        case '~':
            lines.back() += NonBreakingBlank;
            break;
        case '\\':
        case '{':
        case '}':
            lines.back() += kind;
            break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k':
            break;
        case 'S': {
            // A stacked fraction: top and bottom parted by ^, / or #.
            const size_t end = raw.find(';', i);
            const std::string_view stack = raw.substr(i + 1, (end == std::string_view::npos ? raw.size() : end) - i - 1);
            for (size_t k = 0; k < stack.size(); ++k) {
                const char s = stack[k];
                if (s == '^' || s == '#' || s == '/') {
                    lines.back() += '/';
                } else if (s == '\\' && k + 1 < stack.size()) {
                    lines.back() += stack[++k];
                } else if (static_cast<unsigned char>(s) >= 32 && static_cast<unsigned char>(s) < 127) {
                    lines.back() += s;
                }
            }
            i = end == std::string_view::npos ? raw.size() : end;
            break;
        }
        case 'M':
        case 'm':
            // \M+nXXXX: a character of a multi-byte code page, which the font lacks.
            lines.back() += StandInCharacter;
            i = std::min(raw.size() - 1, i + 6);
            break;
        default: {
            const size_t end = raw.find(';', i);
            i = end == std::string_view::npos ? raw.size() : end;
            break;
        }
        }
    }
    return lines;
}

std::vector<std::string> WrapLine(const std::string& line, int most)
{
    // The line as its cells: each character with the marks that follow it.
    std::vector<std::string> cells;
    for (const char c : line) {
        if (IsMarkCharacter(c) && !cells.empty()) {
            cells.back() += c;
        } else {
            cells.emplace_back(1, c);
        }
    }
    const auto blank = [&](size_t k) { return cells[k] == " "; };
    const auto firstFilled = [&](size_t from) {
        for (size_t k = from; k < cells.size(); ++k) {
            if (!blank(k)) {
                return k;
            }
        }
        return std::string::npos;
    };
    const auto joined = [&](size_t from, size_t to) {
        std::string text;
        for (size_t k = from; k < to; ++k) {
            text += cells[k];
        }
        return text;
    };
    const size_t longest = static_cast<size_t>(std::max(1, most));
    const size_t indent = std::min(firstFilled(0), cells.size());
    std::vector<std::string> out;
    size_t start = 0;
    while (cells.size() - start > longest) {
        // The last blank that leaves at most `longest` cells before it, else the first blank
        // after the long word; blanks of the indent are no places to break.
        size_t cut = std::string::npos;
        for (size_t k = start + longest; k > start; --k) {
            if (blank(k) && k > indent) {
                cut = k;
                break;
            }
        }
        for (size_t k = std::max(start + longest, indent); cut == std::string::npos && k < cells.size(); ++k) {
            if (blank(k)) {
                cut = k;
            }
        }
        if (cut == std::string::npos) {
            break;
        }
        size_t end = cut;  // one past the last filled cell before the cut
        while (end > start && blank(end - 1)) {
            --end;
        }
        out.push_back(joined(start, end));
        start = firstFilled(cut);
        if (start == std::string::npos) {
            return out;
        }
    }
    out.push_back(joined(start, cells.size()));
    return out;
}
