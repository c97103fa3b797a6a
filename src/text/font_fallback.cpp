// Characters beyond the font's 95: Cyrillic and Greek letters by their own glyphs or the Latin
// letters that look like them, accented letters as their base letter and mark, the font's own
// Latin letters and signs, a few signs spelt out, the stand-in for everything else.
#include <iterator>
#include <string>

#include "text/text.h"

namespace {

// U+00C0 .. U+017F as base letters and marks (combining characters), or as letters of the
// font's own records. An i or j under a mark above loses its dot; d, l, L and t take their
// caron as a comma right of the stem, the Latvian letters their cedilla as a comma below.
// clang-format off
const char32_t* const Latin[] = {
    // U+00C0
    U"A\u0300", U"A\u0301", U"A\u0302", U"A\u0303", U"A\u0308", U"A\u030A", U"\u00C6", U"C\u0327",
    U"E\u0300", U"E\u0301", U"E\u0302", U"E\u0308", U"I\u0300", U"I\u0301", U"I\u0302", U"I\u0308",
    U"\u0110", U"N\u0303", U"O\u0300", U"O\u0301", U"O\u0302", U"O\u0303", U"O\u0308", U"x",
    U"\u00D8", U"U\u0300", U"U\u0301", U"U\u0302", U"U\u0308", U"Y\u0301", U"\u00DE", U"\u00DF",
    U"a\u0300", U"a\u0301", U"a\u0302", U"a\u0303", U"a\u0308", U"a\u030A", U"\u00E6", U"c\u0327",
    U"e\u0300", U"e\u0301", U"e\u0302", U"e\u0308", U"\u0131\u0300", U"\u0131\u0301", U"\u0131\u0302", U"\u0131\u0308",
    U"\u00F0", U"n\u0303", U"o\u0300", U"o\u0301", U"o\u0302", U"o\u0303", U"o\u0308", U"/",
    U"\u00F8", U"u\u0300", U"u\u0301", U"u\u0302", U"u\u0308", U"y\u0301", U"\u00FE", U"y\u0308",
    // U+0100
    U"A\u0304", U"a\u0304", U"A\u0306", U"a\u0306", U"A\u0328", U"a\u0328", U"C\u0301", U"c\u0301",
    U"C\u0302", U"c\u0302", U"C\u0307", U"c\u0307", U"C\u030C", U"c\u030C", U"D\u030C", U"d\u0315",
    U"\u0110", U"\u0111", U"E\u0304", U"e\u0304", U"E\u0306", U"e\u0306", U"E\u0307", U"e\u0307",
    U"E\u0328", U"e\u0328", U"E\u030C", U"e\u030C", U"G\u0302", U"g\u0302", U"G\u0306", U"g\u0306",
    U"G\u0307", U"g\u0307", U"G\u0326", U"g\u0312", U"H\u0302", U"h\u0302", U"\u0126", U"\u0127",
    U"I\u0303", U"\u0131\u0303", U"I\u0304", U"\u0131\u0304", U"I\u0306", U"\u0131\u0306", U"I\u0328", U"i\u0328",
    U"I\u0307", U"\u0131", U"IJ", U"ij", U"J\u0302", U"\u0237\u0302", U"K\u0326", U"k\u0326",
    U"k", U"L\u0301", U"l\u0301", U"L\u0326", U"l\u0326", U"L\u0315", U"l\u0315", U"L\u00B7",
    U"l\u00B7", U"\u0141", U"\u0142", U"N\u0301", U"n\u0301", U"N\u0326", U"n\u0326", U"N\u030C",
    U"n\u030C", U"'n", U"\u014A", U"\u014B", U"O\u0304", U"o\u0304", U"O\u0306", U"o\u0306",
    U"O\u030B", U"o\u030B", U"\u0152", U"\u0153", U"R\u0301", U"r\u0301", U"R\u0326", U"r\u0326",
    U"R\u030C", U"r\u030C", U"S\u0301", U"s\u0301", U"S\u0302", U"s\u0302", U"S\u0327", U"s\u0327",
    U"S\u030C", U"s\u030C", U"T\u0327", U"t\u0327", U"T\u030C", U"t\u0315", U"T", U"t",
    U"U\u0303", U"u\u0303", U"U\u0304", U"u\u0304", U"U\u0306", U"u\u0306", U"U\u030A", U"u\u030A",
    U"U\u030B", U"u\u030B", U"U\u0328", U"u\u0328", U"W\u0302", U"w\u0302", U"Y\u0302", U"y\u0302",
    U"Y\u0308", U"Z\u0301", U"z\u0301", U"Z\u0307", U"z\u0307", U"Z\u030C", U"z\u030C", U"s",
};
// clang-format on

// The letters the font draws in records FirstExtraGlyph, FirstExtraGlyph + 1, ... in order.
const char32_t OwnGlyphLetters[] = {
    U'Б', U'Г', U'Д', U'Ж', U'З', U'И', U'Й', U'Л', U'П', U'Ф', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь',
    U'Э', U'Ю', U'Я', U'б', U'в', U'г', U'д', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'п', U'т',
    U'ф', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я', U'Δ', U'Θ', U'Λ', U'Ξ', U'Σ', U'Ψ',
    U'Ω', U'α', U'β', U'γ', U'δ', U'ε', U'ζ', U'η', U'θ', U'λ', U'μ', U'ξ', U'π', U'σ', U'ς', U'τ', U'ψ',
    U'ω',
};

// The Latin letters and signs of the records after those, with what a font without them draws.
struct LatinGlyph {
    char32_t letter;
    const char* standIn;
};
const LatinGlyph LatinGlyphs[] = {
    {U'±', "+/-"}, {U'°', "deg"}, {U'⌀', "dia"}, {U'Ø', "O"},  {U'ø', "o"},  {U'Đ', "D"},  {U'đ', "d"},
    {U'Ł', "L"},   {U'ł', "l"},   {U'Ħ', "H"},   {U'ħ', "h"},  {U'ß', "ss"}, {U'Æ', "AE"}, {U'æ', "ae"},
    {U'Œ', "OE"},  {U'œ', "oe"},  {U'Þ', "TH"},  {U'þ', "th"}, {U'ð', "d"},  {U'ı', "i"},  {U'ȷ', "j"},
    {U'Ŋ', "N"},   {U'ŋ', "n"},   {U'¡', "!"},   {U'¿', "?"},  {U'€', "E"},  {U'£', "L"},
};
constexpr int FirstLatinGlyph = FirstExtraGlyph + static_cast<int>(std::size(OwnGlyphLetters));

static_assert(FirstLatinGlyph + static_cast<int>(std::size(LatinGlyphs)) - 1 == LastExtraGlyph);

// The marks of the records from FirstMarkGlyph, by the combining characters they draw.
struct Mark {
    char32_t combining;
    MarkAnchor anchor;
};
const Mark Marks[] = {
    {0x0300, MarkAnchor::Above},      {0x0301, MarkAnchor::Above}, {0x0302, MarkAnchor::Above},
    {0x0303, MarkAnchor::Above},      {0x0304, MarkAnchor::Above}, {0x0306, MarkAnchor::Above},
    {0x0307, MarkAnchor::Above},      {0x0308, MarkAnchor::Above}, {0x030A, MarkAnchor::Above},
    {0x030B, MarkAnchor::Above},      {0x030C, MarkAnchor::Above}, {0x0312, MarkAnchor::Above},
    {0x0315, MarkAnchor::AboveRight}, {0x0326, MarkAnchor::Below}, {0x0327, MarkAnchor::Below},
    {0x0328, MarkAnchor::BelowRight},
};

static_assert(FirstMarkGlyph + static_cast<int>(std::size(Marks)) - 1 == LastMarkGlyph);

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
    // The letters of other Cyrillic alphabets, and those with marks as their letters and marks.
    {U'Ѐ', U"E\u0300"}, {U'Ё', U"E\u0308"}, {U'Ђ', U"T"}, {U'Ѓ', U"Г\u0301"}, {U'Є', U"E"}, {U'Ѕ', U"S"}, {U'І', U"I"},
    {U'Ї', U"I\u0308"}, {U'Ј', U"J"}, {U'Љ', U"ЛЬ"}, {U'Њ', U"HЬ"}, {U'Ћ', U"T"}, {U'Ќ', U"K\u0301"}, {U'Ѝ', U"И\u0300"},
    {U'Ў', U"Y\u0306"}, {U'Џ', U"Ц"}, {U'ѐ', U"e\u0300"}, {U'ё', U"e\u0308"}, {U'ђ', U"h"}, {U'ѓ', U"г\u0301"}, {U'є', U"e"},
    {U'ѕ', U"s"}, {U'і', U"i"}, {U'ї', U"ı\u0308"}, {U'ј', U"j"}, {U'љ', U"ль"}, {U'њ', U"нь"}, {U'ћ', U"h"},
    {U'ќ', U"к\u0301"}, {U'ѝ', U"и\u0300"}, {U'ў', U"y\u0306"}, {U'џ', U"ц"}, {U'Ґ', U"Г"}, {U'ґ', U"г"}, {U'Ғ', U"Г"},
    {U'ғ', U"г"}, {U'Қ', U"K"}, {U'қ', U"к"}, {U'Ң', U"H"}, {U'ң', U"н"}, {U'Ү', U"Y"}, {U'ү', U"y"},
    {U'Ұ', U"Y"}, {U'ұ', U"y"}, {U'Ҳ', U"X"}, {U'ҳ', U"x"}, {U'Һ', U"h"}, {U'һ', U"h"}, {U'Ә', U"Э"},
    {U'ә', U"э"}, {U'Ө', U"Θ"}, {U'ө', U"θ"}, {U'Ӏ', U"I"},
    // Greek capitals, then small letters, the marked ones as their letters with the acute or
    // diaeresis (both marks of the small iota and upsilon as the diaeresis).
    {U'Α', U"A"}, {U'Β', U"B"}, {U'Γ', U"Г"}, {U'Ε', U"E"}, {U'Ζ', U"Z"}, {U'Η', U"H"}, {U'Ι', U"I"},
    {U'Κ', U"K"}, {U'Μ', U"M"}, {U'Ν', U"N"}, {U'Ο', U"O"}, {U'Π', U"П"}, {U'Ρ', U"P"}, {U'Τ', U"T"},
    {U'Υ', U"Y"}, {U'Φ', U"Ф"}, {U'Χ', U"X"}, {U'Ά', U"A\u0301"}, {U'Έ', U"E\u0301"}, {U'Ή', U"H\u0301"}, {U'Ί', U"I\u0301"},
    {U'Ό', U"O\u0301"}, {U'Ύ', U"Y\u0301"}, {U'Ώ', U"Ω\u0301"}, {U'Ϊ', U"I\u0308"}, {U'Ϋ', U"Y\u0308"}, {U'ι', U"i"}, {U'κ', U"к"},
    {U'ν', U"v"}, {U'ο', U"o"}, {U'ρ', U"p"}, {U'υ', U"u"}, {U'φ', U"ф"}, {U'χ', U"x"}, {U'ά', U"α\u0301"},
    {U'έ', U"ε\u0301"}, {U'ή', U"η\u0301"}, {U'ί', U"ı\u0301"}, {U'ό', U"o\u0301"}, {U'ύ', U"u\u0301"}, {U'ώ', U"ω\u0301"}, {U'ΐ', U"ı\u0308"},
    {U'ΰ', U"u\u0308"}, {U'ϊ', U"ı\u0308"}, {U'ϋ', U"u\u0308"}, {U'ϐ', U"β"}, {U'ϑ', U"θ"}, {U'ϕ', U"ф"}, {U'ϖ', U"π"},
    // Signs written with these letters: micro, ohm, increment.
    {0x00B5, U"μ"}, {0x2126, U"Ω"}, {0x2206, U"Δ"},
    // Romanian S and T with comma below.
    {0x0218, U"S\u0326"}, {0x0219, U"s\u0326"}, {0x021A, U"T\u0326"}, {0x021B, U"t\u0326"},
    // Signs like the font's own: the empty set as the diameter sign, the spacing accents as their
    // marks over a blank.
    {0x2205, U"⌀"}, {0x00B4, U" \u0301"}, {0x00A8, U" \u0308"}, {0x00AF, U" \u0304"}, {0x00B8, U" \u0327"},
    {0x02C7, U" \u030C"}, {0x02D8, U" \u0306"}, {0x02D9, U" \u0307"}, {0x02DA, U" \u030A"},
    {0x02DB, U" \u0328"}, {0x02DC, U" \u0303"}, {0x02DD, U" \u030B"},
};

// The font character of one of the letters, signs or marks the font has a record for, or none (0).
char ExtraGlyphCharacter(char32_t code)
{
    for (size_t k = 0; k < std::size(OwnGlyphLetters); ++k) {
        if (OwnGlyphLetters[k] == code) {
            return static_cast<char>(FirstExtraGlyph + static_cast<int>(k));
        }
    }
    for (size_t k = 0; k < std::size(LatinGlyphs); ++k) {
        if (LatinGlyphs[k].letter == code) {
            return static_cast<char>(FirstLatinGlyph + static_cast<int>(k));
        }
    }
    for (size_t k = 0; k < std::size(Marks); ++k) {
        if (Marks[k].combining == code) {
            return static_cast<char>(FirstMarkGlyph + static_cast<int>(k));
        }
    }
    return 0;
}

// The font characters of the characters of `shape`, one after another.
std::string Composed(const char32_t* shape)
{
    std::string text;
    for (const char32_t* c = shape; *c != 0; ++c) {
        text += FontCharacters(*c);
    }
    return text;
}

struct Sign {
    char32_t code;
    const char* text;
};

const Sign Signs[] = {
    {0x00A0, " "}, {0x00A9, "(C)"}, {0x00AB, "<<"},  {0x00AE, "(R)"}, {0x00B2, "2"},   {0x00B3, "3"}, {0x00B7, "."},
    {0x00B9, "1"}, {0x00BB, ">>"},  {0x00BC, "1/4"}, {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x00D7, "x"}, {0x00F7, "/"},
    {0x2002, " "}, {0x2003, " "},   {0x2009, " "},   {0x2010, "-"},   {0x2013, "-"},   {0x2014, "-"}, {0x2018, "'"},
    {0x2019, "'"}, {0x201C, "\""},  {0x201D, "\""},  {0x2022, "*"},   {0x2026, "..."}, {0x2032, "'"}, {0x2033, "\""},
    {0x2212, "-"}, {0x2248, "~"},   {0x2264, "<="},  {0x2265, ">="},  {0x00A2, "c"},   {0x00A5, "Y"}, {0x00A6, "|"},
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
    if (const char own = ExtraGlyphCharacter(code); own != 0) {
        return std::string(1, own);
    }
    if (code >= 0x00C0 && code <= 0x017F) {
        return Composed(Latin[code - 0x00C0]);
    }
    for (const LookAlike& l : LookAlikes) {
        if (l.code == code) {
            return Composed(l.shape);
        }
    }
    for (const Sign& s : Signs) {
        if (s.code == code) {
            return s.text;
        }
    }
    if (code >= 0x0300 && code <= 0x036F) {
        return "";  // a combining mark the font lacks: its letter stands alone
    }
    return std::string(1, StandInCharacter);
}

std::string_view GlyphStandIn(int record)
{
    if (record >= FirstMarkGlyph) {
        return "";
    }
    if (record >= FirstLatinGlyph && record <= LastExtraGlyph) {
        return LatinGlyphs[record - FirstLatinGlyph].standIn;
    }
    return {&StandInCharacter, 1};
}

MarkAnchor AnchorOfMark(int record)
{
    if (record < FirstMarkGlyph || record > LastMarkGlyph) {
        return MarkAnchor::Above;
    }
    return Marks[record - FirstMarkGlyph].anchor;
}
