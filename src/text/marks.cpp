// The marks of accented letters: where each sits on the letter before it, and the cells a text
// of font characters fills when the marks take none.
#include <algorithm>

#include "text/text.h"

namespace {

constexpr int XHeight = 7;        // the top of the small letters the mark records are drawn over
constexpr int CapitalHeight = 9;  // the top the comma right of a stem is drawn for
constexpr float MarkCentre = 4;   // the middle of the marks above and below
constexpr float MarkRight = 6;    // the right end of a small letter the ogonek hangs from

}  // namespace

MarkOffset PlaceMark(const GlyphRecord& base, MarkAnchor anchor)
{
    const std::vector<GlyphPoint> points = DecodeGlyph(base);
    if (points.empty()) {
        return {};  // over a blank, as over a small letter
    }
    int left = points[0].x, right = points[0].x, top = points[0].y;
    for (const GlyphPoint& g : points) {
        left = std::min(left, g.x);
        right = std::max(right, g.x);
        top = std::max(top, g.y);
    }
    int topRight = left;  // the right end of the glyph's highest ink
    for (const GlyphPoint& g : points) {
        if (g.y == top) {
            topRight = std::max(topRight, g.x);
        }
    }
    const float centre = static_cast<float>(left + right) / 2.0f;
    switch (anchor) {
    case MarkAnchor::Above:
        return {centre - MarkCentre, static_cast<float>(std::max(0, top - XHeight))};
    case MarkAnchor::AboveRight:
        return {static_cast<float>(topRight), static_cast<float>(top - CapitalHeight)};
    case MarkAnchor::Below:
        return {centre - MarkCentre, 0.0f};
    case MarkAnchor::BelowRight:
        return {static_cast<float>(right) - MarkRight, 0.0f};
    }
    return {};
}

bool IsMarkCharacter(char c)
{
    return static_cast<unsigned char>(c) >= FirstMarkGlyph;
}

int FontCells(std::string_view text)
{
    int cells = 0;
    char before = '\r';
    for (const char c : text) {
        if (!IsMarkCharacter(c) || before == '\r') {
            cells += 1;
        }
        before = c;
    }
    return cells;
}
