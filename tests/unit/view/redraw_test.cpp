// The redraw and the regeneration: what they leave behind and the order of their steps.
#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "numbers.h"
#include "platform/kit.h"
#include "store/store.h"
#include "support/session.h"
#include "view/view.h"
#include "view_fixture.h"

// Each loop field is first set to something other than its expected value, so the checks cannot
// pass on the defaults of a new program. The write mode starts as exclusive-or for the same
// reason. The redraw narrows the viewport several times on its way, and leaving it narrowed would
// clip whatever is drawn next.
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
    // This position only moves forward, so the wanted lines must occur in their order, though
    // other lines may stand between them. For the trace a, x, b the wanted a, b gives "", while b,
    // a gives "a", since nothing follows the b.
    size_t at = 0;
    for (const std::string& line : wanted) {
        while (at < trace.size() && trace[at] != line) {
            ++at;
        }
        if (at == trace.size()) {
            return line;
        }
        // Steps past the match, so a line wanted twice needs two occurrences. The lists below rely
        // on this, as they name the full-screen viewport several times.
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
    // Built after the three records are stored, so that the usage text already counts them. The
    // order is that of the calls, not of the rows: usage comes first, although it stands at y 420.
    const std::vector<std::string> statusTexts = {
        "DrawText \"" + UsageText(p) + "\" 284 420 0 14", "DrawText \"Line Type= solid, Layer= 1\" 284 404 0 15",
        "DrawText \"TH, 0 3.5\" 284 412 0 14",           "DrawText \"Dim text  ON\" 284 428 0 14",
        "DrawText \"Text size = 4\" 284 436 0 14",       "DrawText \"Text angle = 0\" 284 444 0 14",
        "DrawText \"Dwg name UNTITLED.DWG\" 284 452 0 14",
    };
    // Records are drawn in a viewport whose top is y 14, so the line at y 30 appears as 16 and the
    // circle's centre at y 100 as 86. The centre dot is a line of no length. SetTextStyle must
    // come before the first record, as it replaces the write mode left by earlier commands.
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
        // A new capture for each strength keeps the steps of one redraw out of the other's trace.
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
        // Checks the opposite case as well: the search gives "" only when the box was drawn, which
        // must be so for the regeneration alone.
        EXPECT_EQ(MissingInOrder(lines, {box[0]}) == "", c.regenerates) << static_cast<int>(c.code) << ": the status area";
    }
}

// Every line and stroke is drawn at the pixels nearest its ends in the view, halves to even,
// held to 16 bits, whatever its values: the mapping, four records at a time or one by one,
// is that of ToPixel on the view's float arithmetic.
TEST_F(ViewTest, EachRecordIsDrawnAtTheNearestPixelsOfItsEnds)
{
    // The values gather around ties and the ends of the 16-bit range. With the viewport's top
    // taken off, 32780.5 becomes 32766.5 and goes to the even 32766, while 32781.5 becomes
    // 32767.5, would round to 32768 and is held at 32767. At a scale of 30, 3e38 exceeds what a
    // float can hold.
    const float chosen[] = {0.0f,     10.5f,    11.5f,     -0.5f,    13.5f,    14.5f,    639.49f,  -32768.6f,
                            32767.4f, 32767.6f, -32767.5f, 40000.0f, -1e6f,    3e38f,    -3e38f,   1e-30f,
                            0.25f,    399.5f,   -16384.5f, 2.5e-3f,  123.456f, -98.765f, 65535.5f, 7.5f,
                            // about the ends of the 16-bit range below the viewport's top
                            32780.5f, 32781.5f, 32781.6f, -32753.5f, -32754.5f, -32754.6f, 32766.5f, -32767.5f};
    struct ViewCase {
        float scale, offsetX, offsetY;
    };
    const ViewCase views[] = {
        {1.0f, 0.0f, 0.0f}, {2.5f, -13.25f, 7.75f}, {1e-3f, 0.0f, 0.0f}, {30.0f, 1e4f, -1e4f}, {1e30f, 0.0f, 0.0f}};
    // The fixed seed repeats the same drawing on every run, so a failure can be reproduced.
    std::mt19937 random(17);
    auto value = [&]() {
        return random() % 3 == 0 ? chosen[random() % std::size(chosen)]
                                 : std::uniform_real_distribution<float>(-800.0f, 800.0f)(random);
    };
    for (int k = 0; k < 203; ++k) {  // not a multiple of four
        // C++ leaves open in which order the four value() calls run. That does no harm, because
        // the expected lines are computed from the stored records and not from the sequence of
        // numbers.
        PutLine(value(), value(), value(), value(), MakePen(1 + k % 15, k % 6 == 0 ? 204 : 0),
                k % 9 == 0 ? -1.0f : 1.0f);
    }
    // 58 strokes leave two over after groups of four and 203 lines leave three, so both stores
    // also exercise the one-by-one remainder.
    for (int k = 0; k < 58; ++k) {
        PutStroke(value(), value(), value(), value(), k % 7 == 0 ? -1.0f : 1.0f);
    }
    auto nearest = [](double screen) { return std::to_string(ToPixel(screen)); };
    for (const ViewCase& c : views) {
        SetView(c.scale, c.offsetX, c.offsetY);
        const View& v = p.view;
        std::vector<std::string> wanted;
        auto want = [&](float x1, float y1, float x2, float y2, int colour, int pattern) {
            // The 14 is taken off before rounding, and the order matters at the limits: 32780.5
            // gives 32766 this way, but rounding first would hold it at 32767 and end at 32753.
            wanted.push_back("DrawLine " + nearest(ToScreenX(v, x1)) + " " + nearest(ToScreenY(v, y1) - 14.0) + " " +
                             nearest(ToScreenX(v, x2)) + " " + nearest(ToScreenY(v, y2) - 14.0) + " " +
                             std::to_string(colour) + " " + std::to_string(pattern));
        };
        for (int i = 1; i <= p.lines.LineCount; ++i) {
            // Hidden records are skipped, but those wholly off the screen are still expected, with
            // their ends held to 16 bits.
            if (p.lines.Layer[i] > 0) {
                int colour = 0, pattern = 0;
                DecodePen(p.lines.Pen[i], colour, pattern);
                want(p.lines.X1[i], p.lines.Y1[i], p.lines.X2[i], p.lines.Y2[i], colour, pattern);
            }
        }
        for (int i = 1; i <= p.text.TextCount; ++i) {
            if (p.text.Layer[i] > 0) {
                want(p.text.X1[i], p.text.Y1[i], p.text.X2[i], p.text.Y2[i], 7, 0);
            }
        }
        TraceCapture trace(sys);
        RedrawView(p, Repaint::DrawingArea);
        const std::vector<std::string> lines = trace.Lines();
        // Searches from the back for the last switch to the drawing viewport. The base() of that
        // reverse iterator is the element just after it, so lines drawn earlier in the redraw are
        // not counted. Without a match base() would be the start of the trace, hence the ASSERT.
        const auto area = std::find(lines.rbegin(), lines.rend(), "SetViewport 0 14 639 399");
        ASSERT_NE(area, lines.rend());
        std::vector<std::string> drawn;
        std::copy_if(area.base(), lines.end(), std::back_inserter(drawn),
                     [](const std::string& line) { return line.rfind("DrawLine ", 0) == 0; });
        // Guards against an empty comparison: 23 of the 203 lines and 9 of the 58 strokes are
        // hidden, which leaves 229.
        ASSERT_GT(wanted.size(), 200u);
        // Comparing the whole lists checks number and order too: every shown line in store order,
        // then every shown stroke.
        EXPECT_EQ(drawn, wanted) << "view " << c.scale << " / " << c.offsetX << " / " << c.offsetY;
    }
}
