// The midpoint, circle-centre, parallel and perpendicular snaps.
#include "snap/snap.h"
#include "snap_fixture.h"

// The pending point is in screen coordinates: (87.625 + 10) * 2 = 195.25 and (70 - 20) * 2 = 100.
// PointerX holds the whole number 195, while the trace without MovePointer shows that the pointer
// itself stays put.
TEST(SnapMidpoint, LeavesThePickedLinesMidpointOnTheScreenWithoutMovingThePointer)
{
    SnapRun run("click left 205 100\n");
    run.p.screen.DrawingRight = 560;
    run.SetView(2, 10, -20);
    // The click is (92.5, 70) in drawing units, right on this line. A pick that ignored layers
    // would take it and leave x at (92.625 + 10) * 2 = 205.25.
    run.PutLine(90, 70, 95.25f, 70, 0);      // hidden, under the click
    run.PutLine(80, 60, 95.25f, 80);         // midpoint (87.625, 70)
    Cmd_SM(run.p);
    ExpectPending(run.p, {195.25f, 100}, "midpoint");
    EXPECT_EQ(run.p.loop.PointerX, 195);
    EXPECT_EQ(run.p.loop.PointerY, 100);
    EXPECT_EQ(run.p.loop.Buttons, ButtonLeft);
    EXPECT_TRUE(run.TraceWith("MovePointer").empty());
    const std::vector<std::string> trace = run.Trace();
    // Stops the test before the indexing below could run past the end of a short trace.
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[0], "DrawText \"Snap Midpoint, locate object\" 10 418 0 14");
    EXPECT_EQ(trace[1], "SetPointerRange 0 0 560");
    EXPECT_EQ(trace[2], "DrawText \"Snap Midpoint, locate object\" 10 418 0 0");
}

// Cmd_SM is called directly, so EndCommand plays no part: the unchanged ClickCount is what the
// body alone leaves behind.
TEST(SnapMidpoint, OnAnEmptyDrawingThereIsNoPoint)
{
    SnapRun run("click left 205 100\n");
    run.StartChainAt(10, 10);
    Cmd_SM(run.p);
    ExpectPending(run.p, {0, 0}, "nothing picked");
    EXPECT_EQ(run.p.loop.Buttons, 0);
    EXPECT_EQ(run.p.loop.ClickCount, 1) << "the chain goes on";
}

TEST(SnapMidpoint, EscFinishesTheCommand)
{
    SnapRun run("key esc\n");
    run.PutLine(0, 0, 100, 100);
    run.StartChainAt(10, 10);
    // Set beforehand so that the end of the command has something to clear. RunAsRow is needed
    // here because it hands the outcome of Cmd_SM to EndCommand.
    run.p.loop.SnapActive = true;
    run.p.loop.ContinueFromEnd = true;
    run.p.prompt.CommandCode = "SM";
    RunAsRow(run.p, "SM", Cmd_SM);
    ExpectPending(run.p, {0, 0}, "Esc");
    EXPECT_EQ(run.p.loop.ClickCount, 0) << "the finish ends the chain";
    EXPECT_FALSE(run.p.loop.SnapActive);
    EXPECT_FALSE(run.p.loop.ContinueFromEnd);
    EXPECT_EQ(run.p.prompt.CommandCode, "");
    EXPECT_TRUE(run.Traced("DrawText \"Snap Midpoint, locate object\" 10 418 0 0"));
}

// Unlike PickLine, the centre snap takes no notice of layers. From (190, 130) the hidden centre
// (200, 100) is about 32 pixels away and the visible (100, 100) about 95. From (150, 100) circles
// 1 and 2 are both 50 away, so circle 1 stays.
TEST(SnapCentre, TakesTheNearestCentreInPixelsHiddenCirclesToo)
{
    struct Case {
        const char* name;
        int clickX, clickY;
        Point pending;
    };
    // Centres on the screen at scale 2: (100, 100), (200, 100) hidden, (300, 100) hidden at -5.
    const Case cases[] = {
        {"the visible one", 110, 90, {100, 100}},
        {"a hidden one", 190, 130, {200, 100}},
        {"one on a negative layer", 400, 400, {300, 100}},
        {"a tie in whole pixels keeps the lower number", 150, 100, {100, 100}},
    };
    for (const Case& c : cases) {
        SnapRun run("click left " + std::to_string(c.clickX) + " " + std::to_string(c.clickY) + "\n");
        run.SetView(2, 0, 0);
        run.PutCircle(50, 50, 5);
        run.PutCircle(100, 50, 5, 0);
        run.PutCircle(150, 50, 5, -5);
        Cmd_SC(run.p);
        ExpectPending(run.p, c.pending, c.name);
        EXPECT_EQ(run.p.loop.Buttons, ButtonLeft) << c.name;
        // This snap moves the pointer to the centre, which the midpoint snap does not. The cast
        // loses nothing because the expected x values are whole.
        EXPECT_EQ(run.TraceWith("MovePointer"),
                  std::vector<std::string>{"MovePointer " + std::to_string(static_cast<int>(c.pending.x)) + " 100"})
            << c.name;
    }
}

// With exact distances circle 2 would win, 49.6 against 50, and the point would be (199.6, 100).
TEST(SnapCentre, ComparesDistancesRoundedToWholePixels)
{
    SnapRun run("click left 150 100\n");
    run.PutCircle(100, 100, 5);          // 50 pixels away
    run.PutCircle(199.6f, 100, 5);       // 49.6, also 50 in whole pixels: the tie keeps circle 1
    run.PutCircle(150, 150.6f, 5);       // 50.6 is 51
    Cmd_SC(run.p);
    ExpectPending(run.p, {100, 100}, "rounded tie");
}

// At this scale -70000 becomes -70,000,000,000 pixels, while a signed 32-bit integer ends near
// 2,147,000,000. Converting such a float to int is undefined, so a centre that far has to be ruled
// out first. The third circle lands near (200, 200), 10 pixels from the click.
TEST(SnapCentre, FarZoomKeepsWorkingOnTheCentresWithinReach)
{
    SnapRun run("click left 200 210\n");
    run.SetView(1000000, 0, 0);
    run.PutCircle(1, 1, 0.5f);              // a million pixels away
    run.PutCircle(-70000, 3, 1);            // beyond any 32-bit pixel count
    int near = run.PutCircle(0.0002f, 0.0002f, 0.0001f);
    Cmd_SC(run.p);
    // Worked out from the stored float, since 0.0002 has no exact binary form and the product is
    // only about 200.
    const float x = (run.p.circles.CentreX[near]) * 1000000;
    ExpectPending(run.p, {x, x}, "the circle near the click");
    EXPECT_EQ(run.p.loop.Buttons, ButtonLeft);
}

// The centres are 39800 and 32200 pixels from the click, both past the limit, so no circle wins
// although the store is not empty. Buttons at 0 then tells that there is no point.
TEST(SnapCentre, CentresAllBeyond32000PixelsGiveNoPoint)
{
    SnapRun run("click left 200 200\n");
    run.PutCircle(40000, 200, 5);
    run.PutCircle(200, -32000, 5);
    Cmd_SC(run.p);
    ExpectPending(run.p, {0, 0}, "no centre within reach");
    EXPECT_EQ(run.p.loop.Buttons, 0);
    EXPECT_TRUE(run.TraceWith("MovePointer").empty());
}

// The pointer range is set before the prompt is drawn, the reverse of the order in the midpoint
// snap. The click after Esc must not turn into a point.
TEST(SnapCentre, AsksInTheDrawingAreaAndEndsOnEsc)
{
    SnapRun run("key a\nkey esc\nclick left 100 100\n");
    run.p.screen.DrawingRight = 560;
    run.PutCircle(100, 100, 5);
    Cmd_SC(run.p);
    ExpectPending(run.p, {0, 0}, "Esc");
    EXPECT_EQ(run.p.loop.Buttons, 0);
    EXPECT_EQ(run.Trace()[0], "SetPointerRange 0 0 560");
    EXPECT_EQ(run.TraceWith("DrawText \"Locate nearest center point\""),
              (std::vector<std::string>{"DrawText \"Locate nearest center point\" 10 418 0 14",
                                        "DrawText \"Locate nearest center point\" 10 418 0 0"}));
}

// With no circle to find, the snap ends before it draws its prompt.
TEST(SnapCentre, WithoutCirclesDoesNothing)
{
    SnapRun run("click left 100 100\n");
    Cmd_SC(run.p);
    EXPECT_TRUE(run.TraceWith("DrawText \"Locate").empty());
    EXPECT_EQ(run.p.loop.Buttons, 0);
}

namespace {

// Has no layer, so PutLine falls back on its default of 1 and the line is visible.
struct Line {
    float x1, y1, x2, y2;
};

// The code must name the row that belongs to the body, because RunAsRow looks that row up and ends
// the command by it.
void RunAlongSnap(Program& p, bool parallel)
{
    if (parallel) {
        RunAsRow(p, "S=", Cmd_S_Equals);
    } else {
        RunAsRow(p, "S+", Cmd_S_Plus);
    }
}

}  // namespace

TEST(SnapParallelAndPerpendicular, CompleteTheSegmentFromItsStart)
{
    struct Case {
        const char* name;
        bool parallel;
        Line line;
        Point end;   // from the start (100, 100), clicked at (150, 180)
    };
    // For a sloped line the clicked x decides and the end's y follows from the slope. Slope 50 /
    // 100 = 0.5 gives 100 + 0.5 * 50 = 125 in parallel and, with slope -2, 100 - 2 * 50 = 0 at
    // right angles. A vertical line has no finite slope, so there the start's x stays and the
    // clicked y, 180, is taken.
    const Case cases[] = {
        {"parallel to a vertical line: the clicked y", true, {300, 0, 300, 50}, {100, 180}},
        {"perpendicular to a vertical line: the clicked x", false, {300, 0, 300, 50}, {150, 100}},
        {"parallel to a horizontal line", true, {300, 20, 400, 20}, {150, 100}},
        {"perpendicular to a horizontal line", false, {300, 20, 400, 20}, {100, 180}},
        {"parallel to a sloped line", true, {300, 0, 400, 50}, {150, 125}},
        {"perpendicular to a sloped line", false, {300, 0, 400, 50}, {150, 0}},
        {"parallel to the same line stored the other way", true, {400, 50, 300, 0}, {150, 125}},
        {"perpendicular to a line rising to the right", false, {300, 50, 400, 0}, {150, 200}},
    };
    for (const Case& c : cases) {
        // The first click picks the line, the second gives the end. With a single line and no
        // tolerance in the pick, the first click need not lie exactly on it.
        SnapRun run("click left 350 30\nclick left 150 180\n");
        run.PutLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
        run.StartChainAt(100, 100);
        RunAlongSnap(run.p, c.parallel);
        ExpectPending(run.p, c.end, c.name);
        EXPECT_EQ(run.p.loop.Buttons, ButtonLeft) << c.name;
        // The snap only leaves a pending point; it does not count it as a click of the chain.
        EXPECT_EQ(run.p.loop.ClickCount, 1) << c.name;
    }
}

// One scale serves both axes, so it cancels out of the slope, 50 / 100 = 0.5, and the offset
// shifts both ends alike. The start is already in screen coordinates, which gives y = 100 + 0.5 *
// 50 = 125.
TEST(SnapParallelAndPerpendicular, TheSlopeIsTheSameOnTheScreenAtAnyScale)
{
    SnapRun run("click left 10 10\nclick left 150 180\n");
    run.SetView(0.5f, 30, 0);
    run.PutLine(0, 0, 100, 50);
    run.StartChainAt(100, 100);
    Cmd_S_Equals(run.p);
    ExpectPending(run.p, {150, 125}, "parallel at scale 0.5");
}

TEST(SnapParallelAndPerpendicular, ShowTheirNameAndPrompts)
{
    struct Case {
        bool parallel;
        const char* name;
        const char* prompt;
    };
    const Case cases[] = {
        {true, "-Snap Parallel", "Snap parallel to what object"},
        {false, "-Snap Perpendicular", "Snap perpendicular to what object"},
    };
    for (const Case& c : cases) {
        SnapRun run("click left 350 30\nclick left 150 180\n");
        run.PutLine(300, 0, 400, 50);
        run.StartChainAt(100, 100);
        // The snap adds its name to whatever text stands here. The S+ case keeps the S= text too,
        // so its expected line reads S=-Snap Perpendicular.
        run.p.prompt.PromptText = "Enter Command S=";
        RunAlongSnap(run.p, c.parallel);
        const std::string command = std::string("Enter Command S=") + c.name;
        const std::string prompt = std::string("\"") + c.prompt + "\" 10 418 0 ";
        // The order is part of the check: the command line at y 410 is drawn first and erased
        // last, around two prompts that share y 418, so the first prompt has to go before the
        // second appears.
        EXPECT_EQ(run.TraceWith("DrawText"), (std::vector<std::string>{
                                                  "DrawText \"" + command + "\" 10 410 0 14",
                                                  "DrawText " + prompt + "14",
                                                  "DrawText " + prompt + "0",
                                                  "DrawText \"Locate end point\" 10 418 0 14",
                                                  "DrawText \"Locate end point\" 10 418 0 0",
                                                  "DrawText \"" + command + "\" 10 410 0 0",
                                              }))
            << c.name;
    }
}

// The endpoint (400, 200) is about 7 pixels from the click. Only its x is used: 100 + 0.5 * 300 =
// 250, where the raw click at 395 would give 247.5. Buttons ends as ButtonLeft although the right
// button was pressed, the same signal as after a left click.
TEST(SnapParallelAndPerpendicular, TheRightButtonAtTheEndTakesTheNearestEndpoint)
{
    SnapRun run("click left 350 30\nclick right 395 205\n");
    run.PutLine(300, 0, 400, 50);
    run.PutLine(400, 200, 500, 200);
    run.StartChainAt(100, 100);
    Cmd_S_Equals(run.p);
    ExpectPending(run.p, {400, 250}, "the end at the x of the endpoint (400, 200)");
    EXPECT_EQ(run.p.loop.Buttons, ButtonLeft);
}

TEST(SnapParallelAndPerpendicular, EscFinishesWithNoPoint)
{
    // Esc at the first prompt, then Esc at the second, after a line has been picked.
    for (const char* script : {"key esc\n", "click left 350 30\nkey esc\n"}) {
        SnapRun run(script);
        run.PutLine(300, 0, 400, 50);
        run.StartChainAt(100, 100);
        // A leftover value, so that the check for (0, 0) shows the pending point being reset.
        run.p.loop.PendingX = 4;
        run.p.loop.SnapActive = true;
        run.p.loop.ContinueFromEnd = true;
        RunAsRow(run.p, "S+", Cmd_S_Plus);
        ExpectPending(run.p, {0, 0}, script);
        EXPECT_EQ(run.p.loop.Buttons, 0) << script;
        EXPECT_EQ(run.p.loop.ClickCount, 0) << script << ": finished";
        EXPECT_FALSE(run.p.loop.SnapActive) << script;
        EXPECT_FALSE(run.p.loop.ContinueFromEnd) << script;
    }
}

// Without a line there is no slope to follow, so the snap stops after its first question and the
// second click gives no point.
TEST(SnapParallelAndPerpendicular, OnAnEmptyDrawingAskNoEndPoint)
{
    SnapRun run("click left 350 30\nclick left 150 180\n");
    run.StartChainAt(100, 100);
    Cmd_S_Equals(run.p);
    ExpectPending(run.p, {0, 0}, "nothing picked");
    EXPECT_EQ(run.p.loop.Buttons, 0);
    EXPECT_TRUE(run.TraceWith("DrawText \"Locate end point\"").empty());
    EXPECT_EQ(run.p.loop.ClickCount, 1) << "the chain goes on";
}
