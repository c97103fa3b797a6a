// The redraw and the regeneration: what they leave behind and the order of their steps.
#include <array>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "store/store.h"
#include "support/session.h"
#include "view/view.h"
#include "view_fixture.h"

TEST_F(ViewTest, RedrawEndsTheLineChainAndLeavesTheWholeScreenAsViewport)
{
    for (Repaint code : {Repaint::DrawingArea, Repaint::WholeScreen}) {
        Program fresh(sys);
        LoopState& loop = fresh.loop;
        loop.ClickCount = 1;
        loop.RubberBandShown = true;
        loop.ClickState = ClickButton::Left;
        loop.Buttons = 1;
        SetTextStyle(sys, 1, 1, WriteXor);
        SetViewport(sys, 0, 0, 639, 479);
        RedrawView(fresh, code);
        EXPECT_EQ(loop.ClickCount, 0) << static_cast<int>(code);
        EXPECT_FALSE(loop.RubberBandShown) << static_cast<int>(code);
        EXPECT_EQ(loop.ClickState, ClickButton::None) << static_cast<int>(code);
        EXPECT_EQ(loop.Buttons, 0) << static_cast<int>(code);
        EXPECT_EQ(sys.kit.writeMode, WriteReplace) << static_cast<int>(code);
        const Viewport& v = sys.kit.viewport;
        EXPECT_EQ((std::array{v.x1, v.y1, v.x2, v.y2}), (std::array{0, 0, 639, 479})) << static_cast<int>(code);
    }
}

namespace {

// Where the wanted lines occur in the trace, in their order; "" when all of them do.
std::string MissingInOrder(const std::vector<std::string>& trace, const std::vector<std::string>& wanted)
{
    size_t at = 0;
    for (const std::string& line : wanted) {
        while (at < trace.size() && trace[at] != line) {
            ++at;
        }
        if (at == trace.size()) {
            return line;
        }
        ++at;
    }
    return "";
}

}  // namespace

// The steps of both strengths in their order: the regeneration's boxes and status texts
// (usage first), the menu bar, the frame, the cleared interior, then lines, strokes, circles.
TEST_F(ViewTest, RedrawStepsComeInTheirOrder)
{
    PutLine(10, 30, 50, 30, 9);
    PutStroke(10, 50, 50, 50);
    PutCircle(100, 100, 10);
    const std::vector<std::string> box = {"DrawBox 0 400 280 479 2 0", "DrawBox 280 400 639 479 2 0"};
    const std::vector<std::string> statusTexts = {
        "DrawText \"" + UsageText(p) + "\" 284 420 0 14", "DrawText \"Line Type= solid, Layer= 1\" 284 404 0 15",
        "DrawText \"TH, 0 3.5\" 284 412 0 14",           "DrawText \"Dim text  ON\" 284 428 0 14",
        "DrawText \"Text size = 4\" 284 436 0 14",       "DrawText \"Text angle = 0\" 284 444 0 14",
        "DrawText \"Dwg name UNTITLED.DWG\" 284 452 0 14",
    };
    const std::vector<std::string> drawingArea = {
        "SetViewport 0 1 639 13", "ClearArea 0 7", "SetViewport 0 0 639 479", "DrawBox 0 14 639 400 15 0",
        "SetViewport 1 15 638 399", "ClearArea 0 0", "SetViewport 0 14 639 399", "SetTextStyle 1 1 0",
        "DrawLine 10 16 50 16 9 0", "DrawLine 10 36 50 36 7 0", "DrawCircle 100 86 10 7 0", "DrawLine 100 86 100 86 7 0",
        "SetViewport 0 0 639 479", "SetPointerRange 0 0 639",
    };
    struct Case {
        Repaint code;
        bool regenerates;
    };
    for (const Case& c : {Case{Repaint::DrawingArea, false}, Case{Repaint::WholeScreen, true}}) {
        TraceCapture trace(sys);
        RedrawView(p, c.code);
        std::vector<std::string> lines = trace.Lines();
        std::vector<std::string> wanted = {"SetViewport 0 0 639 479"};
        if (c.regenerates) {
            wanted.insert(wanted.end(), {"ClearArea 0 0", "SetViewport 0 0 639 479"});
            wanted.insert(wanted.end(), box.begin(), box.end());
            wanted.insert(wanted.end(), statusTexts.begin(), statusTexts.end());
        }
        wanted.insert(wanted.end(), drawingArea.begin(), drawingArea.end());
        EXPECT_EQ(MissingInOrder(lines, wanted), "") << static_cast<int>(c.code);
        EXPECT_EQ(MissingInOrder(lines, {box[0]}) == "", c.regenerates) << static_cast<int>(c.code) << ": the status area";
    }
}
