// The main loop's line chain driven by scripted mouse and keyboard: stored records, the
// Ctrl constraint, the Alt crosshair, the rubber band and the ways a click stores nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/store.h"
#include "support/session.h"

namespace {

// Input reads with nothing new, so the loop runs a few passes before the next event.
std::string Settle()
{
    std::string script;
    for (int i = 0; i < 40; ++i) {
        script += "wait 0.001\n";
    }
    return script;
}

// Scans row by row from the top, so the pixel reported is the topmost difference, then the
// leftmost. Equal screens give an empty string, and comparing with that makes a failed test print
// the place and both colours.
std::string FirstDifference(const Framebuffer& a, const Framebuffer& b)
{
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.At(x, y)) +
                       " != " + std::to_string(b.At(x, y));
            }
        }
    }
    return "";
}

// The two runs end with the same screen.
void ExpectSameScreen(const Session& a, const Session& b)
{
    EXPECT_EQ(FirstDifference(a.Screen(), b.Screen()), "");
}

using Record = std::vector<float>;

// A dumped record read back as the 32-bit reals it was written from.
Record AsRecord(const nlohmann::json& row)
{
    Record r;
    for (const nlohmann::json& v : row) {
        // Reading back as float rounds to the same 32-bit value that the expected literals have,
        // so 12.204 compares equal to 12.204f without a tolerance.
        r.push_back(v.get<float>());
    }
    return r;
}

TEST(LineChain, ThreeClicksStoreTwoLinesWithTheSmallerXFirst)
{
    struct Case {
        int colour, lineType, layer;
        float pen;
    };
    // The stored pen packs colour and line type into one number, colour + line type / 1000: colour
    // 12 with line type 204 gives 12.204, and colour 15 with line type 0 gives 15.
    const Case cases[] = {{15, 0, 1, 15.0f}, {12, 204, 3, 12.204f}};
    for (const Case& c : cases) {
        SessionOptions options;
        options.prepare = [c](Program& p) {
            p.current.CurrentColour = c.colour;
            p.current.CurrentLineType = c.lineType;
            p.current.CurrentLayer = c.layer;
        };
        Session s = RunSession("click left 100 100\nclick left 200 150\nclick left 50 300\nclick middle\n", options);
        ASSERT_EQ(s.status, 0);
        EXPECT_EQ(s.dump["line_count"], 2);
        const float layer = static_cast<float>(c.layer);
        // A record holds x1, y1, x2, y2, pen and layer. The clicks come back unchanged because a
        // drawing unit is one pixel in the starting view.
        EXPECT_EQ(AsRecord(s.dump["lines"][0]), Record({100, 100, 200, 150, c.pen, layer}));
        EXPECT_EQ(AsRecord(s.dump["lines"][1]), Record({50, 300, 200, 150, c.pen, layer}))
            << "drawn right to left, stored left to right";
        // The middle click ended the chain; while one is running the count stays above zero.
        EXPECT_EQ(s.dump["click_count"], 0);
        EXPECT_EQ(s.dump["drawing_changed"], true);
        EXPECT_EQ(s.Pixel(100, 100), c.colour);
        EXPECT_EQ(s.Pixel(200, 150), c.colour);
        // Only the record has its ends swapped. The drawing call keeps the order of travel, from
        // 200,150 to 50,300.
        EXPECT_TRUE(s.Traced("DrawLine 200 150 50 300 " + std::to_string(c.colour) + " " + std::to_string(c.lineType)));
    }
}

TEST(LineChain, CtrlHoldsTheSegmentOnTheNearerAxis)
{
    struct Case {
        int clickX, clickY;
        Record stored;
    };
    // The distances from the start at 100,100 choose the axis. For 200,120 they are 100 across and
    // 20 down, so y stays 100; for 95,30 they are 5 and 70, so x stays 100.
    const Case cases[] = {
        {200, 120, {100, 100, 200, 100, 15, 1}},   // wider than high: horizontal
        {110, 250, {100, 100, 100, 250, 15, 1}},   // higher than wide: vertical
        {150, 150, {100, 100, 150, 100, 15, 1}},   // as wide as high: horizontal
        {20, 90, {20, 100, 100, 100, 15, 1}},      // leftwards, stored left to right
        {95, 30, {100, 100, 100, 30, 15, 1}},      // upwards: X1 = X2 keeps the travel order
    };
    for (const Case& c : cases) {
        std::string at = std::to_string(c.clickX) + " " + std::to_string(c.clickY);
        Session s = RunSession("hold ctrl\nclick left 100 100\nmove " + at + "\nclick left " + at + "\nclick middle\n");
        EXPECT_EQ(s.dump["line_count"], 1) << at;
        EXPECT_EQ(AsRecord(s.dump["lines"][0]), c.stored) << at;
    }
}

TEST(LineChain, ABandFollowsTheCtrlKeyWithoutAMove)
{
    // The pointer ends 120 across and 40 down from the start, so Ctrl must turn the slanted band
    // into a horizontal one at y 100.
    const std::string start = "click left 100 100\nmove 220 140\n";
    Session free = RunSession(start);
    Session held = RunSession("hold ctrl\n" + start);
    // The pause lets the free band reach the screen before Ctrl goes down. The pointer does not
    // move afterwards, so only the key can cause the band to be redrawn.
    Session pressed = RunSession(start + Settle() + "hold ctrl\n");
    Session released = RunSession(start + Settle() + "hold ctrl\n" + Settle() + "free ctrl\n");

    // Counting from x 101 leaves out the start pixel, so x 101 to 220 gives 120.
    EXPECT_EQ(held.CountPixels(7, 101, 100, 220, 100), 120) << "the constrained band";
    EXPECT_EQ(held.CountPixels(7, 0, 101, 639, 398), 0) << "and nothing else in the drawing area";
    // The free band is wider than high and has one pixel in each column, so x 100 to 220 gives
    // 121.
    EXPECT_EQ(free.CountPixels(7, 0, 15, 639, 398), 121) << "the free band";
    ExpectSameScreen(pressed, held);
    ExpectSameScreen(released, free);
    EXPECT_EQ(pressed.dump["line_count"], 0);
}

TEST(LineChain, TheAxisSwitchesAsThePointerCrossesTheDiagonal)
{
    // The first move is 100 across and 30 down, giving a horizontal band; the second is 30 across
    // and 120 down, giving a vertical one. The pause between them gets the horizontal band drawn,
    // so a match with the direct run shows that it was erased.
    Session switched = RunSession("hold ctrl\nclick left 100 100\nmove 200 130\n" + Settle() + "move 130 220\n");
    Session direct = RunSession("hold ctrl\nclick left 100 100\nmove 130 220\n");
    ExpectSameScreen(switched, direct);
    EXPECT_EQ(direct.CountPixels(7, 100, 101, 100, 220), 120);
}

TEST(LineChain, ThePointerHeldStillDrawsTheBandOnce)
{
    Session s = RunSession("click left 100 100\nmove 200 150\n" + Settle() + Settle());
    int drawn = 0;
    for (const std::string& line : s.TraceWith("DrawLine ")) {
        // The whole call is compared, with band colour 7 and line type 0, so each repeat of the
        // same band adds one to the count.
        drawn += line == "DrawLine 100 100 200 150 7 0";
    }
    EXPECT_EQ(drawn, 1);
}

TEST(LineChain, TheAltCrosshairLeavesTheScreenAsItWas)
{
    const std::string chain = "click left 100 100\nclick left 200 150\nmove 300 200\n";
    // Alt is released at a different place from where the crosshair was first drawn, so the
    // crosshair has to be erased at its latest position. The last move brings the band back to a
    // known end.
    Session crossed = RunSession(chain + "hold alt\nmove 400 300\n" + Settle() + "screenshot cross.png\nmove 250 120\nfree alt\n" +
                                 Settle() + "move 260 180\n");
    // Ends at the same pointer position as the crossed run, so both screens should hold the same
    // band from 200,150 to 260,180.
    Session plain = RunSession(chain + "move 260 180\n");
    ExpectSameScreen(crossed, plain);

    Framebuffer during;
    std::string error;
    ASSERT_TRUE(ReadPng(crossed.Path("cross.png"), during, error)) << error;
    EXPECT_EQ(during.At(10, 300), 7);
    // The crosshair is combined with the screen by exclusive or: 7 over black shows as 7, and 7
    // over 15 shows as 8. Drawing it a second time restores what was there.
    EXPECT_EQ(during.At(639, 300), 8) << "crosses the frame's colour 15";
    EXPECT_EQ(during.At(400, 20), 7);
    EXPECT_EQ(during.At(400, 399), 7);
    EXPECT_EQ(during.At(400, 402), 0) << "the vertical line ends at the drawing area";
}

TEST(LineChain, AMiddleClickLeavesNoTraceOfTheBand)
{
    Session without = RunSession("click left 100 100\nclick left 200 150\nclick middle\n");
    // Two moves make the band follow the pointer before the chain ends, so the erase must hit the
    // last band, to 350,90, and not the first.
    Session with = RunSession("click left 100 100\nclick left 200 150\nmove 400 300\nmove 350 90\nclick middle\n");
    ExpectSameScreen(with, without);
    EXPECT_EQ(with.dump["click_count"], 0);
    // Only the segment between the two left clicks is stored; the band that was still open is
    // dropped.
    EXPECT_EQ(with.dump["line_count"], 1);

    Session started = RunSession("click left 100 100\nmove 300 250\nclick middle\n");
    // The reference makes no click at all: a chain ended after its first point must leave the
    // screen as if it had never begun.
    Session untouched = RunSession("move 300 250\n");
    ExpectSameScreen(started, untouched);
    EXPECT_EQ(started.dump["line_count"], 0);
    EXPECT_EQ(started.dump["pointer"]["x_range"], nlohmann::json::array({0, 639}));
}

// Right after a click the band is not on the screen yet (it follows the next move): ending
// the chain then, by Esc or a cancelled view command, has no band to erase.
TEST(LineChain, EndingTheChainBeforeTheBandIsDrawnLeavesOnlyTheStoredLines)
{
    struct Case {
        const char* clicks;
        const char* end;
    };
    // The last case runs right to left, so its record starts at 200,150, the point where the chain
    // goes on, while in the cases before it the chain goes on from a record's second point or has
    // no record yet.
    const Case cases[] = {
        {"click left 100 100\n", "key esc\n"},
        {"click left 100 100\nclick left 200 150\n", "key esc\n"},
        {"click left 100 100\nclick left 200 150\n", "type ZI\nkey esc\n"},
        {"click left 300 200\nclick left 200 150\n", "type PA\nkey esc\n"},
    };
    for (const Case& c : cases) {
        Session ended = RunSession(std::string(c.clicks) + c.end);
        // A middle click at the same moment gives the picture with just the stored lines, for
        // comparison.
        Session reference = RunSession(std::string(c.clicks) + "click middle\n");
        EXPECT_EQ(ended.dump["click_count"], 0) << c.clicks << c.end;
        EXPECT_EQ(ended.CountPixels(7, 1, 15, 638, 398), 0) << c.clicks << c.end;
        // Erasing a band that was never drawn would put one on the screen instead, in colour 7
        // over black and in colour 8 where it crosses colour 15. The colour 15 count below would
        // then fall short as well.
        EXPECT_EQ(ended.CountPixels(8, 1, 15, 638, 399), 0) << c.clicks << c.end;
        EXPECT_EQ(ended.CountPixels(15, 1, 15, 638, 399), reference.CountPixels(15, 1, 15, 638, 399))
            << c.clicks << c.end;
    }
}

TEST(LineChain, ColourZeroPlacesNothing)
{
    SessionOptions options;
    options.prepare = [](Program& p) { p.current.CurrentColour = 0; };
    Session s = RunSession("click left 100 100\nmove 150 120\nclick left 200 150\nmove 300 300\n", options);
    // Runs with the same options, so whatever the screen shows of the current colour is equal in
    // both runs. The pointer also ends at the same place, where a chain wrongly begun would show a
    // band.
    Session untouched = RunSession("move 300 300\n", options);
    EXPECT_EQ(s.dump["line_count"], 0);
    EXPECT_EQ(s.dump["click_count"], 0);
    EXPECT_EQ(s.dump["drawing_changed"], false);
    ExpectSameScreen(s, untouched);
}

TEST(LineChain, AFullStoreStoresNothingButTheSegmentShows)
{
    struct Case {
        const char* what;
        int emsPages;
    };
    const Case cases[] = {{"conventional memory", 0}, {"expanded memory", 256}};
    for (const Case& c : cases) {
        SessionOptions options;
        options.emsPages = c.emsPages;
        options.prepare = [](Program& p) {
            // Adds the same short line until AddLine refuses, which fills the store whatever its
            // capacity is.
            while (AddLine(p, 1, 1, 2, 2, 15, 1)) {
            }
            // Cleared after the filling, so a true value at the end could come only from the
            // clicks.
            p.drawing.DrawingChanged = false;
        };
        Session s = RunSession("click left 100 100\nclick left 200 150\nmove 300 300\n", options);
        // Both kinds of memory give the same limit, and the refused segment leaves the count at
        // 12000.
        EXPECT_EQ(s.dump["line_count"], 12000) << c.what;
        EXPECT_EQ(s.dump["line_capacity"], 12000) << c.what;
        EXPECT_EQ(s.dump["drawing_changed"], false) << c.what;
        // 150,125 is the midpoint of the refused segment from 100,100 to 200,150.
        EXPECT_EQ(s.Pixel(150, 125), 15) << c.what << ": the segment is on the screen";
        EXPECT_EQ(s.dump["click_count"], 1) << c.what << ": the chain goes on";
        // The refusal is silent: no text drawn during the session mentions memory.
        for (const std::string& line : s.TraceWith("DrawText ")) {
            EXPECT_EQ(line.find("memory"), std::string::npos) << c.what << ": " << line;
        }
    }
}

}  // namespace
