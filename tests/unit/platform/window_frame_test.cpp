// The window's picture and geometry: letterboxed placement, point mapping both ways, the
// pointer drawn from its masks over the screen, typed text in the PC's code page.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/window_frame.h"
#include "unit/platform/kit_test_host.h"
#include "platform/kit.h"

namespace {

// The window opens at the largest whole scale whose window, frame included, fits the
// desktop's usable area; never below 1.
TEST(OpeningScale, TheLargestWholeScaleThatFitsWithTheFrame)
{
    // Several cases sit right at a limit. 1280 x 992 with a frame 32 high just holds 2x, since 960
    // + 32 = 992, while one column less drops to 1x. The zero and negative areas hold the result
    // at 1.
    const struct {
        int usableW, usableH;
        WindowFrameSize frame;
        int scale;
    } cases[] = {
        {3840, 2160, AssumedFrame, 4},  {3840, 2112, {2, 60}, 4},  {3840, 1980, {2, 61}, 3},
        {2560, 1440, AssumedFrame, 2},  {2560, 1440, {0, 0}, 3},   {1920, 1080, AssumedFrame, 2},
        {1920, 1010, {4, 52}, 1},       {1366, 768, AssumedFrame, 1}, {1280, 992, {0, 32}, 2},
        {1279, 992, {0, 32}, 1},        {640, 480, AssumedFrame, 1},  {0, 0, AssumedFrame, 1},
        {-5, 100, {-3, -3}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpeningScale(c.usableW, c.usableH, c.frame), c.scale)
            << c.usableW << "x" << c.usableH << " frame " << c.frame.w << "x" << c.frame.h;
    }
}

TEST(PlaceScreen, WholeMultiplesCentredElseShrunkToFit)
{
    // At 1600 x 1200 the whole multiple is 2, so the bars are (1600 - 1280) / 2 = 160 and (1200 -
    // 960) / 2 = 120. Odd remainders round down: 1279 leaves 639, so x is 319. Below 640 x 480 the
    // image shrinks and keeps its shape: 640 x 200 gives a width of 200 * 640 / 480 = 266 and bars
    // of 187.
    struct Case {
        int outputW, outputH;
        int x, y, w, h;
    };
    const Case cases[] = {
        {640, 480, 0, 0, 640, 480},       {1280, 960, 0, 0, 1280, 960},     {1600, 1200, 160, 120, 1280, 960},
        {900, 700, 130, 110, 640, 480},   {1920, 1080, 320, 60, 1280, 960}, {1279, 959, 319, 239, 640, 480},
        {2560, 1440, 320, 0, 1920, 1440}, {320, 240, 0, 0, 320, 240},       {400, 480, 0, 90, 400, 300},
        {640, 200, 187, 0, 266, 200},
    };
    for (const Case& c : cases) {
        const ScreenPlace place = PlaceScreen(c.outputW, c.outputH);
        EXPECT_EQ(place.x, c.x) << c.outputW << "x" << c.outputH;
        EXPECT_EQ(place.y, c.y) << c.outputW << "x" << c.outputH;
        EXPECT_EQ(place.w, c.w) << c.outputW << "x" << c.outputH;
        EXPECT_EQ(place.h, c.h) << c.outputW << "x" << c.outputH;
    }
}

TEST(ScreenPixel, CentresMapBackToTheirPixelAtEveryScale)
{
    // The last place is smaller than the screen, so there several screen pixels share one output
    // pixel. The mapping back still works because the centres are fractional: at 400 wide a screen
    // pixel spans 0.625 of an output pixel.
    const ScreenPlace places[] = {PlaceScreen(640, 480), PlaceScreen(1600, 1200), PlaceScreen(1920, 1080),
                                  PlaceScreen(900, 700), PlaceScreen(400, 300)};
    for (const ScreenPlace& place : places) {
        for (int i = 0; i < ScreenWidth; ++i) {
            // Runs y from 0 to 479 while x runs from 0 to 639. The step is less than one row per
            // column, so this single diagonal visits every column and every row.
            const int y = i * (ScreenHeight - 1) / (ScreenWidth - 1);
            double pixelX = 0;
            double pixelY = 0;
            ScreenPixelCentre(place, i, y, pixelX, pixelY);
            // Starts outside the valid range, so a result that was not written cannot pass for
            // pixel 0.
            int backX = -1;
            int backY = -1;
            ScreenPixelAt(place, pixelX, pixelY, backX, backY);
            ASSERT_EQ(backX, i) << place.w;
            ASSERT_EQ(backY, y) << place.w;
        }
    }
}

TEST(ScreenPixel, DoubledPixelsAndTheBarsOutsideTheImage)
{
    const ScreenPlace place = PlaceScreen(1600, 1200);  // 2x at (160, 120)
    struct Case {
        double pixelX, pixelY;
        int x, y;
    };
    // At 2x, 161.5 is (161.5 - 160) / 2 = 0.75 and stays in pixel 0, while 162.5 gives 1.25 and
    // lands in pixel 1. In the bars each axis is clamped by itself: (800, 5) keeps its x of 320
    // and takes row 0.
    const Case cases[] = {
        {160.5, 120.5, 0, 0},   {161.5, 121.5, 0, 0},    {162.5, 122.5, 1, 1},   {1439.5, 1079.5, 639, 479},
        {10.0, 10.0, 0, 0},     {1599.0, 1199.0, 639, 479}, {800.0, 5.0, 320, 0}, {5.0, 600.0, 0, 240},
    };
    for (const Case& c : cases) {
        int x = -1;
        int y = -1;
        ScreenPixelAt(place, c.pixelX, c.pixelY, x, y);
        EXPECT_EQ(x, c.x) << c.pixelX << "," << c.pixelY;
        EXPECT_EQ(y, c.y) << c.pixelX << "," << c.pixelY;
    }
}

// Holds one composed picture at 1x, a 32-bit value for each screen pixel. It starts as zeros,
// which no palette colour equals because Colour sets the top byte.
struct ImageFixture : ::testing::Test, KitFixture {
    std::vector<std::uint32_t> image = std::vector<std::uint32_t>(ScreenWidth * ScreenHeight, 0);

    void Compose(const PointerView& pointer)
    {
        // The last argument is the length of a row in bytes. The rows follow each other without
        // padding, which At relies on when it indexes the picture.
        ComposeImage(sys.screen, pointer, reinterpret_cast<std::uint8_t*>(image.data()), ScreenWidth * 4);
    }
    std::uint32_t At(int x, int y) const { return image[static_cast<std::size_t>(y) * ScreenWidth + x]; }
    // Composed pixels carry 0xFF in the top byte, so it is added to the palette entry before the
    // two are compared.
    static std::uint32_t Colour(int index) { return 0xFF000000u | VgaPalette[static_cast<std::size_t>(index)]; }
};

TEST_F(ImageFixture, WithoutPointerEveryPixelIsItsPaletteColour)
{
    Noise(7);
    Compose(PointerView{});
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            // The expected colour is read from the screen itself, so the check holds for whatever
            // was drawn there.
            ASSERT_EQ(At(x, y), Colour(sys.screen.At(x, y))) << x << "," << y;
        }
    }
}

TEST_F(ImageFixture, MasksKeepClearAndInvertAroundTheHotSpot)
{
    Noise(11);
    PointerView pointer;
    pointer.visible = true;
    pointer.x = 100;
    pointer.y = 50;
    pointer.shape.hotX = 3;
    pointer.shape.hotY = 2;
    // Row 0: left half kept, right half cleared; row 1: leftmost pixel inverted over a kept
    // screen; row 2: cleared and inverted (white); every other row untouched.
    pointer.shape.screenMask.fill(0xFFFF);
    // A set screen mask bit keeps the pixel and a clear one makes it 0; a set cursor mask bit then
    // inverts the result with XOR 15. The highest bit is the leftmost pixel, so 0xFF00 keeps
    // columns 0 to 7 and 0x8000 touches column 0 only.
    pointer.shape.screenMask[0] = 0xFF00;
    pointer.shape.screenMask[2] = 0x0000;
    pointer.shape.cursorMask[1] = 0x8000;
    pointer.shape.cursorMask[2] = 0xFFFF;
    Compose(pointer);

    // The cell's corner is the pointer position less the hot spot: 100 - 3 = 97 across and 50 - 2
    // = 48 down.
    const int left = 97;
    const int top = 48;
    for (int cx = 0; cx < 16; ++cx) {
        const int x = left + cx;
        EXPECT_EQ(At(x, top), cx < 8 ? Colour(sys.screen.At(x, top)) : Colour(0)) << cx;
        const int kept = sys.screen.At(x, top + 1);
        EXPECT_EQ(At(x, top + 1), Colour(cx == 0 ? kept ^ 15 : kept)) << cx;
        EXPECT_EQ(At(x, top + 2), Colour(15)) << cx;
        EXPECT_EQ(At(x, top + 3), Colour(sys.screen.At(x, top + 3))) << cx;
    }
    // Outside the cell nothing changes.
    EXPECT_EQ(At(left - 1, top + 2), Colour(sys.screen.At(left - 1, top + 2)));
    // The cell covers columns left to left + 15, so this is the first column past it.
    EXPECT_EQ(At(left + 16, top + 2), Colour(sys.screen.At(left + 16, top + 2)));
    EXPECT_EQ(At(left, top - 1), Colour(sys.screen.At(left, top - 1)));
}

TEST_F(ImageFixture, APointerAtTheScreenEdgesIsClipped)
{
    struct Case {
        int x, y;
    };
    const Case cases[] = {{0, 0}, {639, 479}, {-20, 200}, {700, 200}, {320, -30}, {320, 500}};
    for (const Case& c : cases) {
        // Every pixel of colour 15 is counted as the pointer's below, so the screen must hold none
        // of its own.
        Clear();
        PointerView pointer;
        pointer.visible = true;
        pointer.x = c.x;
        pointer.y = c.y;
        pointer.shape.hotX = 8;
        pointer.shape.hotY = 8;
        // Clearing every pixel and then inverting it gives 0 ^ 15 = 15, whatever lies underneath.
        pointer.shape.screenMask.fill(0);
        pointer.shape.cursorMask.fill(0xFFFF);  // a white 16 x 16 square
        Compose(pointer);
        int white = 0;
        // Counting over the whole image also catches pixels that run past the right edge into the
        // next row, since they would raise the total.
        for (std::uint32_t pixel : image) {
            white += pixel == Colour(15);
        }
        // The cell runs from 8 before the pointer to 7 after it. At x 639 the overlap is 640 - 631
        // = 9 columns, and at 0 it is 8. Wholly outside, the difference is negative, as with -12
        // at x -20, and must become 0 before the two spans are multiplied.
        const int spanX = std::max(0, std::min(c.x + 8, ScreenWidth) - std::max(c.x - 8, 0));
        const int spanY = std::max(0, std::min(c.y + 8, ScreenHeight) - std::max(c.y - 8, 0));
        EXPECT_EQ(white, spanX * spanY) << c.x << "," << c.y;
    }
}

struct PointerFixture : ::testing::Test, KitFixture {};

TEST_F(PointerFixture, ShownOnlyAtCountZeroAndWithTheArrowUntilAShapeIsSet)
{
    sys.pointer.x = 200;
    sys.pointer.y = 150;
    sys.pointer.showCount = -1;
    EXPECT_FALSE(PointerNow(sys).visible);

    sys.pointer.showCount = 0;
    PointerView view = PointerNow(sys);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.x, 200);
    EXPECT_EQ(view.y, 150);
    EXPECT_TRUE(view.shape.cursorMask == DefaultArrow().cursorMask);
    EXPECT_TRUE(view.shape.screenMask == DefaultArrow().screenMask);

    // The shape is changed in place with no flag set beside it, and the next view must carry it
    // instead of the arrow.
    sys.pointer.shape.hotX = 7;
    sys.pointer.shape.cursorMask[7] = 0xFFFE;
    view = PointerNow(sys);
    EXPECT_EQ(view.shape.hotX, 7);
    EXPECT_EQ(view.shape.cursorMask[7], 0xFFFE);
    EXPECT_TRUE(view == PointerNow(sys));

    // The comparison must cover the position as well as the shape, or a mere move would look like
    // no change.
    sys.pointer.x = 201;
    EXPECT_FALSE(view == PointerNow(sys));

    // The show count is still 0 here, so the absent pointer alone hides it.
    sys.pointer.present = false;
    EXPECT_FALSE(PointerNow(sys).visible);
}

TEST(PcCharacters, TypedTextBecomesCodePageCodes)
{
    struct Case {
        const char* text;
        std::vector<std::string> keys;
    };
    // Each expected string is one character, and characters that cannot be given are dropped
    // without disturbing their neighbours. The literal with the euro sign is split in two because
    // a hex escape takes in all hex digits that follow, and the B would become part of it.
    const Case cases[] = {
        {"a", {"a"}},
        {"A b~", {"A", " ", "b", "~"}},
        {"\xC3\xA4", {"\x84"}},              // a umlaut
        {"\xC3\xA9", {"\x82"}},              // e acute
        {"\xC3\x9F", {"\xE1"}},              // sharp s
        {"\xC2\xB0", {"\xF8"}},              // degree sign
        {"\xC2\xB1", {"\xF1"}},              // plus-minus
        {"\xC3\x87", {"\x80"}},              // C cedilla, the first code above 127
        {"A\xE2\x82\xAC" "B", {"A", "B"}},   // the euro sign is not in the code page
        {"\x80x", {"x"}},                    // a stray continuation byte
        {"x\xC3", {"x"}},                    // a cut-off character
        {"\x01\x7F", {}},                    // control characters are not text
        {"\xF0\x9F\x98\x80!", {"!"}},        // four-byte characters outside the code page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PcCharacters(c.text), c.keys) << c.text;
    }
}

TEST(PageKeyCodes, ThePageKeysAsThePcGivesThem)
{
    struct Case {
        const char* key;
        bool ctrl, alt, meta;
        std::vector<std::string> codes;
    };
    // Keys without a character give two bytes, a zero and then a code. Their strings need the
    // explicit length, because a plain literal would end at the zero. Ctrl with a letter gives its
    // place in the alphabet in either case: z is 26, 0x1A, and Y is 25, 0x19. An empty list means
    // the key gives nothing.
    const Case cases[] = {
        {"Enter", false, false, false, {"\r"}},
        {"Escape", false, false, false, {"\x1b"}},
        {"Backspace", false, false, false, {"\b"}},
        {"Tab", false, false, false, {"\t"}},
        {"ArrowUp", false, false, false, {std::string("\0H", 2)}},
        {"Delete", false, false, false, {std::string("\0S", 2)}},
        {"F1", false, false, false, {std::string("\0;", 2)}},
        {"F10", false, true, false, {std::string("\0D", 2)}},
        {"F11", false, false, false, {}},          // the host's own key
        {"a", false, false, false, {"a"}},
        {"Z", false, false, false, {"Z"}},
        {" ", false, false, false, {" "}},
        {"z", true, false, false, {"\x1a"}},      // Ctrl+Z
        {"Y", true, false, false, {"\x19"}},      // Ctrl+Shift+Y
        {"1", true, false, false, {}},
        {"x", false, true, false, {"x"}},          // Alt keeps the character, as in the window
        {"@", true, true, false, {"@"}},           // AltGr gives Ctrl and Alt together
        {"c", false, false, true, {}},             // the system's own shortcuts
        {"\xC3\xA9", false, false, false, {"\x82"}},
        {"Shift", false, false, false, {}},
        {"Control", true, false, false, {}},
        {"Alt", false, true, false, {}},
        {"Dead", false, false, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageKeyCodes(c.key, c.ctrl, c.alt, c.meta), c.codes) << c.key;
    }
}

// The window paints only what changed: the changed bands of the screen and the pointer's
// old and new cells. After any run of drawing and pointer moves, a picture painted that
// way must be the picture composed afresh, at 1x and letterboxed at 2x and 3x.
TEST(ChangedParts, PaintingOnlyTheChangesGivesTheWholePicture)
{
    struct Case {
        int outputW, outputH;
    };
    // These sizes give 1x without bars, 2x with bars of 160 and 120, and 3x without bars.
    const Case cases[] = {{640, 480}, {1600, 1200}, {1920, 1440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputW);
        KitFixture kit;
        kit.Noise(3);
        const ScreenPlace place = PlaceScreen(c.outputW, c.outputH);
        std::array<std::uint32_t, 16> colours{};
        for (int i = 0; i < 16; ++i) {
            colours[static_cast<std::size_t>(i)] = 0xFF000000u | VgaPalette[static_cast<std::size_t>(i)];
        }
        // Zero marks a pixel never painted. The palette colours all have their top byte set, so
        // any paint that strays into the bars shows up in the final comparison.
        std::vector<std::uint32_t> painted(static_cast<std::size_t>(c.outputW) * c.outputH, 0);
        const int pitch = c.outputW * 4;
        auto* pixels = reinterpret_cast<std::uint8_t*>(painted.data());
        Framebuffer shown;
        PointerView pointer;
        pointer.visible = true;
        pointer.x = 630;
        pointer.y = 5;
        pointer.shape = DefaultArrow();
        // The copy must match what the first full paint puts on the picture, because later steps
        // repaint only where the screen differs from this copy.
        shown.pixels = kit.sys.screen.pixels;
        PaintRect(shown, pointer, place, ScreenRect{0, 0, ScreenWidth, ScreenHeight}, colours, pixels, pitch);

        // The fixed seed repeats the same sequence on every run, so a failing step can be
        // reproduced.
        std::mt19937 random(5);
        for (int step = 0; step < 40; ++step) {
            // a line across the screen, a lone pixel, and a pointer that moves, hides or changes shape
            const int x1 = static_cast<int>(random() % 640), y1 = static_cast<int>(random() % 480);
            const int x2 = static_cast<int>(random() % 640), y2 = static_cast<int>(random() % 480);
            DrawLine(kit.sys, x1, y1, x2, y2, static_cast<int>(random() % 16), 0);
            // XOR with a nonzero value is sure to alter the pixel, and 9 keeps a colour within 0
            // to 15.
            kit.sys.screen.pixels[random() % kit.sys.screen.pixels.size()] ^= 9;
            PointerView next = pointer;
            // Runs from -10 to 649, and y from -10 to 489, so the pointer's cell is at times cut
            // by an edge or wholly outside.
            next.x = static_cast<int>(random() % 660) - 10;
            next.y = static_cast<int>(random() % 500) - 10;
            next.visible = step % 7 != 3;
            if (step % 5 == 0) {
                next.shape.hotX = static_cast<int>(random() % 16);
                next.shape.cursorMask[random() % 16] ^= 0x0FF0;
            }
            // Besides returning the changed rectangles, this brings the copy up to date, and the
            // painting below reads from that copy.
            std::vector<ScreenRect> rects = TakeChanges(kit.sys.screen, shown);
            // The pointer is in neither framebuffer, so its moves are not among the changes. Both
            // cells are added by hand: the old one to wipe it, the new one to show it.
            rects.push_back(PointerCell(pointer));
            rects.push_back(PointerCell(next));
            // Must follow the taking of the old cell and come before the painting. Otherwise the
            // old cell would be painted with the pointer still in it.
            pointer = next;
            for (const ScreenRect& r : rects) {
                PaintRect(shown, pointer, place, r, colours, pixels, pitch);
            }
            ASSERT_EQ(shown.pixels, kit.sys.screen.pixels) << step;
        }
        std::vector<std::uint32_t> fresh(ScreenWidth * ScreenHeight);
        ComposeImage(kit.sys.screen, pointer, reinterpret_cast<std::uint8_t*>(fresh.data()), ScreenWidth * 4);
        // Whole for each size above: 1600 wide gives 1280 / 640 = 2. An output smaller than the
        // screen would make this 0, and the divisions below would fail.
        const int scale = place.w / ScreenWidth;
        for (int oy = 0; oy < c.outputH; ++oy) {
            for (int ox = 0; ox < c.outputW; ++ox) {
                const bool inside = ox >= place.x && ox < place.x + place.w && oy >= place.y && oy < place.y + place.h;
                const std::uint32_t expected =
                    inside ? fresh[static_cast<std::size_t>((oy - place.y) / scale) * ScreenWidth + (ox - place.x) / scale]
                           : 0u;  // the bars are never painted
                ASSERT_EQ(painted[static_cast<std::size_t>(oy) * c.outputW + ox], expected) << ox << "," << oy;
            }
        }
    }
}

// A line across the screen changes a staircase of small rectangles, not its bounding box;
// an unchanged screen changes nothing.
TEST(ChangedParts, ALineAcrossTheScreenIsAStaircase)
{
    KitFixture kit;
    Framebuffer shown;
    shown.pixels = kit.sys.screen.pixels;
    EXPECT_TRUE(TakeChanges(kit.sys.screen, shown).empty());
    DrawLine(kit.sys, 0, 0, 639, 479, 15, 0);
    const std::vector<ScreenRect> rects = TakeChanges(kit.sys.screen, shown);
    // The line crosses every band of rows, and each band gives one rectangle around its own piece
    // of the line.
    EXPECT_EQ(rects.size(), static_cast<std::size_t>(ScreenHeight / ChangeBandRows));
    long area = 0;
    for (const ScreenRect& r : rects) {
        area += static_cast<long>(r.w) * r.h;
    }
    // One rectangle around the line would cover all 307200 pixels; the staircase must stay below a
    // twentieth of that, 15360.
    EXPECT_LT(area, ScreenWidth * ScreenHeight / 20);
    // The first call has brought the copy level with the screen, so a second finds nothing.
    EXPECT_TRUE(TakeChanges(kit.sys.screen, shown).empty());
}

}  // namespace
