// The kit's state calls: video modes, viewports, clears, text style, and the trace lines.
#include <cstdio>
#include <functional>

#include "platform/kit.h"
#include "unit/platform/kit_test_host.h"

namespace {

// Runs the calls with the trace on and returns what they wrote.
std::string TraceOf(const std::function<void(Platform&)>& calls)
{
    KitFixture f;
    // The temporary file vanishes when it is closed, so there is nothing to clean up.
    std::FILE* file = std::tmpfile();
    f.sys.trace.file = file;
    calls(f.sys);
    // A stream that was written must be flushed or repositioned before it is read, and the rewind
    // also makes the reading start at the first line.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // The character is kept in an int so that EOF stays distinct from a byte of value 0xFF.
    for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file)) {
        text.push_back(static_cast<char>(ch));
    }
    std::fclose(file);
    return text;
}

}  // namespace

TEST(KitState, EachCallWritesItsTraceLine)
{
    struct Case {
        std::function<void(Platform&)> call;
        const char* line;
    };
    // Both block calls capture this buffer by reference. The cases run in table order, so
    // RestoreBlock gets the buffer that SaveBlock was given before it.
    BlockBuffer block;
    // Numbers are expected in decimal, so 0xF0 is written as 240. In text, a quote and a backslash
    // each get a backslash in front, and the byte 0xDB is spelled out as \xDB.
    const Case cases[] = {
        {[](Platform& sys) { SetVideoMode(sys, 18); }, "SetVideoMode 18\n"},
        {[](Platform& sys) { SetTextStyle(sys, 1, 1, 2); }, "SetTextStyle 1 1 2\n"},
        {[](Platform& sys) { DrawText(sys, "Enter Command ", 10, 410, 0, 14); },
         "DrawText \"Enter Command \" 10 410 0 14\n"},
        {[](Platform& sys) { DrawText(sys, "a\"b\\c\xDB", -3, 2, 2, 1); }, "DrawText \"a\\\"b\\\\c\\xDB\" -3 2 2 1\n"},
        {[](Platform& sys) { DrawLine(sys, 10, 20, 110, 20, 15, 0); }, "DrawLine 10 20 110 20 15 0\n"},
        {[](Platform& sys) { DrawLine(sys, -40000, 20, 110, 20, 15, 0xF0); }, "DrawLine -40000 20 110 20 15 240\n"},
        {[](Platform& sys) { DrawBox(sys, 284, 420, 500, 426, 0, -1); }, "DrawBox 284 420 500 426 0 -1\n"},
        {[](Platform& sys) { DrawCircle(sys, 320, 200, 50, 7, 0); }, "DrawCircle 320 200 50 7 0\n"},
        {[](Platform& sys) { SetViewport(sys, 0, 14, 639, 399); }, "SetViewport 0 14 639 399\n"},
        {[](Platform& sys) { ClearArea(sys, 0, 0); }, "ClearArea 0 0\n"},
        {[&](Platform& sys) { SaveBlock(sys, 2, 14, 77, 222, block); }, "SaveBlock 2 14 77 222\n"},
        {[&](Platform& sys) { RestoreBlock(sys, 2, 14, block, 0); }, "RestoreBlock 2 14 0\n"},
        {[](Platform& sys) { DetectAdapter(sys); }, "DetectAdapter\n"},
    };
    for (const Case& c : cases) {
        // The whole output is compared, so an extra line from a nested call would fail as well.
        // Each case gets its own platform from TraceOf.
        EXPECT_EQ(TraceOf(c.call), c.line);
    }
    // Coordinates are written as the caller gave them, relative to the viewport in force.
    EXPECT_EQ(TraceOf([](Platform& sys) {
                  SetViewport(sys, 100, 100, 200, 200);
                  DrawLine(sys, 1, 2, 3, 4, 5, 0);
              }),
              "SetViewport 100 100 200 200\nDrawLine 1 2 3 4 5 0\n");
}

TEST(KitState, VideoModesHideAndBringBackTheGraphicsScreen)
{
    KitFixture f;
    // The noise and the small viewport are there to be lost: without them the checks for an empty
    // screen and a full viewport could pass on a fresh platform's own state.
    f.Noise(12);
    SetViewport(f.sys, 10, 10, 20, 20);
    SetVideoMode(f.sys, 3);
    EXPECT_EQ(f.sys.kit.videoMode, 3);
    SetVideoMode(f.sys, 18);
    EXPECT_EQ(f.sys.kit.videoMode, 18);
    // The host must be told of both changes, in the order they were made.
    EXPECT_EQ(f.host.modes, (std::vector<int>{3, 18}));
    EXPECT_EQ(f.LitCount(), 0);
    EXPECT_TRUE(f.sys.screen.dirty);
    const Viewport& v = f.sys.kit.viewport;
    EXPECT_EQ((std::vector<int>{v.x1, v.y1, v.x2, v.y2}), (std::vector<int>{0, 0, 639, 479}));
    EXPECT_EQ(DetectAdapter(f.sys), AdapterColourVga);
}

TEST(KitState, ClearFillsTheViewportOrTheScreenAndSetsTheBackground)
{
    struct Case {
        int scope;
        int lit;
    };
    // Viewport corners are inclusive, so columns 200 to 299 and rows 100 to 149 make 100 * 50 =
    // 5000 pixels for scope 0. Both 1 and -1 clear the full screen.
    const Case cases[] = {{0, 100 * 50}, {1, ScreenWidth * ScreenHeight}, {-1, ScreenWidth * ScreenHeight}};
    for (const Case& c : cases) {
        KitFixture f;
        SetTextStyle(f.sys, 1, 1, WriteXor);  // a clear replaces whatever the write mode
        // Colour 5 tells a replacing clear from an exclusive-or one, which would leave 5 ^ 3 = 6
        // and no pixel of colour 3.
        f.sys.screen.pixels.fill(5);
        SetViewport(f.sys, 200, 100, 299, 149);
        // Pixels take only the low four bits, 0x13 becoming 3, while the kit remembers the
        // background as the full 0x13.
        ClearArea(f.sys, c.scope, 0x13);
        int withColour = 0;
        for (std::uint8_t pixel : f.sys.screen.pixels) {
            withColour += pixel == 3;
        }
        EXPECT_EQ(withColour, c.lit) << "scope " << c.scope;
        EXPECT_EQ(f.sys.screen.At(200, 100), 3);
        EXPECT_EQ(f.sys.kit.background, 0x13);
    }
}

TEST(KitState, TextStyleSetsMagnificationAndWriteMode)
{
    struct Case {
        int xmag, ymag, mode;
        int keptX, keptY, keptMode;
    };
    // Magnification is held between 1 and 255, so 0 and -5 become 1 and 300 becomes 255. Mode 2
    // selects WriteXor; 0 and 1 both give WriteReplace.
    const Case cases[] = {{1, 1, 0, 1, 1, WriteReplace},
                          {1, 1, 2, 1, 1, WriteXor},
                          {4, 4, 0, 4, 4, WriteReplace},
                          {0, 300, 2, 1, 255, WriteXor},
                          {-5, 7, 1, 1, 7, WriteReplace}};
    for (const Case& c : cases) {
        KitFixture f;
        SetTextStyle(f.sys, c.xmag, c.ymag, c.mode);
        EXPECT_EQ(f.sys.kit.xmag, c.keptX);
        EXPECT_EQ(f.sys.kit.ymag, c.keptY);
        EXPECT_EQ(f.sys.kit.writeMode, c.keptMode);
    }
}

TEST(KitState, ViewportCornersMayComeInAnyOrder)
{
    KitFixture f;
    // The larger corner comes first. The origin must still be the smaller one, so the box at (0,
    // 0) lands on (200, 100).
    SetViewport(f.sys, 299, 149, 200, 100);
    DrawBox(f.sys, 0, 0, 0, 0, 15, -1);
    EXPECT_EQ(f.sys.screen.At(200, 100), 15);
    // A count of one shows that the box with equal corners is a single pixel and that nothing was
    // drawn elsewhere.
    EXPECT_EQ(f.LitCount(), 1);
}

TEST(KitState, DrawingMarksTheScreenChanged)
{
    KitFixture f;
    // The flag is lowered first, so that only the line can have raised it.
    f.sys.screen.dirty = false;
    DrawLine(f.sys, 0, 0, 10, 10, 15, 0);
    EXPECT_TRUE(f.sys.screen.dirty);
}
