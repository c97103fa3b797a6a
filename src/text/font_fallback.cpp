// Characters beyond the font's 95: accents dropped to the base letter, a few signs spelt out,
// the stand-in for everything else.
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

struct Sign {
    char32_t code;
    const char* text;
};

const Sign Signs[] = {
    {0x00A0, " "},   {0x00A9, "(C)"}, {0x00AB, "<<"},  {0x00AE, "(R)"}, {0x00B0, "deg"}, {0x00B1, "+/-"},
    {0x00B2, "2"},   {0x00B3, "3"},   {0x00B5, "u"},   {0x00B7, "."},   {0x00B9, "1"},   {0x00BB, ">>"},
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
    for (const Sign& s : Signs) {
        if (s.code == code) {
            return s.text;
        }
    }
    return std::string(1, StandInCharacter);
}
