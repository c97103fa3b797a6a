// What every drawing call owes its callers: exclusive-or drawing undoes itself, writes no
// pixel twice, and a viewport only moves the origin and cuts the picture.
#include <cmath>
#include <functional>

#include "platform/kit.h"
#include "unit/platform/kit_test_host.h"

namespace {

// One drawing call with coordinates given relative to the origin (ox, oy), so that it lands
// on the same screen pixels under any viewport.
using Call = std::function<void(Platform&, int ox, int oy)>;

// The calls run in the order they were added; a test either plays them all through Draw or takes
// them from the list one at a time.
struct Figure {
    const char* name;
    std::vector<Call> calls;

    void Draw(Platform& sys, int ox, int oy) const
    {
        for (const Call& call : calls) {
            call(sys, ox, oy);
        }
    }
};

Call Text(std::string text, int x, int y, int style, int xmag, int ymag)
{
    return [=](Platform& sys, int ox, int oy) {
        // The magnification is set afresh for each text, but the current write mode is passed back
        // unchanged; a fixed mode here would undo the one a test has chosen.
        SetTextStyle(sys, xmag, ymag, sys.kit.writeMode);
        DrawText(sys, text, x - ox, y - oy, style, 14);
    };
}

// The string carries its own length, so code 0 at its start does not end it and all 256 codes
// reach the drawing call.
std::string AllCodes()
{
    std::string codes;
    for (int code = 0; code < 256; code++) {
        codes.push_back(static_cast<char>(code));
    }
    return codes;
}

// Neighbouring pixels differ and the rows are shifted against each other: the first row starts 0,
// 7, 14, 5, and the second, from i = 90, starts with (630 + 1) % 16 = 7.
BlockBuffer Stripes()
{
    BlockBuffer block;
    block.width = 90;
    block.height = 70;
    for (int i = 0; i < block.width * block.height; i++) {
        block.pixels.push_back(static_cast<std::uint8_t>((i * 7 + i / 90) % 16));
    }
    return block;
}

// The lines leave the centre 7.5 degrees apart and grow from 20 to 208 pixels, so every end stays
// on the screen. For i = 12 the angle is a quarter turn and the length 68, which gives the end
// (320, 308).
Figure Star()
{
    Figure star{"star of lines in every octant", {}};
    for (int i = 0; i < 48; i++) {
        double angle = i * 3.14159265358979 / 24;
        int length = 20 + 4 * i;
        int ex = 320 + static_cast<int>(std::lround(length * std::cos(angle)));
        int ey = 240 + static_cast<int>(std::lround(length * std::sin(angle)));
        star.calls.push_back([=](Platform& sys, int ox, int oy) {
            DrawLine(sys, 320 - ox, 240 - oy, ex - ox, ey - oy, 1 + i % 15, i % 3 == 0 ? 0xE4 : 0);
        });
    }
    return star;
}

Figure FarLines()
{
    const int lines[][6] = {{-100, -50, 700, 520, 12, 0},
                            {650, -30000, 10, 30000, 10, 0x3C},
                            {-32768, 200, 32767, 201, 11, 0},
                            {5, 0, 5, 479, 13, 0x81},
                            {639, 479, 0, 0, 14, 0x5A}};
    Figure far{"lines across the screen edges", {}};
    for (const auto& l : lines) {
        // Capturing by value copies the whole row of numbers, although l is a reference; the table
        // is gone by the time the call runs.
        far.calls.push_back([=](Platform& sys, int ox, int oy) {
            DrawLine(sys, l[0] - ox, l[1] - oy, l[2] - ox, l[3] - oy, l[4], l[5]);
        });
    }
    return far;
}

Figure Circles()
{
    // The sizes run from a single point to arcs whose centre is far off the screen. Radius 400
    // about (320, 240) passes exactly through the corner (0, 0), since 320 and 240 are the sides
    // of a right triangle with hypotenuse 400.
    const int circles[][3] = {{320, 240, 0},   {100, 100, 1},  {30, 200, 2},    {500, 60, 5},        {320, 240, 50},
                              {320, 240, 239}, {600, 470, 80}, {320, 240, 400}, {-20000, 240, 20300}};
    Figure figure{"circles", {}};
    for (const auto& c : circles) {
        figure.calls.push_back(
            [=](Platform& sys, int ox, int oy) { DrawCircle(sys, c[0] - ox, c[1] - oy, c[2], 9, 0); });
    }
    return figure;
}

Figure Boxes()
{
    // Besides plain boxes there are corners given in reverse order, a single row, a single column,
    // a single point and boxes that run over the screen edges.
    const int boxes[][5] = {{10, 10, 200, 120, -1},  {50, 60, 300, 400, 0},      {400, 300, 120, 30, 0xCC},
                            {600, 100, 700, 100, 0}, {620, 150, 620, 300, 0x99}, {333, 333, 333, 333, 0},
                            {-50, 440, 680, 520, 0}, {450, 200, 452, 202, 0},    {300, 20, 340, 21, 0xF0}};
    Figure figure{"boxes", {}};
    for (const auto& b : boxes) {
        figure.calls.push_back([=](Platform& sys, int ox, int oy) {
            // The colour comes from the absolute coordinate, so it is the same under any viewport.
            // The remainder keeps the sign: -50 % 12 is -2, which gives colour 1, still not 0.
            DrawBox(sys, b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy, 3 + b[0] % 12, b[4]);
        });
    }
    return figure;
}

Figure Texts()
{
    return Figure{"text",
                {Text("Enter Command ", 10, 410, 0, 1, 1), Text("Opaque cells", 200, 100, 2, 1, 1),
                 Text("Big", 40, 150, 0, 4, 4), Text("Wide", 300, 300, 2, 3, 2), Text(AllCodes(), -300, 30, 2, 1, 1)}};
}

// The figures whose drawing follows the write mode.
std::vector<Figure> ModalFigures()
{
    Figure blocks{"restored blocks", {}};
    for (const std::pair<int, int>& at : {std::pair{120, 200}, {600, -20}}) {
        const int x = at.first, y = at.second;
        // The write mode is read when the call runs, not when the figure is built, so one figure
        // serves both modes.
        blocks.calls.push_back(
            [=](Platform& sys, int ox, int oy) { RestoreBlock(sys, x - ox, y - oy, Stripes(), sys.kit.writeMode); });
    }
    return {Star(), FarLines(), Circles(), blocks};
}

std::vector<Figure> Figures()
{
    std::vector<Figure> all = ModalFigures();
    all.push_back(Boxes());
    all.push_back(Texts());
    return all;
}

}  // namespace

TEST(KitPrimitives, ExclusiveOrTwiceRestoresTheScreen)
{
    for (const Figure& figure : ModalFigures()) {
        KitFixture f;
        f.Noise(5);
        Pixels before = f.sys.screen.pixels;
        SetTextStyle(f.sys, 1, 1, WriteXor);
        figure.Draw(f.sys, 0, 0);
        // Without this check a figure that draws nothing would pass the test below.
        EXPECT_NE(f.sys.screen.pixels, before) << figure.name;
        figure.Draw(f.sys, 0, 0);
        EXPECT_EQ(FirstDifference(f.sys.screen.pixels, before), "") << figure.name;
    }
}

TEST(KitPrimitives, TextAndBoxesReplaceInEitherWriteMode)
{
    for (const Figure& figure : {Boxes(), Texts()}) {
        KitFixture replaced, exclusive;
        replaced.Noise(5);
        exclusive.Noise(5);
        // The equal seeds give both screens the same noise, so any difference comes from the write
        // mode alone.
        replaced.sys.kit.background = exclusive.sys.kit.background = 3;
        figure.Draw(replaced.sys, 0, 0);
        SetTextStyle(exclusive.sys, 1, 1, WriteXor);
        figure.Draw(exclusive.sys, 0, 0);
        EXPECT_EQ(FirstDifference(exclusive.sys.screen.pixels, replaced.sys.screen.pixels), "") << figure.name;
    }
}

TEST(KitPrimitives, ExclusiveOrWritesNoPixelTwice)
{
    for (const Figure& figure : Figures()) {
        for (std::size_t i = 0; i < figure.calls.size(); i++) {
            // Each call gets fresh screens, because separate calls may overlap: all lines of the
            // star share the point (320, 240).
            KitFixture replaced, exclusive;
            // A background of 0 would hide a background pixel written twice, since 0 exclusive-or
            // 0 is still 0. With 5, the second write turns it back to 0 while the replacing screen
            // keeps 5.
            replaced.sys.kit.background = exclusive.sys.kit.background = 5;
            figure.calls[i](replaced.sys, 0, 0);
            SetTextStyle(exclusive.sys, 1, 1, WriteXor);
            figure.calls[i](exclusive.sys, 0, 0);
            EXPECT_EQ(FirstDifference(exclusive.sys.screen.pixels, replaced.sys.screen.pixels), "")
                << figure.name << ", call " << i;
        }
    }
}

TEST(KitPrimitives, ViewportMovesTheOriginAndCutsThePicture)
{
    struct Rect {
        int left, top, right, bottom;
    };
    // The edges are inclusive, as the loops below show. Two viewports reach beyond the screen, one
    // is a single pixel and one is two columns wide.
    const Rect viewports[] = {{100, 50, 299, 249},  {0, 14, 639, 399},    {-30, -20, 100, 100},
                              {500, 400, 700, 600}, {320, 240, 320, 240}, {7, 0, 8, 479}};
    for (const Figure& figure : Figures()) {
        KitFixture whole;
        whole.Noise(6);
        Pixels noise = whole.sys.screen.pixels;
        figure.Draw(whole.sys, 0, 0);
        for (const Rect& v : viewports) {
            KitFixture cut;
            cut.sys.screen.pixels = noise;
            SetViewport(cut.sys, v.left, v.top, v.right, v.bottom);
            // The calls subtract the viewport's corner and the viewport adds it again: x = 320 is
            // passed as 220 when left is 100, and lands on 320.
            figure.Draw(cut.sys, v.left, v.top);
            Pixels expected = noise;
            // Only the compared area is clamped to the screen; the origin stays at the viewport's
            // own corner, even at (-30, -20).
            for (int y = std::max(v.top, 0); y <= std::min(v.bottom, ScreenHeight - 1); y++) {
                for (int x = std::max(v.left, 0); x <= std::min(v.right, ScreenWidth - 1); x++) {
                    expected[y * ScreenWidth + x] = whole.sys.screen.At(x, y);
                }
            }
            EXPECT_EQ(FirstDifference(cut.sys.screen.pixels, expected), "")
                << figure.name << " in viewport " << v.left << "," << v.top << " " << v.right << "," << v.bottom;
        }
    }
}
