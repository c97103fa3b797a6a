// Where two lines meet, its failures, and the intersection snap built on it.
#include "snap/snap.h"
#include "snap_fixture.h"

namespace {

// Endpoints in drawing units; the view's scale and offset turn them into pixels.
struct Line {
    float x1, y1, x2, y2;
};

}  // namespace

// IntersectLines extends both lines without end, so the segments need not touch. It fails for
// parallel lines and when an endpoint or the meeting point lies more than 32000 pixels out.
TEST(IntersectLines, MeetsTheInfiniteLinesOrFails)
{
    struct Case {
        const char* name;
        Line a, b;
        float scale;
        bool meets;
        Point at;
    };
    // Vertical lines have no slope, so they are tried in both positions: x = 30 on a line of slope
    // 2 gives y = 60. The nearly parallel pair is y = x / 100 and y = 10 + x / 200, equal at x =
    // 2000; at scale 20 that is 40000 pixels and refused. With an endpoint at 32001 the pair fails
    // although the meeting point (50, 50) is well in range.
    const Case cases[] = {
        {"two sloped lines crossing", {0, 0, 100, 100}, {0, 100, 100, 0}, 1, true, {50, 50}},
        {"vertical and horizontal that do not reach each other", {30, 0, 30, 10}, {0, 50, 10, 50}, 1, true, {30, 50}},
        {"horizontal and vertical", {0, 50, 10, 50}, {30, 0, 30, 10}, 1, true, {30, 50}},
        {"vertical and sloped", {30, 0, 30, 10}, {0, 0, 10, 20}, 1, true, {30, 60}},
        {"sloped and vertical", {0, 0, 10, 20}, {30, 0, 30, 10}, 1, true, {30, 60}},
        {"horizontal and sloped", {0, 40, 10, 40}, {0, 0, 10, 20}, 1, true, {20, 40}},
        {"sloped lines drawn either way", {100, 100, 0, 0}, {100, 0, 0, 100}, 1, true, {50, 50}},
        {"two vertical lines", {10, 0, 10, 50}, {20, 5, 20, 60}, 1, false, {}},
        {"one vertical line twice", {10, 0, 10, 50}, {10, 60, 10, 90}, 1, false, {}},
        {"two horizontal lines", {0, 10, 50, 10}, {5, 20, 60, 20}, 1, false, {}},
        {"two parallel sloped lines", {0, 0, 30, 10}, {0, 10, 60, 30}, 1, false, {}},
        {"nearly parallel lines meeting 2000 units away", {0, 0, 100, 1}, {0, 10, 100, 10.5f}, 1, true, {2000, 20}},
        {"the same meeting at scale 20 lies 40000 pixels away", {0, 0, 100, 1}, {0, 10, 100, 10.5f}, 20, false, {}},
        {"an endpoint 32000 pixels away is still in range", {0, 0, 32000, 32000}, {0, 100, 100, 0}, 1, true, {50, 50}},
        {"an endpoint beyond 32000 pixels is not", {0, 0, 32001, 32001}, {0, 100, 100, 0}, 1, false, {}},
        {"nor one beyond -32000", {-32001, -32001, 0, 0}, {0, 100, 100, 0}, 1, false, {}},
    };
    for (const Case& c : cases) {
        SnapRun run;
        run.SetView(c.scale, 0, 0);
        int a = run.PutLine(c.a.x1, c.a.y1, c.a.x2, c.a.y2);
        int b = run.PutLine(c.b.x1, c.b.y1, c.b.x2, c.b.y2);
        // No case meets at -7, so the checks below also show that a failed call leaves x and y as
        // they were.
        float x = -7, y = -7;
        EXPECT_EQ(IntersectLines(run.p, a, b, x, y), c.meets) << c.name;
        EXPECT_FLOAT_EQ(x, c.meets ? c.at.x : -7) << c.name;
        EXPECT_FLOAT_EQ(y, c.meets ? c.at.y : -7) << c.name;
    }
}

// The limit applies to pixels, not drawing units: the same two lines fail or meet depending on the
// view set when IntersectLines is called.
TEST(IntersectLines, TheRangeIsCheckedThroughTheView)
{
    SnapRun run;
    int a = run.PutLine(0, 0, 100, 100);
    int b = run.PutLine(0, 100, 100, 0);
    float x = 0, y = 0;
    // The offset is added after scaling: 50 - 32060 = -32010. The endpoints at x = 0 land at
    // -32060, also out of range.
    run.SetView(1, -32060, 0);      // the meeting point lands at x -32010
    EXPECT_FALSE(IntersectLines(run.p, a, b, x, y));
    run.SetView(1, -31950, 0);      // every point within 32000 pixels
    EXPECT_TRUE(IntersectLines(run.p, a, b, x, y));
}

// Line numbers start at 1, and 0 stands for no line. It must be refused in either position.
TEST(IntersectLines, APickOfNothingMeetsNothing)
{
    SnapRun run;
    int a = run.PutLine(0, 0, 100, 100);
    float x = 0, y = 0;
    EXPECT_FALSE(IntersectLines(run.p, a, 0, x, y));
    EXPECT_FALSE(IntersectLines(run.p, 0, a, x, y));
}

// Zoomed far out, 32000 pixels reach past what the drawing can hold: a meeting point there
// is refused like one off the screen's range.
TEST(IntersectLines, AMeetingPointBeyondTheDrawingsLimitFails)
{
    SnapRun run;
    // At this scale 32000 pixels span 3.2e20 units. The far meeting point at 2e19 is just 2000
    // pixels out, so its refusal comes from the drawing's own limit and not from the pixel range.
    run.SetView(1e-16f, 0, 0);
    const int a = run.PutLine(0, 0, 1e17f, 0);
    // This line falls 0.2e16 over 1e17, a slope of -0.02, and so reaches y = 0 from 1e16 at x =
    // 5e17. The next one falls forty times more slowly and gets there at 2e19.
    const int near = run.PutLine(0, 1e16f, 1e17f, 0.8e16f);     // meets a at 5e17
    const int far = run.PutLine(0, 1e16f, 1e17f, 0.995e16f);    // meets a at 2e19
    float x = 0, y = 0;
    EXPECT_TRUE(IntersectLines(run.p, a, near, x, y));
    EXPECT_FLOAT_EQ(x, 5e17f);
    EXPECT_FALSE(IntersectLines(run.p, a, far, x, y));
}

TEST(SnapIntersection, OneClickPicksBothLinesAndLeavesTheirMeetingPoint)
{
    // The second click must stay unread: one click is enough to pick both lines.
    SnapRun run("click left 52 51\nclick left 400 300\n");
    run.SetView(2, 0, 0);
    run.PutLine(200, 150, 300, 150);          // far away
    run.PutLine(0, 0, 50, 50, 0);             // hidden, through the click
    run.PutLine(0, 10.25f, 50, 60.25f);       // the best other line
    run.PutLine(0, 50, 50, 0);                // nearest the click
    Cmd_SI(run.p);
    // y = x + 10.25 and y = 50 - x meet at x = 19.875, y = 30.125; scale 2 doubles both. The
    // pending point keeps its fraction, while the loop's pointer is rounded to whole pixels, 39.75
    // to 40.
    ExpectPending(run.p, {39.75f, 60.25f}, "meeting of lines 3 and 4 at (19.875, 30.125)");
    EXPECT_EQ(run.p.loop.PointerX, 40);
    EXPECT_EQ(run.p.loop.PointerY, 60);
    // The point is handed on as if the user had clicked left there.
    EXPECT_EQ(run.p.loop.Buttons, ButtonLeft);
    EXPECT_EQ(run.sys.tones, 0);
    EXPECT_TRUE(run.TraceWith("MovePointer").empty()) << "the pointer itself stays";
    EXPECT_EQ(run.sys.pointer.x, 52) << "the second click was not read";
}

TEST(SnapIntersection, LinesThatDoNotMeetBeepAndSetNoPoint)
{
    struct Case {
        const char* name;
        Line a, b;
    };
    // The last pair closes by 0.01 over 100 units, so a gap of 10 takes 100000 units to close, far
    // past the 32000 pixel limit.
    const Case cases[] = {
        {"parallel", {0, 0, 100, 50}, {0, 10, 100, 60}},
        {"two vertical", {50, 0, 50, 100}, {60, 0, 60, 100}},
        {"two horizontal", {0, 50, 100, 50}, {0, 60, 100, 60}},
        {"meeting beyond 32000 pixels", {0, 0, 100, 1}, {0, 10, 100, 10.99f}},
    };
    for (const Case& c : cases) {
        SnapRun run("click left 50 55\n");
        run.PutLine(c.a.x1, c.a.y1, c.a.x2, c.a.y2);
        run.PutLine(c.b.x1, c.b.y1, c.b.x2, c.b.y2);
        // A leftover point from earlier must be wiped to (0, 0), or the failed snap would hand on
        // the old one.
        run.p.loop.PendingX = 5;
        run.p.loop.PendingY = 6;
        Cmd_SI(run.p);
        // Comparing the whole list demands exactly one beep.
        EXPECT_EQ(run.TraceWith("Tone"), std::vector<std::string>{"Tone 2000 2"}) << c.name;
        ExpectPending(run.p, {0, 0}, c.name);
        EXPECT_EQ(run.p.loop.Buttons, 0) << c.name;
    }
}

// Too few lines ends silently, unlike two picked lines that fail to meet, which beep.
TEST(SnapIntersection, FewerThanTwoVisibleLinesGiveNoPointAndNoBeep)
{
    for (int visible : {0, 1}) {
        SnapRun run("click left 50 55\n");
        // The hidden line would cross the visible one at (50, 50), so counting it by mistake would
        // produce a point in the second round.
        run.PutLine(0, 0, 100, 100, 0);
        if (visible == 1) {
            run.PutLine(0, 100, 100, 0);
        }
        Cmd_SI(run.p);
        EXPECT_EQ(run.sys.tones, 0) << visible;
        ExpectPending(run.p, {0, 0}, std::to_string(visible) + " visible");
        EXPECT_EQ(run.p.loop.Buttons, 0) << visible;
    }
}

TEST(SnapIntersection, EscEndsWithNoPointAndTheSnapFlagsCleared)
{
    // Esc comes first; the click behind it would find both lines and set a point if it were still
    // read.
    SnapRun run("key esc\nclick left 50 50\n");
    run.PutLine(0, 0, 100, 100);
    run.PutLine(0, 100, 100, 0);
    run.StartChainAt(10, 10);
    // Both flags are raised beforehand so that their clearing can be seen. The chain's click count
    // has to survive the same exit.
    run.p.loop.SnapActive = true;
    run.p.loop.ContinueFromEnd = true;
    run.p.prompt.PromptText = "Enter Command SI-Snap Intersection";
    RunAsRow(run.p, "SI", Cmd_SI);
    EXPECT_FALSE(run.p.loop.SnapActive);
    EXPECT_FALSE(run.p.loop.ContinueFromEnd);
    ExpectPending(run.p, {0, 0}, "Esc");
    EXPECT_EQ(run.sys.tones, 0);
    EXPECT_EQ(run.p.loop.ClickCount, 1) << "the chain goes on";
    // The text is drawn again at the same place in colour 0, which erases it from the black
    // background.
    EXPECT_TRUE(run.Traced("DrawText \"Locate Intersection Point\" 10 418 0 0"));
    EXPECT_TRUE(run.Traced("DrawText \"Enter Command SI-Snap Intersection\" 10 410 0 0"));
}
