// What the redraw and the regeneration paint, pixel by pixel.
#include <string>
#include <vector>

#include "numbers.h"
#include "platform/kit.h"
#include "store/store.h"
#include "view/view.h"
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {

// Both corners belong to the area, since the helpers below loop with <=. So {20, 40, 20, 60} is
// one pixel wide and 21 high, and a single row or column needs no special case.
struct Area {
    int left, top, right, bottom;
};

// The one colour every pixel of the area has, or -1 when they differ.
int AreaColour(const Platform& sys, Area a)
{
    // The first pixel sets the colour that the rest must match. Pixels are stored as bytes, so -1
    // cannot be mistaken for a colour.
    int colour = sys.screen.At(a.left, a.top);
    for (int y = a.top; y <= a.bottom; ++y) {
        for (int x = a.left; x <= a.right; ++x) {
            if (sys.screen.At(x, y) != colour) {
                return -1;
            }
        }
    }
    return colour;
}

// Writes straight into the framebuffer, so neither the viewport nor the write mode left by an
// earlier step can cut or mix the colour. The tests lay down a marker colour this way and then see
// whether a redraw kept or replaced it.
void Fill(Platform& sys, Area a, int colour)
{
    for (int y = a.top; y <= a.bottom; ++y) {
        for (int x = a.left; x <= a.right; ++x) {
            sys.screen.pixels[y * ScreenWidth + x] = static_cast<std::uint8_t>(colour);
        }
    }
}

// The row of one status text (8 pixels high, from x 284 to the keypad) must hold exactly
// that text, drawn on black.
void ExpectStatusRow(TestHost& host, const Platform& sys, int y, const std::string& text, int colour)
{
    // The reference is the same text drawn on a second platform with a screen of its own. The
    // comparison runs on to x 514, so remains of a longer text beside the new one are caught too.
    // A failed ASSERT leaves only this helper; the calling test goes on with its next row.
    Platform alone(host);
    DrawText(alone, text, 284, y, 0, colour);
    for (int row = y; row < y + 8; ++row) {
        for (int x = 282; x < 515; ++x) {
            ASSERT_EQ(sys.screen.At(x, row), alone.screen.At(x, row)) << text << " at " << x << "," << row;
        }
    }
}

// Each area lies one pixel inside its border: the status box runs from (280, 400) to (639, 479),
// the drawing frame from (0, 14) to (639, 400).
const Area StatusInterior{281, 401, 638, 478};
const Area DrawingInterior{1, 15, 638, 399};

}  // namespace

TEST_F(ViewTest, RedrawDrawsEachRecordInItsColourAndPattern)
{
    SetView(2, -50, -40);           // screen = 2 x (world - (50, 40))
    PutLine(60, 90, 90, 90, 10, -3);       // hidden, screen y 100
    PutLine(60, 60, 60, 70, 9);            // solid, screen (20, 40)-(20, 60)
    PutStroke(100, 60, 110, 60, 1);        // screen (100, 40)-(120, 40)
    PutCircle(150, 100, 10);               // screen centre (200, 120), radius 20
    RedrawView(p, Repaint::DrawingArea);
    EXPECT_EQ(AreaColour(sys, {20, 100, 80, 100}), 0) << "hidden line";
    EXPECT_EQ(AreaColour(sys, {20, 40, 20, 60}), 9);
    EXPECT_EQ(AreaColour(sys, {100, 40, 120, 40}), 7);
    EXPECT_EQ(sys.screen.At(200, 120), 7) << "centre dot";
    EXPECT_EQ(sys.screen.At(220, 120), 7);
    EXPECT_EQ(sys.screen.At(200, 100), 7);
    // Halfway between the centre dot and the outline, so black here shows that the circle is not
    // filled.
    EXPECT_EQ(sys.screen.At(210, 120), 0);
}

TEST_F(ViewTest, ADashedLineIsDrawnInItsColourWithTwoOnTwoOff)
{
    SetView(2, -50, -40);
    // The whole part of the pen is the colour and the fraction .204 selects the dashes. The right
    // end is 2 x (75.5 - 50) = 51.
    PutLine(60, 80, 75.5f, 80, 12.204f);   // screen (20, 80)-(51, 80)
    PutLine(60, 90, 75.5f, 90, 12.0f);     // the same colour, solid
    RedrawView(p, Repaint::DrawingArea);
    for (int x = 20; x <= 51; ++x) {
        // The pattern counts from the start of the line: x 20 and 21 are lit, 22 and 23 dark. The
        // 32 pixels make eight full periods, so the last one, x 51, has phase 3 and is dark.
        int phase = (x - 20) % 4;
        EXPECT_EQ(sys.screen.At(x, 80), phase < 2 ? 12 : 0) << "dashed at x " << x;
    }
    EXPECT_EQ(AreaColour(sys, {20, 100, 51, 100}), 12);
}

TEST_F(ViewTest, HiddenRecordsAreDrawnByNeitherStrength)
{
    // The negative layer is what hides these records; with a positive one, all three would cross
    // the interior that is checked below.
    PutLine(10, 100, 600, 100, 15, -1);
    PutStroke(10, 200, 600, 200, -1);
    PutCircle(300, 300, 40, -1);
    for (Repaint code : {Repaint::DrawingArea, Repaint::WholeScreen}) {
        // With colour 4 laid down first, a black interior proves that the redraw cleared it, and
        // not merely that nothing was drawn there.
        Fill(sys, DrawingInterior, 4);
        RedrawView(p, code);
        EXPECT_EQ(AreaColour(sys, DrawingInterior), 0) << static_cast<int>(code);
        EXPECT_EQ(AreaColour(sys, {0, 14, 639, 14}), 15) << static_cast<int>(code) << ": frame";
        EXPECT_EQ(AreaColour(sys, {0, 400, 639, 400}), 15) << static_cast<int>(code) << ": frame";
    }
}

TEST_F(ViewTest, LinesFarOutsideTheScreenAreClippedNotWrapped)
{
    PutLine(-1e9f, 100, 1e9f, 100);
    PutLine(65636, 200, 65636, 300);      // would land at x 100 if wrapped to 16 bits
    PutLine(300, 150, 300, 2e12f);
    RedrawView(p, Repaint::DrawingArea);
    EXPECT_EQ(AreaColour(sys, {0, 100, 639, 100}), 15);
    EXPECT_EQ(AreaColour(sys, {1, 200, 299, 300}), 0);
    // The lower end lies at y 2e12, so the visible part must reach row 399, the last one above the
    // frame's bottom edge.
    EXPECT_EQ(AreaColour(sys, {300, 150, 300, 399}), 15);
}

TEST_F(ViewTest, RedrawLeavesTheStatusAreaAndRegenerationRepaintsIt)
{
    Fill(sys, StatusInterior, 5);
    RedrawView(p, Repaint::DrawingArea);
    EXPECT_EQ(AreaColour(sys, StatusInterior), 5);

    // The colour and the layer both differ from their defaults, and only the first status row is
    // expected in the current colour; the others stay 14.
    p.current.CurrentColour = 11;
    p.current.CurrentLayer = 3;
    SetTextStyle(sys, 1, 1, WriteXor);  // as after every command
    RedrawView(p, Repaint::WholeScreen);
    ExpectStatusRow(host, sys, 404, "Line Type= solid, Layer= 3", 11);
    ExpectStatusRow(host, sys, 412, "TH, 0 3.5", 14);
    ExpectStatusRow(host, sys, 420, UsageText(p), 14);
    ExpectStatusRow(host, sys, 428, "Dim text  ON", 14);
    ExpectStatusRow(host, sys, 436, "Text size = 4", 14);
    ExpectStatusRow(host, sys, 444, "Text angle = 0", 14);
    ExpectStatusRow(host, sys, 452, "Dwg name UNTITLED.DWG", 14);
    // The last text row ends at y 459. Everything below it, down to the box line and across to the
    // keypad, must have lost the 5 filled in above.
    EXPECT_EQ(AreaColour(sys, {281, 460, 514, 478}), 0);
    EXPECT_EQ(AreaColour(sys, {280, 479, 514, 479}), 2) << "status box";
    EXPECT_EQ(AreaColour(sys, {280, 401, 280, 478}), 2) << "status box";
    EXPECT_EQ(AreaColour(sys, {0, 479, 280, 479}), 2) << "prompt box";
}

TEST_F(ViewTest, WithTheSideMenuShownTheStripIsLeftAlone)
{
    p.screen.DrawingRight = 560;
    const Area strip{561, 0, 639, 398};  // above the keypad, which a regeneration draws
    // Runs on to x 639, beneath the strip, so the redraw has to cut it at the frame's right edge,
    // now at x 560.
    PutLine(0, 100, 639, 100);
    for (Repaint code : {Repaint::DrawingArea, Repaint::WholeScreen}) {
        Fill(sys, strip, 9);
        RedrawView(p, code);
        EXPECT_EQ(AreaColour(sys, strip), 9) << static_cast<int>(code);
        EXPECT_EQ(AreaColour(sys, {1, 100, 559, 100}), 15) << static_cast<int>(code);
        EXPECT_EQ(AreaColour(sys, {560, 14, 560, 400}), 15) << static_cast<int>(code) << ": frame";
    }
}

TEST_F(ViewTest, ZoomAllRegeneratesOnlyForALoad)
{
    struct Case {
        ZoomAllRedraw redraw;
        bool statusRepainted;
    };
    for (const Case& c : {Case{ZoomAllRedraw::Command, false}, Case{ZoomAllRedraw::Regenerate, true}}) {
        Program fresh(sys);
        LineStore& ls = fresh.lines;
        ls.LineCount = 1;
        ls.X1[1] = 10;
        ls.X2[1] = 20;
        // The runs share one screen, so the marker is laid down anew for each.
        Fill(sys, StatusInterior, 5);
        ZoomAll(fresh, c.redraw);
        EXPECT_EQ(AreaColour(sys, StatusInterior) == 5, !c.statusRepainted);
        // The line is 10 units wide and the screen 639 pixels, which gives 63.9 pixels a unit; the
        // factor 0.98 leaves a margin.
        EXPECT_NEAR(fresh.view.ViewScale, 0.98f * 63.9f, 1e-3);
    }
}

// Whether the text store lives in expanded memory must not show: the same records give the
// same screen and the same zoom, strokes come after every line, and the lines stay intact.
TEST_F(ViewTest, ExpandedMemoryDrawsAndFitsTheTextLikeConventionalMemory)
{
    struct Run {
        // Must stay declared before the program, which is constructed from it: members are
        // initialised in the order of their declaration.
        Platform sys;
        Program p;
        explicit Run(Host& host) : sys(host), p(sys) {}
    };
    Run conventional(host), expanded(host);
    // Has to come before DetectExpandedMemory below; with no free pages that run stays in
    // conventional memory, as the ASSERT further down confirms.
    conventional.sys.ems.freePages = 0;
    for (Run* run : {&conventional, &expanded}) {
        Program& q = run->p;
        DetectExpandedMemory(q);
        AddLine(q, 20, 40, 300, 40, 12.0f, 1);
        AddLine(q, 20, 60, 300, 60, 15.0f, -2);   // hidden
        SwapTextIn(q);
        AddTextStroke(q, 30, 40, 30, 200, 1);       // crosses the first line
        // At x -400 this stroke would widen the fitted extent, so a run that wrongly counted it
        // would end with another scale.
        AddTextStroke(q, -400, 80, -390, 80, -1);   // hidden: not drawn, not fitted
        SwapTextOut(q);
        Cmd_ZA(q);
        RedrawView(q, Repaint::WholeScreen);
    }
    ASSERT_TRUE(expanded.p.text.ExpandedText);
    ASSERT_FALSE(conventional.p.text.ExpandedText);
    EXPECT_EQ(expanded.p.view.ViewScale, conventional.p.view.ViewScale);
    EXPECT_EQ(expanded.p.view.ViewOffsetX, conventional.p.view.ViewOffsetX);
    EXPECT_EQ(expanded.p.view.ViewOffsetY, conventional.p.view.ViewOffsetY);
    // The usage text differs: the text store holds 12000 strokes there, 1000 here.
    int differing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            // Adds 1 for each unequal pixel, so a mismatch is reported as one total instead of one
            // failure per pixel.
            differing += expanded.sys.screen.At(x, y) != conventional.sys.screen.At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    const View& v = expanded.p.view;
    // The stroke starts on the first line at (30, 40). That pixel belongs to both records, and
    // whichever was drawn last decides whether it shows 7 or 12.
    int crossX = ToPixel(ToScreenX(v, 30)), crossY = ToPixel(ToScreenY(v, 40));
    EXPECT_EQ(expanded.sys.screen.At(crossX, crossY), 7) << "the stroke is drawn over the line";
    const LineStore& ls = expanded.p.lines;
    EXPECT_EQ(ls.LineCount, 2);
    // Reads the first line back field by field, because swapping the text in and out must not
    // write over the line records.
    EXPECT_EQ((std::vector<float>{ls.X1[1], ls.Y1[1], ls.X2[1], ls.Y2[1], ls.Pen[1], ls.Layer[1]}),
              (std::vector<float>{20, 40, 300, 40, 12, 1}));
    EXPECT_EQ(ls.Layer[2], -2);
}
