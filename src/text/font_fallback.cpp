// Characters beyond the font's 95: Cyrillic and Greek letters by their own glyphs or the Latin
// letters that look like them, accents dropped to the base letter, a few signs spelt out, the
// stand-in for everything else.
#include <iterator>
#include <string>

#include "text/text.h"

namespace {

// U+00C0 .. U+017F by their base letters; "" where there is none.
const char* const Latin[] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};

// The letters the font draws in records FirstExtraGlyph, FirstExtraGlyph + 1, ... in order.
const char32_t OwnGlyphLetters[] = {
    U'Б', U'Г', U'Д', U'Ж', U'З', U'И', U'Й', U'Л', U'П', U'Ф', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь',
    U'Э', U'Ю', U'Я', U'б', U'в', U'г', U'д', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'п', U'т',
    U'ф', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я', U'Δ', U'Θ', U'Λ', U'Ξ', U'Σ', U'Ψ',
    U'Ω', U'α', U'β', U'γ', U'δ', U'ε', U'ζ', U'η', U'θ', U'λ', U'μ', U'ξ', U'π', U'σ', U'ς', U'τ', U'ψ',
    U'ω',
};

static_assert(FirstExtraGlyph + static_cast<int>(std::size(OwnGlyphLetters)) - 1 == LastExtraGlyph);

// Letters drawn as others that look like them: Latin letters, letters of the font's own
// records, or two letters for a ligature.
struct LookAlike {
    char32_t code;
    const char32_t* shape;
};

const LookAlike LookAlikes[] = {
    // Cyrillic capitals, then small letters.
    {U'А', U"A"}, {U'В', U"B"}, {U'Е', U"E"}, {U'К', U"K"}, {U'М', U"M"}, {U'Н', U"H"}, {U'О', U"O"},
    {U'Р', U"P"}, {U'С', U"C"}, {U'Т', U"T"}, {U'У', U"Y"}, {U'Х', U"X"}, {U'а', U"a"}, {U'е', U"e"},
    {U'о', U"o"}, {U'р', U"p"}, {U'с', U"c"}, {U'у', U"y"}, {U'х', U"x"},
    // The letters of other Cyrillic alphabets and those with marks.
    {U'Ѐ', U"E"}, {U'Ё', U"E"}, {U'Ђ', U"T"}, {U'Ѓ', U"Г"}, {U'Є', U"E"}, {U'Ѕ', U"S"}, {U'І', U"I"},
    {U'Ї', U"I"}, {U'Ј', U"J"}, {U'Љ', U"ЛЬ"}, {U'Њ', U"HЬ"}, {U'Ћ', U"T"}, {U'Ќ', U"K"}, {U'Ѝ', U"И"},
    {U'Ў', U"Y"}, {U'Џ', U"Ц"}, {U'ѐ', U"e"}, {U'ё', U"e"}, {U'ђ', U"h"}, {U'ѓ', U"г"}, {U'є', U"e"},
    {U'ѕ', U"s"}, {U'і', U"i"}, {U'ї', U"i"}, {U'ј', U"j"}, {U'љ', U"ль"}, {U'њ', U"нь"}, {U'ћ', U"h"},
    {U'ќ', U"к"}, {U'ѝ', U"и"}, {U'ў', U"y"}, {U'џ', U"ц"}, {U'Ґ', U"Г"}, {U'ґ', U"г"}, {U'Ғ', U"Г"},
    {U'ғ', U"г"}, {U'Қ', U"K"}, {U'қ', U"к"}, {U'Ң', U"H"}, {U'ң', U"н"}, {U'Ү', U"Y"}, {U'ү', U"y"},
    {U'Ұ', U"Y"}, {U'ұ', U"y"}, {U'Ҳ', U"X"}, {U'ҳ', U"x"}, {U'Һ', U"h"}, {U'һ', U"h"}, {U'Ә', U"Э"},
    {U'ә', U"э"}, {U'Ө', U"Θ"}, {U'ө', U"θ"}, {U'Ӏ', U"I"},
    // Greek capitals, then small letters, the marked ones by their base letters.
    {U'Α', U"A"}, {U'Β', U"B"}, {U'Γ', U"Г"}, {U'Ε', U"E"}, {U'Ζ', U"Z"}, {U'Η', U"H"}, {U'Ι', U"I"},
    {U'Κ', U"K"}, {U'Μ', U"M"}, {U'Ν', U"N"}, {U'Ο', U"O"}, {U'Π', U"П"}, {U'Ρ', U"P"}, {U'Τ', U"T"},
    {U'Υ', U"Y"}, {U'Φ', U"Ф"}, {U'Χ', U"X"}, {U'Ά', U"A"}, {U'Έ', U"E"}, {U'Ή', U"H"}, {U'Ί', U"I"},
    {U'Ό', U"O"}, {U'Ύ', U"Y"}, {U'Ώ', U"Ω"}, {U'Ϊ', U"I"}, {U'Ϋ', U"Y"}, {U'ι', U"i"}, {U'κ', U"к"},
    {U'ν', U"v"}, {U'ο', U"o"}, {U'ρ', U"p"}, {U'υ', U"u"}, {U'φ', U"ф"}, {U'χ', U"x"}, {U'ά', U"α"},
    {U'έ', U"ε"}, {U'ή', U"η"}, {U'ί', U"i"}, {U'ό', U"o"}, {U'ύ', U"u"}, {U'ώ', U"ω"}, {U'ΐ', U"i"},
    {U'ΰ', U"u"}, {U'ϊ', U"i"}, {U'ϋ', U"u"}, {U'ϐ', U"β"}, {U'ϑ', U"θ"}, {U'ϕ', U"ф"}, {U'ϖ', U"π"},
    // Signs written with these letters: micro, ohm, increment.
    {0x00B5, U"μ"}, {0x2126, U"Ω"}, {0x2206, U"Δ"},
};

// The font character of one of the letters the font has a record for, or none (0).
char ExtraGlyphCharacter(char32_t code)
{
    for (size_t k = 0; k < std::size(OwnGlyphLetters); ++k) {
        if (OwnGlyphLetters[k] == code) {
            return static_cast<char>(FirstExtraGlyph + static_cast<int>(k));
        }
    }
    return 0;
}

struct Sign {
    char32_t code;
    const char* text;
};

const Sign Signs[] = {
    {0x00A0, " "},   {0x00A9, "(C)"}, {0x00AB, "<<"},  {0x00AE, "(R)"}, {0x00B0, "deg"}, {0x00B1, "+/-"},
    {0x00B2, "2"},   {0x00B3, "3"},   {0x00B7, "."},   {0x00B9, "1"},   {0x00BB, ">>"},
    {0x00BC, "1/4"}, {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x00D7, "x"},   {0x00F7, "/"},   {0x2002, " "},
    {0x2003, " "},   {0x2009, " "},   {0x2010, "-"},   {0x2013, "-"},   {0x2014, "-"},   {0x2018, "'"},
    {0x2019, "'"},   {0x201C, "\""},  {0x201D, "\""},  {0x2022, "*"},   {0x2026, "..."}, {0x2032, "'"},
    {0x2033, "\""},  {0x2205, "dia"}, {0x2212, "-"},   {0x2300, "dia"}, {0x2248, "~"},   {0x2264, "<="},
    {0x2265, ">="},  {0x00A2, "c"},   {0x00A3, "L"},   {0x00A5, "Y"},   {0x20AC, "E"},   {0x00A6, "|"},
};

}  // namespace

std::string FontCharacters(char32_t code)
{
    if (code >= 32 && code <= 126) {
        return std::string(1, static_cast<char>(code));
    }
    if (code == '\t') {
        return " ";
    }
    if (code >= 0x00C0 && code <= 0x017F) {
        return Latin[code - 0x00C0];
    }
    if (const char own = ExtraGlyphCharacter(code); own != 0) {
        return std::string(1, own);
    }
    for (const LookAlike& l : LookAlikes) {
        if (l.code == code) {
            std::string text;
            for (const char32_t* c = l.shape; *c != 0; ++c) {
                text += FontCharacters(*c);
            }
            return text;
        }
    }
    for (const Sign& s : Signs) {
        if (s.code == code) {
            return s.text;
        }
    }
    return std::string(1, StandInCharacter);
}
