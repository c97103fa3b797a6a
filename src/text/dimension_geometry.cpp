// The geometry of linear dimensions: the aligned line through the pointer, extension lines,
// arrowheads and where the text starts, all in drawing units (y grows downwards).
#include <cmath>

#include "shared.h"
#include "text/text.h"

namespace {

constexpr double RadiansToDegrees = 57.29577951307855;
constexpr double BarbLength = 6;     // text sizes along the dimension line
constexpr double BarbSpread = 2;     // text sizes to either side
constexpr double TextLift = 2;       // text sizes from the dimension line to the text's baseline
constexpr double CellWidth = 7.6;    // font units from one character to the next

struct Vec {
    double x = 0, y = 0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }

Segment MakeSegment(Vec a, Vec b)
{
    return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y)};
}

// The line's direction on the screen, degrees counter-clockwise; 90 for x1 = x2.
double LineAngle(double x1, double y1, double x2, double y2)
{
    if (x2 == x1) {
        return 90;
    }
    return std::atan((y1 - y2) / (x2 - x1)) * RadiansToDegrees;
}

// An extension line from the measured point m to the dimension line's end d, running on
// along `out` (the unit vector from m towards d).
Segment Extension(const DimensionShape& d, Vec m, Vec end, Vec out)
{
    const double s = d.size;
    const Vec beyond = end + (d.away * s) * out;
    if (d.stretch) {
        return MakeSegment(m + (d.toward * s) * out, beyond);
    }
    return MakeSegment(end - (d.toward * s) * out, beyond);
}

// The unit vector from m towards the end along `axis`; a line placed through the measured
// point takes the axis as it is.
Vec Outward(Vec m, Vec end, Vec axis)
{
    const double along = (end.x - m.x) * axis.x + (end.y - m.y) * axis.y;
    return along < 0 ? -1.0 * axis : axis;
}

// The two barbs at `tip`, pointing back along the line towards `other`.
void Barbs(const DimensionShape& d, Vec tip, Vec other, Segment* out)
{
    const double s = d.size;
    const Vec span = other - tip;
    const double length = std::hypot(span.x, span.y);
    const Vec u = length > 0 ? (1.0 / length) * span : Vec{1, 0};
    const Vec side{-u.y, u.x};
    const Vec base = tip + (BarbLength * s) * u;
    out[0] = MakeSegment(tip, base + (BarbSpread * s) * side);
    out[1] = MakeSegment(tip, base - (BarbSpread * s) * side);
}

// How far along the line the text starts, from its left (DY: lower) end.
double TextAlong(const DimensionShape& d, double length, double size, int n)
{
    const double w = d.width;
    const double textWidth = 8.0 * n * w * size;
    if (d.placement < 0) {
        return CellWidth * w * size;
    }
    if (d.placement > 0) {
        return length - textWidth * 0.95;
    }
    return length * 0.5 - textWidth * 0.475;
}

double LineLength(const DimensionParts& parts)
{
    return std::hypot(static_cast<double>(parts.line.x2) - parts.line.x1,
                      static_cast<double>(parts.line.y2) - parts.line.y1);
}

// The text's start `along` from the line's first end, lifted above the line.
void PlaceText(const DimensionShape& d, double along, DimensionParts& parts)
{
    const double s = d.size;
    const Vec start{parts.line.x1, parts.line.y1};
    Vec at;
    switch (d.kind) {
    case DimensionKind::Horizontal:
        at = {start.x + along, start.y - TextLift * s};
        break;
    case DimensionKind::Vertical:
        at = {start.x - TextLift * s, start.y - along};
        break;
    case DimensionKind::Aligned: {
        const double a = parts.textAngle * DegreesToRadians;
        const Vec u{std::cos(a), -std::sin(a)};
        const Vec up{-std::sin(a), -std::cos(a)};
        at = start + along * u + (TextLift * s) * up;
        break;
    }
    }
    parts.textX = static_cast<float>(at.x);
    parts.textY = static_cast<float>(at.y);
    parts.fits = along >= 0;
}

}  // namespace

AlignedLine AlignedDimensionLine(float x1, float y1, float x2, float y2, float px, float py)
{
    const double g = LineAngle(x1, y1, x2, y2);
    const double sg = std::sin(g * DegreesToRadians), cg = std::cos(g * DegreesToRadians);
    // The pointer's distance from the measured line, along the line's normal (sin g, cos g).
    const double b = (static_cast<double>(px) - x1) * sg + (static_cast<double>(py) - y1) * cg;
    AlignedLine line;
    line.x1 = static_cast<float>(x1 + b * sg);
    line.y1 = static_cast<float>(y1 + b * cg);
    line.x2 = static_cast<float>(x2 + b * sg);
    line.y2 = static_cast<float>(y2 + b * cg);
    line.midX = static_cast<float>((static_cast<double>(line.x1) + line.x2) * 0.5);
    line.midY = static_cast<float>((static_cast<double>(line.y1) + line.y2) * 0.5);
    line.angle = static_cast<float>(g);
    return line;
}

DimensionKind KindForPoints(DimensionKind asked, float x1, float y1, float x2, float y2)
{
    const auto tenThousandths = [](float v) { return std::floor(10000.0 * v); };
    DimensionKind kind = asked;
    if (tenThousandths(x1) == tenThousandths(x2)) {
        kind = DimensionKind::Vertical;
    }
    if (tenThousandths(y1) == tenThousandths(y2)) {
        kind = DimensionKind::Horizontal;
    }
    return kind;
}

DimensionParts LayOutDimension(const DimensionShape& d, float px, float py, int n)
{
    DimensionParts parts;
    const Vec m1{d.x1, d.y1}, m2{d.x2, d.y2};
    Vec e1, e2, axis;  // the line's ends beside m1 and m2, and the extension lines' axis
    switch (d.kind) {
    case DimensionKind::Horizontal:
        e1 = {d.x1, py};
        e2 = {d.x2, py};
        axis = {0, 1};
        parts.textAngle = 0;
        break;
    case DimensionKind::Vertical:
        e1 = {px, d.y1};
        e2 = {px, d.y2};
        axis = {1, 0};
        parts.textAngle = 90;
        break;
    case DimensionKind::Aligned: {
        const AlignedLine a = AlignedDimensionLine(d.x1, d.y1, d.x2, d.y2, px, py);
        e1 = {a.x1, a.y1};
        e2 = {a.x2, a.y2};
        const double g = a.angle * DegreesToRadians;
        axis = {std::sin(g), std::cos(g)};
        parts.textAngle = a.angle;
        break;
    }
    }
    const Segment x1 = Extension(d, m1, e1, Outward(m1, e1, axis));
    const Segment x2 = Extension(d, m2, e2, Outward(m2, e2, axis));
    // A vertical dimension line starts at its lower end on the screen.
    const bool swapEnds = d.kind == DimensionKind::Vertical && d.y2 > d.y1;
    const Vec first = swapEnds ? e2 : e1, second = swapEnds ? e1 : e2;
    parts.line = MakeSegment(first, second);
    parts.extension[0] = swapEnds ? x2 : x1;
    parts.extension[1] = swapEnds ? x1 : x2;
    Barbs(d, first, second, &parts.barbs[0]);
    Barbs(d, second, first, &parts.barbs[2]);
    PlaceText(d, TextAlong(d, LineLength(parts), d.size, n), parts);
    return parts;
}

float FittedTextSize(const DimensionShape& d, const DimensionParts& parts, int n)
{
    const double room = (8.0 * n + 8.0) * d.width * 0.95;
    const double size = room > 0 ? LineLength(parts) / room : d.size;
    return TextSizeFits(size) && size > 0 ? static_cast<float>(size) : d.size;
}

void CentreText(const DimensionShape& d, float size, int n, DimensionParts& parts)
{
    DimensionShape centred = d;
    centred.placement = 0;
    PlaceText(d, TextAlong(centred, LineLength(parts), size, n), parts);
}
