// What the font draws for characters of other programs' files: the letters of other alphabets
// by look-alikes or the font's own glyphs, which the glyph source names letter by letter.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "text/text.h"

namespace {

// A font character of the font's own records, by its record number.
std::string Own(int record)
{
    return std::string(1, static_cast<char>(record));
}

std::u32string Decode(const std::string& utf8)
{
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = more == 0 ? b : b & (0x3F >> more);
        for (int k = 1; k <= more && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += c;
        i += static_cast<size_t>(more) + 1;
    }
    return out;
}

// The glyph source's records from 128 on, by the letter each names.
std::map<int, char32_t> NamedRecords()
{
    std::ifstream in(std::string(PLANDOR_TEST_DIR) + "/../data/font/glyphs.txt");
    std::map<int, char32_t> named;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int code = 0;
        std::string name;
        if (line.empty() || line[0] == '#' || !(fields >> code >> name) || code < FirstExtraGlyph) {
            continue;
        }
        const std::u32string letter = Decode(name);
        EXPECT_EQ(letter.size(), 1u) << "record " << code << " is named by one letter";
        named[code] = letter.empty() ? 0 : letter[0];
    }
    return named;
}

}  // namespace

TEST(FontFallbackTest, LettersOfOtherAlphabetsGetLookAlikesOrTheFontsOwnGlyphs)
{
    struct Case {
        char32_t code;
        std::string shown;
    } const cases[] = {
        // Cyrillic look-alikes, capital and small.
        {U'А', "A"}, {U'В', "B"}, {U'Е', "E"}, {U'К', "K"}, {U'М', "M"}, {U'Н', "H"}, {U'О', "O"},
        {U'Р', "P"}, {U'С', "C"}, {U'Т', "T"}, {U'Х', "X"}, {U'У', "Y"}, {U'а', "a"}, {U'е', "e"},
        {U'о', "o"}, {U'р', "p"}, {U'с', "c"}, {U'у', "y"}, {U'х', "x"},
        // Cyrillic letters of the font's own: the first and last capital, small letters.
        {U'Б', Own(128)}, {U'Я', Own(147)}, {U'б', Own(148)}, {U'к', Own(156)}, {U'я', Own(172)},
        // Marked letters and ligatures of other Cyrillic alphabets.
        {U'Ё', "E"}, {U'ё', "e"}, {U'Й', Own(134)}, {U'Ѓ', Own(129)}, {U'Љ', Own(135) + Own(144)},
        {U'њ', Own(159) + Own(169)}, {U'І', "I"}, {U'ї', "i"},
        // Greek: look-alikes, shared with Cyrillic, own glyphs, marked letters.
        {U'Α', "A"}, {U'Ρ', "P"}, {U'χ', "x"}, {U'Γ', Own(129)}, {U'Π', Own(136)}, {U'Φ', Own(137)},
        {U'Ω', Own(179)}, {U'ω', Own(196)}, {U'ά', Own(180)}, {U'Ώ', Own(179)},
        // Signs drawn with these letters; the fallbacks of other characters as before.
        {0x00B5, Own(189)}, {0x2126, Own(179)}, {0x2206, Own(173)}, {0x00E9, "e"}, {0x00B0, "deg"},
        {0x4E2D, "?"}, {0x0400 + 0xFF, "?"}, {0x0370, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontCharacters(c.code), c.shown) << std::hex << static_cast<unsigned>(c.code);
    }
}

// Every letter of the Russian alphabet and every Greek letter has a shape.
TEST(FontFallbackTest, NoRussianOrGreekLetterFallsToTheStandIn)
{
    for (char32_t code = 0x0410; code <= 0x044F; ++code) {
        EXPECT_EQ(FontCharacters(code).find(StandInCharacter), std::string::npos) << std::hex << static_cast<unsigned>(code);
    }
    for (char32_t code = 0x0391; code <= 0x03C9; ++code) {
        if (code != 0x03A2) {  // no letter has this code
            EXPECT_EQ(FontCharacters(code).find(StandInCharacter), std::string::npos) << std::hex << static_cast<unsigned>(code);
        }
    }
}

// The glyph source and the fallback agree: each record from 128 on is the glyph of the letter
// it is named by, and each such record the fallback uses is there.
TEST(FontFallbackTest, TheFontsOwnRecordsAreTheLettersTheirSourceNames)
{
    const std::map<int, char32_t> named = NamedRecords();
    ASSERT_FALSE(named.empty());
    for (const auto& [record, letter] : named) {
        EXPECT_EQ(FontCharacters(letter), Own(record)) << "record " << record;
    }
    for (char32_t code = 0x00A0; code <= 0x2300; ++code) {
        for (const char c : FontCharacters(code)) {
            const int record = static_cast<unsigned char>(c);
            EXPECT_TRUE(record < 127 || named.count(record) == 1) << std::hex << static_cast<unsigned>(code);
        }
    }
}
