// Picking a line: the measure, ties, hidden layers, the exclusion form and Esc.
#include "snap/snap.h"
#include "snap_fixture.h"

namespace {

// Layer 1 is visible to the pick; 0, -1 and -2 hide the line. The unnamed namespace keeps this
// type apart from the Line without a layer in snaps_test.cpp, since two different types of one
// name would otherwise break the one-definition rule.
struct Line {
    float x1, y1, x2, y2, layer;
};

// picked is the number of the expected line, counted from 1 in the order of lines; 0 means that no
// line is found.
struct PickCase {
    const char* name;
    std::vector<Line> lines;
    int clickX, clickY;
    int picked;
};

}  // namespace

TEST(PickLine, TakesTheSmallestMeasureWithoutTolerance)
{
    const PickCase cases[] = {
        {"far from every line: the smaller measure still wins",
         {{0, 100, 10, 100, 1}, {400, 300, 410, 300, 1}}, 500, 150, 2},
        {"the measure is not divided by the length: a long line farther away beats a short near one",
         {{-1, 105, 1, 105, 1}, {-100, 120, 100, 120, 1}}, 0, 110, 2},
        {"crossing at the click: both measure 0, the lower number wins",
         {{0, 100, 100, 200, 1}, {0, 200, 100, 100, 1}}, 50, 150, 1},
        {"the same crossing stored the other way round",
         {{0, 200, 100, 100, 1}, {0, 100, 100, 200, 1}}, 50, 150, 1},
        {"just off the crossing the nearer line wins over the lower number",
         {{0, 200, 100, 100, 1}, {0, 100, 100, 200, 1}}, 52, 151, 2},
        {"two lines sharing the clicked endpoint tie at 0",
         {{300, 300, 400, 350, 1}, {300, 300, 200, 390, 1}}, 300, 300, 1},
        {"a hidden line under the click is skipped",
         {{0, 100, 100, 100, 0}, {0, 300, 100, 300, 1}, {0, 101, 100, 101, -2}}, 50, 100, 2},
        {"every line hidden: nothing is picked",
         {{0, 100, 100, 100, 0}, {0, 300, 100, 300, -1}}, 50, 100, 0},
        {"an empty drawing picks nothing", {}, 50, 100, 0},
    };
    for (const PickCase& c : cases) {
        SnapRun run("click left " + std::to_string(c.clickX) + " " + std::to_string(c.clickY) + "\n");
        for (const Line& l : c.lines) {
            run.PutLine(l.x1, l.y1, l.x2, l.y2, l.layer);
        }
        float x = 0, y = 0;
        // Starts as true, so the check below shows that a pick writes false even when it finds no
        // line.
        bool cancelled = true;
        EXPECT_EQ(PickLine(run.p, "Pick", 0, x, y, cancelled), c.picked) << c.name;
        EXPECT_FALSE(cancelled) << c.name;
        EXPECT_FLOAT_EQ(x, static_cast<float>(c.clickX)) << c.name;
        EXPECT_FLOAT_EQ(y, static_cast<float>(c.clickY)) << c.name;
    }
}

// A screen position is divided by the scale and the offset is taken off: 200 / 2 + 50 = 150 and
// 100 / 2 + 40 = 90, a point on the test line. At scale 0.001 the click is at x 200000, far past
// the line's end at 160; nothing is picked, but the pick position is still returned.
TEST(PickLine, MeasuresInDrawingUnitsAndGivesUpAt32000)
{
    struct Case {
        const char* name;
        float scale, offsetX, offsetY;
        float pickX, pickY;  // the click at (200, 100) in drawing units
        int picked;
    };
    const Case cases[] = {
        {"scale 2, offset (-50, -40)", 2, -50, -40, 150, 90, 1},
        {"a view that puts the click 100000 units away: no line measures under 32000", 0.001f, 0, 0, 200000, 100000, 0},
    };
    for (const Case& c : cases) {
        SnapRun run("click left 200 100\n");
        run.SetView(c.scale, c.offsetX, c.offsetY);
        run.PutLine(140, 90, 160, 90);
        float x = 0, y = 0;
        bool cancelled = false;
        EXPECT_EQ(PickLine(run.p, "", 0, x, y, cancelled), c.picked) << c.name;
        EXPECT_FLOAT_EQ(x, c.pickX) << c.name;
        EXPECT_FLOAT_EQ(y, c.pickY) << c.name;
    }
}

TEST(PickLine, WaitsForAClickAndItsReleaseIgnoringOtherKeys)
{
    SnapRun run("key a\nkey enter\nmove 50 150\nwait 1\nclick left 60 200\nmove 300 300\n");
    run.PutLine(0, 200, 100, 200);
    run.PutLine(0, 150, 100, 150);
    float x = 0, y = 0;
    bool cancelled = false;
    EXPECT_EQ(PickLine(run.p, "Locate it", 0, x, y, cancelled), 1);
    EXPECT_FLOAT_EQ(x, 60);
    EXPECT_FLOAT_EQ(y, 200);
    EXPECT_EQ(run.sys.pointer.buttons, 0) << "the release was waited for";
    EXPECT_EQ(run.p.loop.Buttons, 0) << "the click signal is cleared";
    EXPECT_EQ(run.TraceWith("DrawText"),
              (std::vector<std::string>{"DrawText \"Locate it\" 10 418 0 14", "DrawText \"Locate it\" 10 418 0 0"}));
}

TEST(PickLine, AnExclusionReusesThePreviousPickPositionWithoutAClick)
{
    SnapRun run("click left 50 150\nclick left 50 400\n");
    run.PutLine(0, 150, 100, 150);    // under the click
    run.PutLine(0, 400, 100, 400);    // under the second click, which is not read
    run.PutLine(0, 160, 100, 160);    // the best other line at the first click
    float x = 0, y = 0;
    bool cancelled = false;
    // Must succeed before the rest makes sense: the calls below take their position from this
    // pick.
    ASSERT_EQ(PickLine(run.p, "", 0, x, y, cancelled), 1);
    EXPECT_EQ(PickLine(run.p, "", 1, x, y, cancelled), 3);
    EXPECT_FLOAT_EQ(x, 50);
    EXPECT_FLOAT_EQ(y, 150);
    EXPECT_EQ(run.p.loop.PointerY, 150) << "no new pointer read";
    EXPECT_EQ(PickLine(run.p, "", 3, x, y, cancelled), 1) << "the exclusion skips only its own line";
}

TEST(PickLine, EscCancelsAndErasesThePrompt)
{
    SnapRun run("move 50 150\nkey esc\nclick left 50 150\n");
    run.PutLine(0, 150, 100, 150);
    // Values that no click in the script gives, so a write on Esc would show.
    float x = -1, y = -1;
    bool cancelled = false;
    EXPECT_EQ(PickLine(run.p, "Locate it", 0, x, y, cancelled), 0);
    EXPECT_TRUE(cancelled);
    EXPECT_FLOAT_EQ(x, -1) << "no pick position";
    EXPECT_EQ(run.TraceWith("DrawText"),
              (std::vector<std::string>{"DrawText \"Locate it\" 10 418 0 14", "DrawText \"Locate it\" 10 418 0 0"}));
}
