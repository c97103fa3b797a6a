// The nearest-endpoint snap: its distance, tie order, hidden lines, where it leaves the
// point and the pointer, with and without its prompt.
#include "draw/draw.h"
#include "snap/snap.h"
#include "snap_fixture.h"

namespace {

// The endpoints are in drawing units. In the cases below layer 1 is visible, while 0 and -1 are
// hidden.
struct Line {
    float x1, y1, x2, y2, layer;
};

// The right button's form: the pointer is where the right button went down.
void RightClickAt(SnapRun& run, int x, int y)
{
    // Sets the loop's own fields only. The host's buttons stay as they are, so a test that needs
    // the button still held must set that itself.
    run.p.loop.PointerX = x;
    run.p.loop.PointerY = y;
    run.p.loop.Buttons = ButtonRight;
}

}  // namespace

TEST(SnapNearestPoint, TakesTheNearestVisibleEndpointByCityBlockDistance)
{
    struct Case {
        const char* name;
        std::vector<Line> lines;
        int x, y;
        Point endpoint;
    };
    // Distance is the sum of both offsets. From (100, 100) the endpoint (130, 130) is 60 away and
    // (150, 100) is 50, so the latter wins, although the former is nearer in a straight line at
    // about 42.
    const Case cases[] = {
        {"a tie keeps the lower line", {{90, 100, 300, 300, 1}, {110, 100, 400, 400, 1}}, 100, 100, {90, 100}},
        {"and so with the lines the other way round", {{110, 100, 400, 400, 1}, {90, 100, 300, 300, 1}}, 100, 100, {110, 100}},
        {"a tie within one line keeps its first endpoint", {{90, 100, 110, 100, 1}}, 100, 100, {90, 100}},
        {"the second endpoint when it is nearer", {{80, 100, 110, 100, 1}}, 100, 100, {110, 100}},
        {"city-block, not straight-line distance", {{130, 130, 400, 400, 1}, {150, 100, 400, 100, 1}}, 100, 100, {150, 100}},
        {"a hidden line's endpoints take no part", {{101, 101, 400, 400, 0}, {90, 90, 300, 300, 1}, {99, 99, 0, 0, -1}}, 100, 100, {90, 90}},
    };
    for (const Case& c : cases) {
        SnapRun run;
        for (const Line& l : c.lines) {
            run.PutLine(l.x1, l.y1, l.x2, l.y2, l.layer);
        }
        RightClickAt(run, c.x, c.y);
        SnapNearestPoint(run.p, /*showPrompt=*/false);
        ExpectPending(run.p, c.endpoint, c.name);
        EXPECT_EQ(run.p.loop.Buttons, ButtonLeft) << c.name << ": a left click";
    }
}

TEST(SnapNearestPoint, LeavesTheScreenPointAndMovesThePointerThere)
{
    struct Case {
        const char* name;
        int drawingRight;
        float scale, offsetX;
        float endX;          // the endpoint's x in drawing units, at y 50
        Point pending;
        int pointerX;        // the loop's pointer position
        const char* moved;   // the pointer itself
    };
    // The pending point keeps its fraction while the loop's pointer position drops it: 10.25 * 2 =
    // 20.5 becomes 20. Past the right limit only the pointer itself is held back, to 560 - 15 =
    // 545 or 639 - 15 = 624; the pending point stays outside.
    const Case cases[] = {
        {"a point inside the drawing area", 639, 2, 0, 10.25f, {20.5f, 100}, 20, "MovePointer 20 100"},
        {"right of the narrowed drawing area: 15 inside its edge", 560, 1, 0, 600, {600, 50}, 600, "MovePointer 545 50"},
        {"right of the whole screen", 639, 1, 100, 600, {700, 50}, 700, "MovePointer 624 50"},
        {"on the edge itself the pointer goes there", 560, 1, 0, 560, {560, 50}, 560, "MovePointer 560 50"},
    };
    for (const Case& c : cases) {
        SnapRun run;
        run.p.screen.DrawingRight = c.drawingRight;
        run.SetView(c.scale, c.offsetX, 0);
        // The other endpoint lies 1000 units further left, so that it is never the nearer one.
        run.PutLine(c.endX, 50, c.endX - 1000, 50);
        RightClickAt(run, 300, 100);
        SnapNearestPoint(run.p, /*showPrompt=*/false);
        ExpectPending(run.p, c.pending, c.name);
        EXPECT_EQ(run.p.loop.PointerX, c.pointerX) << c.name;
        EXPECT_EQ(run.TraceWith("MovePointer"), std::vector<std::string>{c.moved}) << c.name;
    }
}

TEST(SnapNearestPoint, WaitsForTheRightButtonsRelease)
{
    // The press at (20, 20) is nearest to (10, 10) and the release at (200, 200) to (250, 250), so
    // the result tells which position was used.
    SnapRun run("press right\nwait 1\nmove 200 200\nrelease right\n");
    run.PutLine(10, 10, 250, 250);  // the second endpoint is nearer the release
    run.sys.host.input.buttons = ButtonRight;
    RightClickAt(run, 20, 20);
    SnapNearestPoint(run.p, /*showPrompt=*/false);
    EXPECT_EQ(run.sys.pointer.buttons, 0);
    ExpectPending(run.p, {10, 10}, "the point of the press, not of the release");
}

TEST(SnapNearestPoint, WithNoVisibleLineThereIsNoPointAndNoClick)
{
    for (bool anyLine : {false, true}) {
        SnapRun run;
        if (anyLine) {
            run.PutLine(10, 10, 20, 20, 0);
        }
        RightClickAt(run, 15, 15);
        run.p.loop.ClickState = ClickButton::Right;
        SnapNearestPoint(run.p, /*showPrompt=*/false);
        ExpectPending(run.p, {0, 0}, anyLine ? "hidden line" : "empty drawing");
        // Buttons stays 0 and not ButtonLeft, so the caller does not take the snap for a click at
        // (0, 0).
        EXPECT_EQ(run.p.loop.Buttons, 0);
        EXPECT_EQ(run.p.loop.ClickState, ClickButton::None) << "the right press leaves nothing behind";
        EXPECT_TRUE(run.TraceWith("MovePointer").empty());
    }
}

TEST(SnapNearestPoint, TypedAsksForThePointInTheDrawingArea)
{
    // The key x must be passed over without ending the wait. The click is then 5 + 5 = 10 from the
    // first endpoint.
    SnapRun run("key x\nclick left 105 95\n");
    run.p.screen.DrawingRight = 560;
    run.PutLine(100, 100, 300, 100);
    SnapNearestPoint(run.p, /*showPrompt=*/true);
    ExpectPending(run.p, {100, 100}, "typed");
    EXPECT_EQ(run.sys.pointer.buttons, 0) << "the release was waited for";
    // The prompt is drawn in colour 14 and erased by drawing the same text in 0, before the
    // pointer is moved.
    EXPECT_EQ(run.Trace(), (std::vector<std::string>{
                               "SetPointerRange 0 0 560",
                               "DrawText \"Locate nearest point\" 10 418 0 14",
                               "DrawText \"Locate nearest point\" 10 418 0 0",
                               "MovePointer 100 100",
                           }));
}

TEST(SnapNearestPoint, TypedEscSetsNoPoint)
{
    // The click after Esc would find (100, 100), so a pending point of (0, 0) shows that the wait
    // ended at the key.
    SnapRun run("key esc\nclick left 105 95\n");
    run.PutLine(100, 100, 300, 100);
    run.p.loop.Buttons = 0;
    SnapNearestPoint(run.p, /*showPrompt=*/true);
    ExpectPending(run.p, {0, 0}, "Esc");
    EXPECT_EQ(run.p.loop.Buttons, 0);
    EXPECT_TRUE(run.Traced("DrawText \"Locate nearest point\" 10 418 0 0"));
}

TEST(SnapNearestPoint, TheCommandTellsTheRightButtonFromTheTypedCode)
{
    for (int clickState : {3, 0}) {
        // The right button's form takes its point from the press and needs no script. The typed
        // form asks for a click, and without one the run would end early.
        SnapRun run(clickState == 3 ? "" : "click left 310 100\n");
        run.PutLine(300, 100, 400, 100);
        run.p.prompt.PromptText = "Enter Command NP";
        RightClickAt(run, 290, 100);
        if (clickState != 3) {
            run.p.loop.Buttons = 0;
        }
        run.p.loop.ClickState = clickState == 3 ? ClickButton::Right : ClickButton::None;
        RunAsRow(run.p, "NP", Cmd_NP);
        ExpectPending(run.p, {300, 100}, "NP");
        EXPECT_EQ(run.Traced("DrawText \"Locate nearest point\" 10 418 0 14"), clickState != 3) << clickState;
        EXPECT_TRUE(run.Traced("DrawText \"Enter Command NP\" 10 410 0 0")) << "the command line is erased";
    }
}

TEST(SnapNearestPoint, TheRightButtonInTheTwoCornerDialogueGivesTheNearestEndpoint)
{
    // Neither click is on an endpoint, so the exact corners can only come from the snap. The
    // second click is 10 + 20 = 30 from (400, 400) but 140 from (250, 380).
    SnapRun run("click right 105 95\nclick right 390 380\n");
    run.PutLine(100, 100, 250, 120);
    run.PutLine(400, 400, 250, 380);
    float xa = 0, ya = 0, xb = 0, yb = 0;
    ASSERT_TRUE(LocateTwoCorners(run.p, xa, ya, xb, yb));
    EXPECT_FLOAT_EQ(xa, 100);
    EXPECT_FLOAT_EQ(ya, 100);
    EXPECT_FLOAT_EQ(xb, 400);
    EXPECT_FLOAT_EQ(yb, 400);
}
