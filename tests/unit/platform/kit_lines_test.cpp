// Lines: the pixels of each line and its dash phase, checked against a pixel-by-pixel walk
// of the whole line, whatever part of it the viewport shows.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "unit/platform/kit_test_host.h"

namespace {

// DrawLine is held against ReferenceLine, which steps through the entire line with exact integer
// rounding and writes the pixels inside a clip rectangle. Small cases list their pixels outright
// through LitPixels; random and exhaustive cases run both routines from the same starting screen
// and compare the results. Dash phase counts from the caller's first point, including pixels the
// viewport hides. Write mode is set through SetTextStyle before drawing, since DrawLine takes no
// mode.
struct Rect {
    int left, top, right, bottom;
};

// C++ division truncates towards zero, which would round negative coordinates the wrong way. For
// -7 / 2 the quotient is -3 with a remainder and differing signs, so the result becomes -4.
long long FloorDivide(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// from + numerator / denominator to the nearest integer; a half goes up when halfUp.
long long Nearest(long long from, long long numerator, long long denominator, bool halfUp)
{
    long long whole = FloorDivide(from * denominator + numerator, denominator);
    // Flooring leaves a remainder from 0 to denominator - 1, so doubling it detects a half without
    // fractions. From 0 with 2 / 4, whole is 0 and twice the rest is 4, a tie: the result is 1
    // with halfUp and 0 without.
    long long twiceRest = 2 * ((from * denominator + numerator) - whole * denominator);
    if (twiceRest > denominator || (twiceRest == denominator && halfUp)) {
        whole++;
    }
    return whole;
}

// Walks every pixel of the line from the caller's first point, absolute coordinates, and
// writes those inside clip. A pixel sits on the exact line across the major axis, rounded to
// the nearest; a half goes towards the end point with the larger major coordinate.
void ReferenceLine(Pixels& screen, long long x1, long long y1, long long x2, long long y2, int colour, int pattern,
                   Rect clip, bool xorMode)
{
    // 64-bit values are needed: a full-range line has dy and k up to 65535, and their product
    // exceeds 32 bits.
    long long dx = x2 - x1, dy = y2 - y1;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    long long steps = std::max(std::llabs(dx), std::llabs(dy));
    // When dx and dy share a sign, the minor coordinate grows with the major one, so a half rounds
    // up; otherwise it rounds down. Reversing the line flips both signs and keeps the choice, so
    // either direction gives the same pixels. With dx or dy at 0 no halves arise.
    bool halfUp = (dx > 0) == (dy > 0);
    for (long long k = 0; k <= steps; k++) {
        long long x = x1, y = y1;
        // A single point has steps = 0 and keeps its start coordinates, which also avoids dividing
        // by zero.
        if (steps > 0 && xMajor) {
            x = x1 + (dx > 0 ? k : -k);
            y = Nearest(y1, dy * k, steps, halfUp);
        } else if (steps > 0) {
            y = y1 + (dy > 0 ? k : -k);
            x = Nearest(x1, dx * k, steps, halfUp);
        }
        // Only the low byte counts, and a zero byte means solid, so 0x100 draws a full line.
        // Otherwise k = 0 reads bit 7, which is why 0x7F leaves a single point dark.
        bool lit = (pattern & 0xFF) == 0 || ((pattern >> (7 - (k & 7))) & 1);
        if (!lit || x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) {
            continue;
        }
        std::uint8_t& pixel = screen[y * ScreenWidth + x];
        pixel = xorMode ? pixel ^ colour : colour;
    }
}

// The scan goes row by row, but pairs order by x first, so the result is sorted to compare with
// expected lists sorted the same way.
std::vector<std::pair<int, int>> LitPixels(const KitFixture& f)
{
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < ScreenHeight; y++) {
        for (int x = 0; x < ScreenWidth; x++) {
            if (f.sys.screen.At(x, y) != 0) {
                lit.emplace_back(x, y);
            }
        }
    }
    std::sort(lit.begin(), lit.end());
    return lit;
}

}  // namespace

TEST(KitLine, LightsTheNearestPixelsAndBothEnds)
{
    using Points = std::vector<std::pair<int, int>>;
    struct Case {
        int x1, y1, x2, y2, pattern;
        Points lit;
    };
    const Case cases[] = {
        {0, 0, 4, 2, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 2, 4, 0, 0, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        {3, 1, 3, 4, 0, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {2, 0, 0, 2, 0, {{2, 0}, {1, 1}, {0, 2}}},
        {5, 5, 5, 5, 0, {{5, 5}}},
        {5, 5, 5, 5, 0x7F, {}},
        // The dash pattern starts at the caller's first point, most significant bit first.
        {0, 0, 9, 0, 0xF0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {8, 0}, {9, 0}}},
        {9, 0, 0, 0, 0xF0, {{0, 0}, {1, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {0, 0, 0, 5, 0xA0, {{0, 0}, {0, 2}}},
        {0, 0, 9, 0, 0x100, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
    };
    for (const Case& c : cases) {
        KitFixture f;
        DrawLine(f.sys, c.x1, c.y1, c.x2, c.y2, 15, c.pattern);
        Points expected = c.lit;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(LitPixels(f), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " " << c.pattern;
    }
}

TEST(KitLine, DashPhaseRunsOnAcrossTheClipEdge)
{
    KitFixture f;
    SetViewport(f.sys, 10, 0, 639, 479);
    DrawLine(f.sys, -7, 5, 20, 5, 15, 0xF0);  // absolute x 3..30; x 10 is the line's eighth pixel
    std::vector<std::pair<int, int>> expected;
    // The line starts at x = 3, so x = 10 has k = 7, the last dark bit of 0xF0. The next lit run
    // is k = 8 to 11, x = 11 to 14, and it recurs every 8 pixels.
    for (int x : {11, 12, 13, 14, 19, 20, 21, 22, 27, 28, 29, 30}) {
        expected.emplace_back(x, 5);
    }
    EXPECT_EQ(LitPixels(f), expected);
}

TEST(KitLine, MatchesTheWholeLineWalkedInsideTheViewport)
{
    struct Range {
        int lo, hi;
    };
    const Rect viewports[] = {
        {0, 0, 639, 479},     {0, 14, 639, 399},  {100, 50, 199, 149},
        {600, 440, 700, 520}, {-40, -30, 20, 10}, {300, 0, 300, 479},
    };
    const Range ranges[] = {{-20, 660}, {-32768, 32767}, {-32000, -31000}, {200, 260}};
    const int patterns[] = {0, 0xF0, 0xAA, 0x81, 0xC3, 0x01, 0xFF};
    std::mt19937 random(7);
    KitFixture f;
    f.Noise(1);
    for (int round = 0; round < 3000; round++) {
        const Rect& v = viewports[round % std::size(viewports)];
        Range a = ranges[random() % std::size(ranges)], b = ranges[random() % std::size(ranges)];
        auto pick = [&](Range r) { return std::uniform_int_distribution<int>(r.lo, r.hi)(random); };
        // Each axis takes one end from a and one from b, so a line can start near the screen and
        // finish far outside it.
        int x1 = pick(a), y1 = pick(b), x2 = pick(b), y2 = pick(a);
        int pattern = round % 5 == 4 ? static_cast<int>(random() & 0xFF) : patterns[random() % std::size(patterns)];
        bool xorMode = round % 2 == 1;
        int colour = 1 + static_cast<int>(random() % 15);
        SetViewport(f.sys, v.left, v.top, v.right, v.bottom);
        SetTextStyle(f.sys, 1, 1, xorMode ? WriteXor : WriteReplace);

        Pixels expected = f.sys.screen.pixels;
        // Clipping is to the visible part of the viewport, while line coordinates still count from
        // its uncut corner.
        Rect clip{std::max(v.left, 0), std::max(v.top, 0), std::min(v.right, 639), std::min(v.bottom, 479)};
        // Caller coordinates are relative to the viewport and held to 16 bits.
        ReferenceLine(expected, v.left + x1, v.top + y1, v.left + x2, v.top + y2, colour, pattern, clip, xorMode);
        DrawLine(f.sys, x1, y1, x2, y2, colour, pattern);
        std::string difference = FirstDifference(f.sys.screen.pixels, expected);
        ASSERT_EQ(difference, "") << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " pattern " << pattern
                                  << " viewport " << v.left << "," << v.top << " " << v.right << "," << v.bottom;
    }
}

// Lines that end exactly on an edge of the viewport, from inside, from outside and along it,
// at its corners and between them: the pixel on the edge is drawn, the one beyond it is not.
TEST(KitLine, LinesEndingExactlyOnEachViewportEdgeMatchTheWalk)
{
    const Rect viewports[] = {{0, 0, 639, 479}, {100, 50, 199, 149}, {300, 14, 300, 399}, {0, 14, 560, 399}};
    const int offsets[] = {-300, -37, -5, -2, -1, 0, 1, 2, 5, 37, 300};
    KitFixture f;
    f.Noise(5);
    int colour = 1;
    for (const Rect& v : viewports) {
        SetViewport(f.sys, v.left, v.top, v.right, v.bottom);
        const int width = v.right - v.left, height = v.bottom - v.top;
        // Points on each edge in viewport coordinates: both corners and the middle.
        std::vector<std::pair<int, int>> onEdges;
        for (int along : {0, 1, height / 2, height - 1, height}) {
            onEdges.emplace_back(0, along);      // left
            onEdges.emplace_back(width, along);  // right
        }
        for (int along : {0, 1, width / 2, width - 1, width}) {
            onEdges.emplace_back(along, 0);       // top
            onEdges.emplace_back(along, height);  // bottom
        }
        for (bool xorMode : {false, true}) {
            SetTextStyle(f.sys, 1, 1, xorMode ? WriteXor : WriteReplace);
            for (const auto& [ex, ey] : onEdges) {
                for (int dx : offsets) {
                    for (int dy : offsets) {
                        for (bool endFirst : {true, false}) {
                            const int x1 = endFirst ? ex : ex + dx, y1 = endFirst ? ey : ey + dy;
                            const int x2 = endFirst ? ex + dx : ex, y2 = endFirst ? ey + dy : ey;
                            const int pattern = (dx + dy) % 3 == 0 ? 0xF0 : 0;
                            colour = colour % 15 + 1;
                            Pixels expected = f.sys.screen.pixels;
                            ReferenceLine(expected, v.left + x1, v.top + y1, v.left + x2, v.top + y2, colour, pattern,
                                          v, xorMode);
                            DrawLine(f.sys, x1, y1, x2, y2, colour, pattern);
                            ASSERT_EQ(FirstDifference(f.sys.screen.pixels, expected), "")
                                << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " pattern " << pattern
                                << " viewport " << v.left << "," << v.top << " " << v.right << "," << v.bottom;
                        }
                    }
                }
            }
        }
    }
}

// Whole lines inside the viewport take their own paths by length and axis: every direction
// at each short length, and longer ones on a few rings, from either end and in both modes.
TEST(KitLine, WholeLinesOfEveryDirectionMatchTheWalk)
{
    const int rings[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 23, 64, 239};
    const Rect screen{0, 0, 639, 479};
    // The largest ring, 239, reaches y = 1 and y = 479, so these lines stay entirely on the
    // screen.
    const int cx = 320, cy = 240;
    for (bool xorMode : {false, true}) {
        KitFixture f;
        f.Noise(3);
        SetTextStyle(f.sys, 1, 1, xorMode ? WriteXor : WriteReplace);
        // Copied once only: both images then receive the same lines, and a difference stops the
        // test at the line that caused it.
        Pixels expected = f.sys.screen.pixels;
        int colour = 1;
        for (int ring : rings) {
            // Large rings are sampled. For 64 the offsets run -64, -59 up to 61, so ends lie on
            // the left and top edges, and drawing from either end supplies the opposite
            // directions.
            int step = ring > 23 ? 5 : 1;
            for (int dx = -ring; dx <= ring; dx += step) {
                for (int dy = -ring; dy <= ring; dy += step) {
                    // Only offsets on the square ring itself count; those inside it belong to
                    // smaller rings.
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) {
                        continue;
                    }
                    for (bool fromCentre : {true, false}) {
                        int x1 = fromCentre ? cx : cx + dx, y1 = fromCentre ? cy : cy + dy;
                        int x2 = fromCentre ? cx + dx : cx, y2 = fromCentre ? cy + dy : cy;
                        // The colour cycles through 1 to 15 and skips 0, which would change
                        // nothing in exclusive-or mode.
                        colour = colour % 15 + 1;
                        ReferenceLine(expected, x1, y1, x2, y2, colour, 0, screen, xorMode);
                        DrawLine(f.sys, x1, y1, x2, y2, colour, 0);
                        ASSERT_EQ(FirstDifference(f.sys.screen.pixels, expected), "")
                            << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " xor " << xorMode;
                    }
                }
            }
        }
    }
}

// Whole lines anywhere on the screen, the first and last rows and columns included, of every
// length and of slopes spread evenly over each octant and gathered near the flat ones, where
// a row holds one pixel more or fewer from one row to the next; solid and dashed, from either
// end, in both modes, over noise.
TEST(KitLine, RandomWholeLinesOfEverySlopeMatchTheWalk)
{
    std::mt19937 random(41);
    const Rect screen{0, 0, 639, 479};
    const int patterns[] = {0, 0, 0, 0xFF, 0xCC, 0xF0};
    for (bool xorMode : {false, true}) {
        KitFixture f;
        f.Noise(9);
        SetTextStyle(f.sys, 1, 1, xorMode ? WriteXor : WriteReplace);
        Pixels expected = f.sys.screen.pixels;
        for (int round = 0; round < 4000; round++) {
            const int major = std::uniform_int_distribution<int>(1, round % 4 == 0 ? 639 : 120)(random);
            // The minor length: any, or dMajor / k for small k and one either side of it.
            int minor = std::uniform_int_distribution<int>(0, major)(random);
            if (round % 2 == 1) {
                const int k = std::uniform_int_distribution<int>(1, 40)(random);
                minor = std::clamp(major / k + std::uniform_int_distribution<int>(-1, 1)(random), 0, major);
            }
            const bool xMajor = random() % 2 == 0;
            const int dx = (xMajor ? major : minor) * (random() % 2 == 0 ? 1 : -1);
            const int dy = (xMajor ? minor : major) * (random() % 2 == 0 ? 1 : -1);
            if (std::abs(dx) > 639 || std::abs(dy) > 479) {
                continue;
            }
            // Against the screen's edges now and then, else anywhere the line fits.
            const int xlo = std::max(0, -dx), xhi = std::min(639, 639 - dx);
            const int ylo = std::max(0, -dy), yhi = std::min(479, 479 - dy);
            int x1 = std::uniform_int_distribution<int>(xlo, xhi)(random);
            int y1 = std::uniform_int_distribution<int>(ylo, yhi)(random);
            if (round % 5 == 0) {
                x1 = random() % 2 == 0 ? xlo : xhi;
                y1 = random() % 2 == 0 ? ylo : yhi;
            }
            const int pattern = patterns[random() % std::size(patterns)];
            const int colour = 1 + static_cast<int>(random() % 15);
            ReferenceLine(expected, x1, y1, x1 + dx, y1 + dy, colour, pattern, screen, xorMode);
            DrawLine(f.sys, x1, y1, x1 + dx, y1 + dy, colour, pattern);
            ASSERT_EQ(FirstDifference(f.sys.screen.pixels, expected), "")
                << "line " << x1 << "," << y1 << " " << x1 + dx << "," << y1 + dy << " pattern " << pattern << " xor "
                << xorMode;
        }
    }
}

// A list drawn in one call leaves the screen and the trace exactly as its lines drawn one by
// one: whole, cut by the viewport, ending on its edges or a pixel beyond, dashed, short, at the
// 16-bit ends, in both modes.
TEST(KitLine, ListDrawsAndTracesAsItsLinesOneByOne)
{
    std::mt19937 random(43);
    std::vector<LineCall> calls;
    auto coordinate = [&](int spread) { return std::uniform_int_distribution<int>(-spread, spread)(random); };
    for (int k = 0; k < 600; k++) {
        const int spread = k % 7 == 0 ? 32767 : k % 2 == 0 ? 700 : 8;
        const int x = 320 + coordinate(320), y = 200 + coordinate(200);
        auto held = [](int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); };
        calls.push_back({held(x), held(y), held(x + coordinate(spread)), held(y + coordinate(spread)),
                         k % 23 == 0 ? 300 + k : static_cast<int>(random() % 16),
                         k % 5 == 0    ? 204
                         : k % 11 == 0 ? 0x1F0
                                       : 0});
    }
    // Ends on each edge of the viewport below, one pixel inside it and one beyond it.
    const int width = 600 - 30, height = 399 - 14;
    for (int ex : {-1, 0, 1, width / 2, width - 1, width, width + 1}) {
        for (int ey : {-1, 0, 1, height / 2, height - 1, height, height + 1}) {
            for (bool fromEdge : {false, true}) {
                const auto cx = static_cast<std::int16_t>(width / 2 + 7),
                           cy = static_cast<std::int16_t>(height / 2 - 5);
                const auto x = static_cast<std::int16_t>(ex), y = static_cast<std::int16_t>(ey);
                calls.push_back(fromEdge ? LineCall{x, y, cx, cy, 9, 0} : LineCall{cx, cy, x, y, 12, 0});
                calls.push_back(LineCall{x, y, x, static_cast<std::int16_t>(y + (fromEdge ? 3 : -3)), 5, 0});
            }
        }
    }
    auto drawEach = [&](Platform& sys) {
        for (const LineCall& c : calls) {
            DrawLine(sys, c.x1, c.y1, c.x2, c.y2, c.colour, c.pattern);
        }
    };
    auto drawList = [&](Platform& sys) { DrawLineList(sys, calls.data(), calls.size()); };
    for (bool xorMode : {false, true}) {
        for (bool traced : {false, true}) {
            KitFixture each, list;
            std::string traces[2];
            int which = 0;
            for (KitFixture* f : {&each, &list}) {
                f->Noise(6);
                SetViewport(f->sys, 30, 14, 600, 399);
                SetTextStyle(f->sys, 1, 1, xorMode ? WriteXor : WriteReplace);
                std::FILE* file = traced ? std::tmpfile() : nullptr;
                f->sys.trace.file = file;
                if (f == &each) {
                    drawEach(f->sys);
                } else {
                    drawList(f->sys);
                }
                if (file != nullptr) {
                    std::fflush(file);
                    std::rewind(file);
                    for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file)) {
                        traces[which].push_back(static_cast<char>(ch));
                    }
                    std::fclose(file);
                    f->sys.trace.file = nullptr;
                }
                which++;
            }
            EXPECT_EQ(FirstDifference(list.sys.screen.pixels, each.sys.screen.pixels), "")
                << "xor " << xorMode << " traced " << traced;
            EXPECT_EQ(traces[1], traces[0]);
            EXPECT_EQ(std::count(traces[1].begin(), traces[1].end(), '\n'),
                      traced ? static_cast<std::ptrdiff_t>(calls.size()) : 0);
        }
    }
}

TEST(KitLine, SolidLineDrawnFromEitherEndCancelsInExclusiveOr)
{
    std::mt19937 random(11);
    KitFixture f;
    f.Noise(2);
    Pixels before = f.sys.screen.pixels;
    SetTextStyle(f.sys, 1, 1, WriteXor);
    int shown = 0;
    for (int round = 0; round < 2000; round++) {
        // Halved below, a spread of 400 keeps both ends within 200 of the centre and so on the
        // screen; the wide spread sends them up to 16383 away.
        int spread = round % 2 == 0 ? 400 : 32767;
        std::uniform_int_distribution<int> coordinate(-spread, spread);
        int x1 = 320 + coordinate(random) / 2, y1 = 240 + coordinate(random) / 2;
        int x2 = 320 + coordinate(random) / 2, y2 = 240 + coordinate(random) / 2;
        DrawLine(f.sys, x1, y1, x2, y2, 9, 0);
        shown += f.sys.screen.pixels != before;
        // The pattern is solid because dashes start at the first point and would generally fall
        // elsewhere when drawn from the other end.
        DrawLine(f.sys, x2, y2, x1, y1, 9, 0);
        ASSERT_EQ(FirstDifference(f.sys.screen.pixels, before), "") << x1 << "," << y1 << " " << x2 << "," << y2;
    }
    // The 1000 narrow rounds are on the screen, so passing 1000 also needs some wide lines to
    // cross it. Without this count, a routine that drew nothing would pass.
    EXPECT_GT(shown, 1000);
}

TEST(KitLine, CoordinatesBeyondSixteenBitsAreHeldAtTheEnds)
{
    KitFixture a, b;
    SetViewport(a.sys, 0, 100, 639, 100);
    SetViewport(b.sys, 0, 100, 639, 100);
    DrawLine(a.sys, -100000, 0, 100000, 0, 15, 0xCC);
    DrawLine(b.sys, -32768, 0, 32767, 0, 15, 0xCC);
    EXPECT_EQ(FirstDifference(a.sys.screen.pixels, b.sys.screen.pixels), "");
    // Two blank screens would also compare equal, so something must have been drawn.
    EXPECT_GT(a.LitCount(), 0);
}
