// Rounded and cut corners: where the set-back ends and the arc between them lie for each
// corner of a horizontal and a vertical line, and what a fillet leaves alone.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/draw.h"
#include "program.h"
#include "store/store.h"
#include "unit/draw/draw_fixture.h"
#include "view/view.h"

namespace {

// The corner (100, 50); y grows downwards as on the screen.
TEST(CornerArcOf, TheArcRunsFromTheVerticalLineToTheHorizontalLineInsideTheCorner)
{
    struct Case {
        const char* corner;
        float hOtherX, vOtherY;
        float hEndX, vEndY, start, sweep;
    };
    const Case cases[] = {
        {"horizontal left, vertical below", 20, 90, 96, 54, 0, 90},
        {"horizontal left, vertical above", 20, 10, 96, 46, 0, -90},
        {"horizontal right, vertical below", 180, 90, 104, 54, 180, -90},
        {"horizontal right, vertical above", 180, 10, 104, 46, 180, 90},
    };
    View view;  // one drawing unit a pixel
    for (const Case& c : cases) {
        const CornerArc arc = CornerArcOf(c.hOtherX, c.vOtherY, 100, 50, 4);
        EXPECT_TRUE(arc.fits) << c.corner;
        EXPECT_EQ(arc.horizontalEndX, c.hEndX) << c.corner;
        EXPECT_EQ(arc.verticalEndY, c.vEndY) << c.corner;
        EXPECT_EQ(arc.start, c.start) << c.corner;
        EXPECT_EQ(arc.sweep, c.sweep) << c.corner;
        const std::vector<Chord> chords = ArcChords(view, arc.horizontalEndX, arc.verticalEndY, 4, arc.start, arc.sweep, 10);
        ASSERT_EQ(chords.size(), 10u);
        EXPECT_TRUE(EndsNear({chords.front().x1, chords.front().y1, chords.back().x2, chords.back().y2},
                             {100, c.vEndY, c.hEndX, 50}))
            << c.corner;
        // Halfway round, the arc is nearer the corner than its centre is.
        const Chord& mid = chords[4];
        EXPECT_LT(std::hypot(mid.x2 - 100, mid.y2 - 50), std::hypot(c.hEndX - 100, c.vEndY - 50)) << c.corner;
    }
}

TEST(CornerArcOf, AChamferSetsBackByItsDistanceAndASetBackBeyondTheDrawingDoesNotFit)
{
    const CornerArc chamfer = CornerArcOf(20, 90, 100, 50, -7);
    EXPECT_EQ(chamfer.horizontalEndX, 93);
    EXPECT_EQ(chamfer.verticalEndY, 57);
    EXPECT_FALSE(CornerArcOf(1e18f, 90, 9e17f, 50, 2e17f).fits) << "the horizontal line's end";
    EXPECT_FALSE(CornerArcOf(20, -1e18f, 100, -9e17f, 2e17f).fits) << "the vertical line's end";
}

struct CornerTest : DrawTest {
    // A horizontal line from the left and a vertical one from above meeting at (100, 50).
    void PutCorner()
    {
        PutLine(20, 50, 100, 50);
        PutLine(100, 10, 100, 50);
    }
    void Meet(float cornerValue)
    {
        p.draw.CornerValue = cornerValue;
        MakeLinesMeet(p, 1, 2, 100, 50, {60, 50}, {100, 30}, Meeting::Fillet);
    }
};

TEST_F(CornerTest, AFilletStoresItsChordsInTheCurrentPenOnTheCurrentLayer)
{
    p.current.CurrentColour = 12;
    p.current.CurrentLineType = 204;
    p.current.CurrentLayer = 3;
    PutCorner();
    Meet(30);
    ASSERT_EQ(p.lines.LineCount, 2 + 20) << "a radius of 30 takes 20 chords";
    EXPECT_EQ(Line(1), (Ends{20, 50, 70, 50}));
    EXPECT_EQ(Line(2), (Ends{100, 10, 100, 20}));
    EXPECT_EQ(p.lines.Pen[3], MakePen(12, 204));
    EXPECT_EQ(p.lines.Layer[22], 3.0f);
    EXPECT_TRUE(EndsNear({p.lines.X1[3], p.lines.Y1[3], p.lines.X2[22], p.lines.Y2[22]}, {100, 20, 70, 50}));
}

TEST_F(CornerTest, ACornerThatCannotBeRoundedStaysSharp)
{
    struct Case {
        const char* what;
        bool doubleLines;
        int freeSlots;
    };
    const Case cases[] = {
        {"double-line drawing on", true, 100},
        {"no room for the chords", false, 9},
    };
    for (const Case& c : cases) {
        FillStoreLeaving(c.freeSlots);
        const int count = p.lines.LineCount;
        PutLine(20, 50, 100, 50);
        PutLine(100, 10, 100, 50);
        p.loop.DoubleLineMode = c.doubleLines;
        p.draw.CornerValue = 5;
        MakeLinesMeet(p, count + 1, count + 2, 100, 50, {60, 50}, {100, 30}, Meeting::Fillet);
        EXPECT_EQ(p.lines.LineCount, count + 2) << c.what;
        EXPECT_EQ(Line(count + 1), (Ends{20, 50, 100, 50})) << c.what << ": no set-back";
        EXPECT_EQ(Line(count + 2), (Ends{100, 10, 100, 50})) << c.what;
    }
}

// A running double-line chain keeps its lines from start to end: a line picked there comes
// back in that order, whichever end moved.
TEST_F(CornerTest, LinesOfARunningDoubleLineChainGoBackToTheirTravelOrder)
{
    p.loop.DoubleLineMode = true;
    PutLine(100, 50, 20, 50);   // drawn leftwards, past the corner at x 60
    PutLine(60, 90, 60, 10);    // drawn upwards
    MakeLinesMeet(p, 1, 2, 60, 50, {30, 50}, {60, 80}, Meeting::Fillet);
    EXPECT_EQ(Line(1), (Ends{60, 50, 20, 50}));
    EXPECT_EQ(Line(2), (Ends{60, 90, 60, 50}));
}

TEST_F(CornerTest, ExtendLeavesTheSecondLineAndTheCornerValueAlone)
{
    PutLine(20, 50, 80, 50);
    PutLine(100, 10, 100, 90);
    p.draw.CornerValue = 5;
    MakeLinesMeet(p, 1, 2, 100, 50, {60, 50}, {100, 30}, Meeting::Extend);
    EXPECT_EQ(p.lines.LineCount, 2);
    EXPECT_EQ(Line(1), (Ends{20, 50, 100, 50}));
    EXPECT_EQ(Line(2), (Ends{100, 10, 100, 90}));
}

}  // namespace
