// Circles: the classic midpoint circle, each pixel once, cut to the viewport wherever the
// circle lies.
#include <cmath>
#include <random>

#include "platform/kit.h"
#include "unit/platform/kit_test_host.h"

namespace {

// DrawCircle is checked against ReferenceCircle, a plain walk that visits the entire circle and
// drops what falls outside the clip. The random test copies the current screen, lets the reference
// draw on the copy and DrawCircle on the screen, then compares the two. The reference takes
// absolute centres and DrawCircle takes centres relative to the viewport, so the viewport corner
// is added for the reference alone.
struct Rect {
    int left, top, right, bottom;
};

// The midpoint circle walked over its whole first octant and mirrored eight ways; pixels
// that two mirrors share are written once.
void ReferenceCircle(Pixels& screen, long long cx, long long cy, long long radius, int colour, Rect clip, bool xorMode)
{
    // Mirrors coincide when x is 0 or x equals y. In exclusive-or mode a second write would erase
    // the first, so each pixel is marked once written.
    std::vector<bool> written(screen.size(), false);
    auto plot = [&](long long x, long long y) {
        if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) {
            return;
        }
        // The index is formed after the clip test, which keeps it inside the array as long as clip
        // lies within the screen.
        std::size_t at = static_cast<std::size_t>(y * ScreenWidth + x);
        if (!written[at]) {
            written[at] = true;
            screen[at] = xorMode ? screen[at] ^ colour : colour;
        }
    };
    // For radius 1, d starts at 0 and x = 0, y = 1 gives four pixels; then y drops to 0, x rises
    // to 1 and the loop ends. A negative radius never enters the loop.
    long long x = 0, y = radius, d = 1 - radius;
    while (x <= y) {
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                plot(cx + sx * x, cy + sy * y);
                plot(cx + sx * y, cy + sy * x);
            }
        }
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            // d must be updated from the old x and y, before either one moves.
            d += 2 * (x - y) + 5;
            y--;
        }
        x++;
    }
}

}  // namespace

TEST(KitCircle, SmallCirclesHaveTheirPixels)
{
    struct Case {
        int radius;
        int pixels;
    };
    const Case cases[] = {{-1, 0}, {0, 1}, {1, 4}, {2, 12}, {3, 16}, {10, 56}};
    for (const Case& c : cases) {
        KitFixture f;
        DrawCircle(f.sys, 100, 100, c.radius, 15, 0);
        EXPECT_EQ(f.LitCount(), c.pixels) << "radius " << c.radius;
    }
    KitFixture f;
    DrawCircle(f.sys, 100, 100, 1, 15, 0);
    for (auto [x, y] : {std::pair{100, 99}, {99, 100}, {101, 100}, {100, 101}}) {
        EXPECT_EQ(f.sys.screen.At(x, y), 15) << x << "," << y;
    }
}

TEST(KitCircle, MatchesTheWholeCircleWalkedInsideTheViewport)
{
    const Rect viewports[] = {
        {0, 0, 639, 479}, {0, 14, 639, 399}, {100, 50, 199, 149}, {-50, -50, 30, 30}, {320, 0, 320, 479}};
    std::mt19937 random(3);
    KitFixture f;
    f.Noise(4);
    for (int round = 0; round < 600; round++) {
        const Rect& v = viewports[round % std::size(viewports)];
        // A viewport may reach past the screen: -50 to 30 becomes 0 to 30. The relative origin
        // stays at the uncut corner.
        Rect clip{std::max(v.left, 0), std::max(v.top, 0), std::min(v.right, 639), std::min(v.bottom, 479)};
        int cx = 0, cy = 0, radius = 0;
        if (round % 3 == 0) {
            // Near the screen, any size.
            cx = std::uniform_int_distribution<int>(-200, 840)(random);
            cy = std::uniform_int_distribution<int>(-200, 680)(random);
            radius = std::uniform_int_distribution<int>(0, 400)(random);
        } else {
            // Far away, with a ring that passes near a pixel of the clip rectangle.
            cx = std::uniform_int_distribution<int>(-20000, 20000)(random);
            cy = std::uniform_int_distribution<int>(-20000, 20000)(random);
            int px = std::uniform_int_distribution<int>(clip.left, clip.right)(random);
            int py = std::uniform_int_distribution<int>(clip.top, clip.bottom)(random);
            // The picked pixel is absolute and the centre relative, so the viewport corner is
            // subtracted before measuring; the radius then lands within about 3 pixels of it.
            double distance = std::hypot(double(px - v.left - cx), double(py - v.top - cy));
            radius = std::min(32767, static_cast<int>(distance) + std::uniform_int_distribution<int>(-3, 3)(random));
        }
        bool xorMode = round % 2 == 0;
        int colour = 1 + round % 15;
        SetViewport(f.sys, v.left, v.top, v.right, v.bottom);
        SetTextStyle(f.sys, 1, 1, xorMode ? WriteXor : WriteReplace);

        // Rounds draw on top of each other, so the copy is taken afresh from the current screen
        // each time.
        Pixels expected = f.sys.screen.pixels;
        ReferenceCircle(expected, v.left + cx, v.top + cy, radius, colour, clip, xorMode);
        DrawCircle(f.sys, cx, cy, radius, colour, 0);
        ASSERT_EQ(FirstDifference(f.sys.screen.pixels, expected), "")
            << "circle " << cx << "," << cy << " radius " << radius << " viewport " << v.left << "," << v.top;
    }
}

TEST(KitCircle, ViewportInsideTheRingDrawsNothing)
{
    KitFixture f;
    SetViewport(f.sys, 100, 100, 200, 200);
    DrawCircle(f.sys, 50, 50, 30000, 15, 0);
    // This circle ends at relative x = -1000, wholly left of the viewport, whereas the one above
    // surrounds it.
    DrawCircle(f.sys, -30000, 50, 29000, 15, 0);
    EXPECT_EQ(f.LitCount(), 0);
}
