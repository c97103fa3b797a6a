// What the font draws for characters of other programs' files: the letters of other alphabets
// by look-alikes or the font's own glyphs, which the glyph source names letter by letter, and
// accented letters as their base letter and mark.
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
        {U'Ё', "E" + Own(247)}, {U'ё', "e" + Own(247)}, {U'Й', Own(134)}, {U'Ѓ', Own(129) + Own(241)}, {U'Љ', Own(135) + Own(144)},
        {U'њ', Own(159) + Own(169)}, {U'І', "I"}, {U'ї', Own(216) + Own(247)},
        // Greek: look-alikes, shared with Cyrillic, own glyphs, marked letters.
        {U'Α', "A"}, {U'Ρ', "P"}, {U'χ', "x"}, {U'Γ', Own(129)}, {U'Π', Own(136)}, {U'Φ', Own(137)},
        {U'Ω', Own(179)}, {U'ω', Own(196)}, {U'ά', Own(180) + Own(241)}, {U'Ώ', Own(179) + Own(241)},
        // Signs drawn with these letters; the fallbacks of other characters as before.
        {0x00B5, Own(189)}, {0x2126, Own(179)}, {0x2206, Own(173)},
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

// The marks by their records: grave 240, acute, circumflex, tilde, macron, breve, dot,
// diaeresis, ring, double acute, caron, comma above, comma right of a stem, comma below,
// cedilla, ogonek 255.
TEST(FontFallbackTest, AccentedLettersAreTheirBaseLetterAndMark)
{
    struct Case {
        char32_t code;
        std::string shown;
    } const cases[] = {
        // French, German, Spanish, Portuguese: capitals and small letters alike.
        {U'É', "E" + Own(241)}, {U'é', "e" + Own(241)}, {U'è', "e" + Own(240)}, {U'ê', "e" + Own(242)},
        {U'ü', "u" + Own(247)}, {U'Ñ', "N" + Own(243)}, {U'ç', "c" + Own(254)}, {U'Å', "A" + Own(248)},
        // An i or j under a mark above is dotless; under the ogonek it keeps its dot.
        {U'í', Own(216) + Own(241)}, {U'ï', Own(216) + Own(247)}, {U'ĵ', Own(217) + Own(242)},
        {U'į', "i" + Own(255)}, {U'İ', "I" + Own(246)},
        // Czech, Slovak, Polish, Hungarian, Baltic and Romanian marks.
        {U'č', "c" + Own(250)}, {U'Ď', "D" + Own(250)}, {U'ď', "d" + Own(252)}, {U'Ľ', "L" + Own(252)},
        {U'ť', "t" + Own(252)}, {U'ů', "u" + Own(248)}, {U'ő', "o" + Own(249)}, {U'ą', "a" + Own(255)},
        {U'ż', "z" + Own(246)}, {U'ā', "a" + Own(244)}, {U'ğ', "g" + Own(245)}, {U'ģ', "g" + Own(251)},
        {U'ķ', "k" + Own(253)}, {U'ş', "s" + Own(254)}, {U'ș', "s" + Own(253)}, {U'Ț', "T" + Own(253)},
        // Letters of their own records, and eth as D with stroke.
        {U'ß', Own(208)}, {U'Æ', Own(209)}, {U'œ', Own(212)}, {U'Ø', Own(200)}, {U'ł', Own(205)},
        {U'Ð', Own(202)}, {U'đ', Own(203)}, {U'þ', Own(214)}, {U'ı', Own(216)},
        // Signs of their own, and letters in two cells.
        {U'±', Own(197)}, {U'°', Own(198)}, {U'⌀', Own(199)}, {U'∅', Own(199)}, {U'¿', Own(221)},
        {U'€', Own(222)}, {U'Ĳ', "IJ"}, {U'ŀ', "l."},
        // Combining marks after their letter, and spacing accents as a mark over a blank.
        {0x0301, Own(241)}, {0x0328, Own(255)}, {U'´', " " + Own(241)}, {U'¨', " " + Own(247)},
        {0x0323, ""},  // a combining mark without a record: the letter before it stands alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontCharacters(c.code), c.shown) << std::hex << static_cast<unsigned>(c.code);
    }
}

// Each letter of Latin-1 and Latin Extended-A fills one cell, but the ligatures of two letters,
// and none falls to the stand-in.
TEST(FontFallbackTest, EveryAccentedLetterFillsOneCell)
{
    for (char32_t code = 0x00C0; code <= 0x017F; ++code) {
        const std::string shown = FontCharacters(code);
        const bool pair = code == U'Ĳ' || code == U'ĳ' || code == U'Ŀ' || code == U'ŀ' || code == U'ŉ';
        EXPECT_EQ(FontCells(shown), pair ? 2 : 1) << std::hex << static_cast<unsigned>(code);
        EXPECT_EQ(shown.find(StandInCharacter), std::string::npos) << std::hex << static_cast<unsigned>(code);
        EXPECT_FALSE(IsMarkCharacter(shown[0])) << "a mark goes after its letter";
    }
    struct Case {
        std::string text;
        int cells;
    } const cases[] = {
        {"", 0}, {"e" + Own(241) + "t", 2}, {Own(241) + "a", 2}, {"a" + Own(241) + Own(247), 1},
        {"a\r" + Own(241), 3},  // a mark that starts a line takes a cell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontCells(c.text), c.cells) << c.text;
    }
}
