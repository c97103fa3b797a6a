/*
 * Fills a program's line, stroke and circle stores with random figures from one seeded generator.
 * The session constructor settles expanded memory first, then runs the fill: lines, strokes,
 * circles. All three draw from the same generator, so adding, dropping or reordering a draw
 * changes the figures that follow.
 */
#include "maximal_drawing.h"

#include <cmath>
#include <random>

#include "store/store.h"

namespace {

constexpr float Left = 1, Right = 638, Top = 15, Bottom = 399;
constexpr int HiddenLayer = 2;

struct Segment {
    float x1, y1, x2, y2;
};

// A segment of the given length range from a random point of the area, in a random
// direction that keeps it inside (a few tries, then the end is pulled in).
Segment InsideSegment(std::mt19937& random, float shortest, float longest)
{
    std::uniform_real_distribution<float> x(Left, Right), y(Top, Bottom), length(shortest, longest),
        angle(0.0f, 6.2831853f);
    const float x1 = std::round(x(random)), y1 = std::round(y(random));
    const float l = length(random);
    float x2 = x1, y2 = y1;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const float a = angle(random);
        x2 = std::round(x1 + l * std::cos(a));
        y2 = std::round(y1 + l * std::sin(a));
        if (x2 >= Left && x2 <= Right && y2 >= Top && y2 <= Bottom) {
            break;
        }
    }
    // Matters only when all eight tries missed: an end at x = 930 from a start at 630 becomes 638,
    // so the segment can fall below the shortest length and change direction.
    return {x1, y1, std::fmin(std::fmax(x2, Left), Right), std::fmin(std::fmax(y2, Top), Bottom)};
}

}  // namespace

void MakeMaximalDrawing(Program& p, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> colour(1, 15);
    for (int i = 1; i <= MaximalLines; ++i) {
        const Segment s = InsideSegment(random, 5, 300);
        const int lineType = i % 10 == 0 ? 204 : 0;
        // With 12000 lines and 60 hidden, records 11941 to 12000 get layer -2: the negative sign
        // hides a line, its size keeps the layer number.
        const bool hidden = i > MaximalLines - MaximalHiddenLines;
        AddLine(p, s.x1, s.y1, s.x2, s.y2, MakePen(colour(random), lineType),
                hidden ? -static_cast<float>(HiddenLayer) : 1.0f);
    }
    {
        const CurrentStrokes strokes(p);
        // Strokes are written straight into slots counted from 1, so the count has to be set
        // separately afterwards.
        for (int i = 1; i <= MaximalStrokes; ++i) {
            const Segment s = InsideSegment(random, 2, 10);
            strokes.X1[i] = s.x1;
            strokes.Y1[i] = s.y1;
            strokes.X2[i] = s.x2;
            strokes.Y2[i] = s.y2;
            strokes.Layer[i] = 1.0f;
        }
        strokes.count = MaximalStrokes;
    }
    std::uniform_real_distribution<float> cx(Left, Right), cy(Top, Bottom), radius(5, 150);
    for (int c = 0; c < MaximalCircles; ++c) {
        AddCircle(p, std::round(cx(random)), std::round(cy(random)), std::round(radius(random)), 1.0f);
    }
}

MaximalSession::MaximalSession(std::uint32_t seed)
{
    sys.ems.freePages = 256;
    DetectExpandedMemory(p);
    MakeMaximalDrawing(p, seed);
}
