// The window operations on the stores: what each takes, where the results land, the order
// of new records, full stores, and the text pass that runs the same code on strokes.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "edit/edit.h"
#include "program.h"
#include "store/store.h"
#include "view/view.h"
#include "support/records.h"
#include "unit/draw/draw_fixture.h"
#include "unit/store/store_fixture.h"

namespace {

// The window (0, 0)-(100, 50); the line (90, 10)-(100, 10) ends on its right edge.
const Window Box{0, 100, 0, 50};

// The default layer of 1 makes records visible; tests pass a negative layer for a hidden one.
struct WindowOpsTest : DrawTest {
    std::vector<Ends> Lines(int from = 1) const
    {
        // Records count from 1. A later start skips the sources, so that a test can list the new
        // records alone and in order.
        std::vector<Ends> all;
        for (int i = from; i <= p.lines.LineCount; ++i) {
            all.push_back(Line(i));
        }
        return all;
    }
    int PutCircle(float cx, float cy, float radius, int layer = 1) { return PutCircleRecord(p, cx, cy, radius, layer); }
    int PutStroke(float x1, float y1, float x2, float y2, float layer = 1) { return PutStrokeRecord(p, x1, y1, x2, y2, layer); }
};

// Three lines to erase stand in a row before one that stays. A record that fills a freed slot has
// not been looked at there yet, so stepping on without testing it could leave an inside line
// behind.
TEST_F(WindowOpsTest, EraseTestsTheRecordThatMovesIntoAFreedSlot)
{
    PutLine(200, 0, 210, 0);
    PutLine(200, 5, 210, 5);
    PutLine(10, 10, 20, 10);   // inside
    PutLine(10, 20, 20, 20);   // inside
    PutLine(30, 30, 40, 30, 12.204f, 3);  // inside too: it moves into slot 3 and is tested again
    PutLine(90, 10, 100, 10);  // ends on the edge: stays
    EraseInside(p, Box);
    EXPECT_EQ(Lines(), (std::vector<Ends>{{200, 0, 210, 0}, {200, 5, 210, 5}, {90, 10, 100, 10}}));
    EXPECT_EQ(p.lines.Pen[3], 15.0f) << "all fields travel together";
}

TEST_F(WindowOpsTest, EraseOfFiveTakingRecordsThreeAndFour)
{
    for (int i = 1; i <= 5; ++i) {
        // Records 3 and 4 get y 30 and 40, inside the window. The others get 101, 102 and 105,
        // outside it and all different, so the result shows which record ended up where.
        const float y = i == 3 || i == 4 ? 10.0f * static_cast<float>(i) : 100.0f + static_cast<float>(i);
        PutLine(10, y, 20, y);
    }
    EraseInside(p, Box);
    EXPECT_EQ(Lines(), (std::vector<Ends>{{10, 101, 20, 101}, {10, 102, 20, 102}, {10, 105, 20, 105}}));
}

// Rows 2, 3 and 5 must come out as rows 1, 2 and 3. Filling the first gap with the last row would
// put the circle at x 300 in front, so the order of the survivors matters here.
TEST_F(WindowOpsTest, CircleRowsMoveUpAndOnlyTheCentreCounts)
{
    PutCircle(50, 25, 80);      // centre inside, edge far outside: taken
    PutCircle(200, 25, 5);
    PutCircle(60, 25, 5, -1);   // hidden: stays
    PutCircle(70, 25, 5);       // taken
    PutCircle(300, 25, 7);
    EraseCirclesInside(p, Box);
    const CircleTable& ct = p.circles;
    ASSERT_EQ(ct.CircleCount, 3);
    EXPECT_EQ(ct.CentreX[1], 200.0f);
    EXPECT_EQ(ct.CentreX[2], 60.0f);
    EXPECT_EQ(ct.Layer[2], -1);
    EXPECT_EQ(ct.CentreX[3], 300.0f);
    EXPECT_EQ(ct.Radius[3], 7.0f);
}

// The copy number runs outermost: both sources at 10, then both at 20, then both at 30. Only the
// records present at the start are sources. The first copy, (20, 10)-(30, 10), lies inside the
// window as well but is not copied again.
TEST_F(WindowOpsTest, CopiesAtMultiplesOfTheOffsetSourcesInTheirOrder)
{
    PutLine(10, 10, 20, 10, 12.204f, 2);
    PutLine(90, 10, 100, 10);        // on the edge: not copied
    PutLine(30, 20, 40, 30, 9, -4);  // hidden: not copied
    PutLine(50, 40, 60, 40, 3, 5);
    CopyInside(p, Box, {CopyKind::Copy, {0, 0}, 10, 0, 3}, Pass::Lines);
    EXPECT_EQ(Lines(5), (std::vector<Ends>{{20, 10, 30, 10}, {60, 40, 70, 40}, {30, 10, 40, 10}, {70, 40, 80, 40},
                                           {40, 10, 50, 10}, {80, 40, 90, 40}}));
    EXPECT_EQ(p.lines.Pen[5], 12.204f);
    EXPECT_EQ(p.lines.Layer[5], 2.0f);
    EXPECT_EQ(p.lines.Pen[6], 3.0f);
    EXPECT_EQ(p.lines.Layer[6], 5.0f);
}

TEST_F(WindowOpsTest, AFullStoreKeepsTheCopiesThatFit)
{
    PutLine(10, 10, 20, 10);
    // Raising the count leaves the source in slot 1 and brings slots the test did not write into
    // the range. The test relies on none of them being taken as a source.
    FillStoreLeaving(2);
    const int before = p.lines.LineCount;
    CopyInside(p, Box, {CopyKind::Copy, {0, 0}, 0, 5, 3}, Pass::Lines);
    EXPECT_EQ(p.lines.LineCount, before + 2);
    // Of the three copies asked for, those at y 15 and y 20 fit; the third is dropped without
    // undoing them.
    EXPECT_EQ(Line(before + 2), (Ends{10, 20, 20, 20}));
}

// Only an axis with an offset is mirrored. With dx 10 each x becomes 10 - x, so (1, 1)-(3, 2)
// turns into (9, 1)-(7, 2), and the ends are then exchanged to put the smaller x first.
TEST_F(WindowOpsTest, MirrorThroughTheMidpointOfReferenceAndDestination)
{
    struct Case {
        const char* offset;
        float dx, dy;
        Ends copy;
    };
    const Case cases[] = {
        {"horizontal: the vertical line x = 5", 10, 0, {7, 2, 9, 1}},
        {"vertical: the horizontal line y = 5", 0, 10, {1, 9, 3, 8}},
        {"both: half a turn about (5, 5)", 10, 10, {7, 8, 9, 9}},
    };
    for (const Case& c : cases) {
        // Emptying the store puts each case's source in slot 1 and its copy in slot 2.
        p.lines.LineCount = 0;
        PutLine(1, 1, 3, 2);
        CopyInside(p, Box, {CopyKind::Mirror, {0, 0}, c.dx, c.dy, 1}, Pass::Lines);
        ASSERT_EQ(p.lines.LineCount, 2) << c.offset;
        EXPECT_EQ(Line(1), (Ends{1, 1, 3, 2})) << c.offset << ": the source stays";
        EXPECT_EQ(Line(2), c.copy) << c.offset;
    }
}

// Each copy is followed by two lines from its ends back to the source's ends, not to the copy
// before it. Two copies therefore add six records. The joining lines run from copy to source, so
// (10, 20)-(10, 10) keeps its larger y first, and they take the source's pen and layer.
TEST_F(WindowOpsTest, ExtendJoinsEveryCopyToTheSource)
{
    PutLine(10, 10, 20, 15, 4, 2);
    CopyInside(p, Box, {CopyKind::Extend, {0, 0}, 0, 10, 2}, Pass::Lines);
    EXPECT_EQ(Lines(2), (std::vector<Ends>{{10, 20, 20, 25}, {10, 20, 10, 10}, {20, 25, 20, 15},
                                           {10, 30, 20, 35}, {10, 30, 10, 10}, {20, 35, 20, 15}}));
    for (int i = 2; i <= 7; ++i) {
        EXPECT_EQ(p.lines.Pen[i], 4.0f) << i;
        EXPECT_EQ(p.lines.Layer[i], 2.0f) << i;
    }
}

TEST_F(WindowOpsTest, CircleCopiesMirrorAndStopAtAFullTable)
{
    PutCircle(20, 20, 4, 3);
    PutCircle(150, 20, 4);
    CopyCirclesInside(p, Box, {CopyKind::Copy, {0, 0}, 10, -5, 2});
    const CircleTable& ct = p.circles;
    ASSERT_EQ(ct.CircleCount, 4);
    EXPECT_EQ(ct.CentreX[3], 30.0f);
    EXPECT_EQ(ct.CentreY[3], 15.0f);
    EXPECT_EQ(ct.CentreX[4], 40.0f);
    EXPECT_EQ(ct.CentreY[4], 10.0f);
    EXPECT_EQ(ct.Radius[4], 4.0f);
    EXPECT_EQ(ct.Layer[4], 3);

    // The circle in row 1 is still the first source, so its mirror image is the first new row, 5.
    // The radius and an axis without offset play no part in the place of the centre.
    CopyCirclesInside(p, Box, {CopyKind::Mirror, {0, 0}, 10, 0, 1});
    EXPECT_EQ(ct.CentreX[5], -10.0f) << "2 x 5 - 20";
    EXPECT_EQ(ct.CentreY[5], 20.0f);

    // The count is set close to the limit by hand. Row 1 alone asks for three copies, so the
    // result of 299 comes from the limit and not from a lack of sources.
    p.circles.CircleCount = 298;
    CopyCirclesInside(p, Box, {CopyKind::Copy, {0, 0}, 10, 0, 3});
    EXPECT_EQ(ct.CircleCount, 299) << "one more fits, then the table is full";
}

// Lines need both ends strictly inside, while a circle goes by its centre: the one at y 60 lies
// below the window's edge at 50 and stays.
TEST_F(WindowOpsTest, MoveChangesOnlyWhatIsInside)
{
    PutLine(10, 10, 20, 10, 6, 2);
    PutLine(90, 10, 100, 10);
    PutCircle(50, 25, 3);
    PutCircle(50, 60, 3);
    MoveInside(p, Box, 5, -3, Pass::Lines);
    MoveCirclesInside(p, Box, 5, -3);
    EXPECT_EQ(Lines(), (std::vector<Ends>{{15, 7, 25, 7}, {90, 10, 100, 10}}));
    EXPECT_EQ(p.lines.Pen[1], 6.0f);
    EXPECT_EQ(p.circles.CentreX[1], 55.0f);
    EXPECT_EQ(p.circles.CentreY[1], 22.0f);
    EXPECT_EQ(p.circles.CentreX[2], 50.0f);
}

// WO takes records on the edge; an end at (10, 0) turned by 90 about (0, 0) goes up the screen.
TEST_F(WindowOpsTest, RotateTakesTheEdgesAndReordersTheEnds)
{
    PutLine(0, 0, 10, 5);      // starts on the corner: inclusive takes it
    PutLine(10, 20, 30, 40);
    PutLine(10, 60, 30, 60);   // outside
    PutCircle(10, 0, 2);       // centre on the edge
    // A turn of 90 about the origin takes (x, y) to (y, -x), so (10, 5) goes to (5, -10) and (30,
    // 40) to (40, -30).
    RotateInside(p, Box, {0, 0}, 90, Pass::Lines);
    RotateCirclesInside(p, Box, {0, 0}, 90);
    EXPECT_TRUE(EndsNear(Line(1), {0, 0, 5, -10}));
    EXPECT_TRUE(EndsNear(Line(2), {20, -10, 40, -30}));
    EXPECT_EQ(Line(3), (Ends{10, 60, 30, 60}));
    EXPECT_NEAR(p.circles.CentreX[1], 0.0f, 1e-4f);
    EXPECT_NEAR(p.circles.CentreY[1], -10.0f, 1e-4f);

    p.lines.LineCount = 0;
    PutLine(10, 10, 20, 10);
    // Half a turn about the line's own midpoint swaps its two ends. Without the reordering
    // afterwards the record would read (20, 10)-(10, 10).
    RotateInside(p, Box, {15, 10}, 180, Pass::Lines);
    EXPECT_TRUE(EndsNear(Line(1), {10, 10, 20, 10})) << "exchanged back into X1 <= X2";
}

TEST_F(WindowOpsTest, ScaleAboutTheReferenceKeepsTheEndOrder)
{
    PutLine(10, 10, 20, 30);
    PutLine(90, 10, 100, 10);  // on the edge: strict leaves it
    PutCircle(20, 20, 5);
    // Each coordinate's distance from (10, 10) is multiplied, so the end (20, 30) goes to (30,
    // 50).
    ScaleInside(p, Box, {10, 10}, 2, 2, Pass::Lines);
    ScaleCirclesInside(p, Box, {10, 10}, 2, 2);
    EXPECT_EQ(Line(1), (Ends{10, 10, 30, 50}));
    EXPECT_EQ(Line(2), (Ends{90, 10, 100, 10}));
    EXPECT_EQ(p.circles.CentreX[1], 30.0f);
    EXPECT_EQ(p.circles.CentreY[1], 30.0f);
    EXPECT_EQ(p.circles.Radius[1], 10.0f) << "the radius doubles";

    const Window wide{-100, 100, -100, 100};
    ScaleInside(p, wide, {10, 10}, -1, 1, Pass::Lines);
    EXPECT_EQ(Line(1), (Ends{10, 10, -10, 50})) << "a negative factor leaves X1 > X2";
    // The centre (30, 30) is 20 from the reference on both axes: x becomes 10 - 20 = -10 and y
    // becomes 10 + 10 = 20. The radius stays 10, so neither the minus sign nor the y factor of 0.5
    // shows in it.
    ScaleCirclesInside(p, wide, {10, 10}, -1, 0.5f);
    EXPECT_EQ(p.circles.CentreX[1], -10.0f);
    EXPECT_EQ(p.circles.CentreY[1], 20.0f) << "the centre by both factors";
    EXPECT_EQ(p.circles.Radius[1], 10.0f) << "a radius never turns negative";
}

// Each end is tested by itself, strictly, so a line with one end inside changes its length and
// slope. A circle has only its centre to test and moves whole.
TEST_F(WindowOpsTest, StretchMovesOnlyTheEndsInside)
{
    PutLine(50, 25, 150, 25);   // first end inside
    PutLine(-50, 40, 60, 40);   // second end inside
    PutLine(10, 10, 20, 20);    // both: moves whole
    PutLine(100, 10, 200, 10);  // first end on the edge: stays
    PutCircle(50, 25, 3);
    StretchInside(p, Box, 5, 5, Pass::Lines);
    StretchCirclesInside(p, Box, 5, 5);
    EXPECT_EQ(Lines(), (std::vector<Ends>{{55, 30, 150, 25}, {-50, 40, 65, 45}, {15, 15, 25, 25}, {100, 10, 200, 10}}));
    EXPECT_EQ(p.circles.CentreX[1], 55.0f);
}

// A full turn is shared among the copies and the source: 360 with 3 copies gives steps of 90, as a
// step of 120 would put the last copy back on the source. A smaller angle is divided by the copies
// alone, so 90 gives 30, 60 and 90.
TEST_F(WindowOpsTest, RadialCopiesByStep)
{
    struct Case {
        const char* turn;
        float degrees;
        std::vector<Ends> copies;
    };
    const Case cases[] = {
        {"360", 360, {{0, -10, 0, -10}, {-10, 0, -10, 0}, {0, 10, 0, 10}}},
        {"90", 90, {{8.66025f, -5, 8.66025f, -5}, {5, -8.66025f, 5, -8.66025f}, {0, -10, 0, -10}}},
    };
    // The source lies at y 0, so the window starts at -1 to have it inside and not on an edge.
    const Window around{-1, 20, -1, 20};
    for (const Case& c : cases) {
        p.lines.LineCount = 0;
        p.circles.CircleCount = 0;
        // A line of no length makes both ends follow the same path, so one expected point serves
        // the line and the circle.
        PutLine(10, 0, 10, 0, 5, 2);
        PutCircle(10, 0, 1);
        ASSERT_TRUE(RadialCopyInside(p, around, {0, 0}, 3, RadialStep(3, c.degrees), Pass::Lines)) << c.turn;
        RadialCopyCirclesInside(p, around, {0, 0}, 3, RadialStep(3, c.degrees));
        ASSERT_EQ(p.lines.LineCount, 4) << c.turn;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(EndsNear(Line(k + 2), c.copies[k])) << c.turn << " copy " << k + 1;
        }
        EXPECT_EQ(p.lines.Pen[4], 5.0f);
        ASSERT_EQ(p.circles.CircleCount, 4) << c.turn;
        EXPECT_NEAR(p.circles.CentreX[4], c.copies[2].x1, 1e-4f) << c.turn;
        EXPECT_NEAR(p.circles.CentreY[4], c.copies[2].y1, 1e-4f) << c.turn;
    }
}

// The one free slot is used before the call returns false, so a failed radial copy still leaves
// records in the store.
TEST_F(WindowOpsTest, RadialCopyIntoAFullStoreSaysSo)
{
    PutLine(10, 10, 20, 10);
    FillStoreLeaving(1);
    // Set up before the call, so that the message written during it is captured.
    CapturedTrace trace(sys);
    EXPECT_FALSE(RadialCopyInside(p, Box, {15, 10}, 3, 90, Pass::Lines));
    EXPECT_EQ(p.lines.LineCount, p.lines.LineCapacity);
    EXPECT_NE(trace.Text().find("Out of memory for lines"), std::string::npos);

    // The added circle brings the count to 298, where radial copying already stops. Plain copying
    // goes on to 299.
    p.circles.CircleCount = 297;
    PutCircle(15, 10, 1);
    RadialCopyCirclesInside(p, Box, {15, 10}, 3, 90);
    EXPECT_EQ(p.circles.CircleCount, 297 + 1) << "circle copies keep two rows free";
}

// Strokes through the line code: the counts are exchanged, the pens of the lines stay.
struct TextPassTest : WindowOpsTest {
    // Checks after a pass that counts, coordinates and pens of the lines are as before. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void ExpectLinesIntact()
    {
        ASSERT_EQ(p.lines.LineCount, 2);
        EXPECT_EQ(Line(1), (Ends{10, 10, 20, 10}));
        EXPECT_EQ(p.lines.Pen[1], 12.204f);
        EXPECT_EQ(Line(2), (Ends{30, 10, 40, 10}));
        EXPECT_EQ(p.lines.LineCapacity, InitialLineCapacity);
    }
};

// The pass lives in its own block because its end puts the stores back; the text store is read
// only after that. Extend on strokes makes a plain copy here, moved by (1, 2) from (60, 10)-(50,
// 20) to (61, 12)-(51, 22).
TEST_F(TextPassTest, CopiesStrokesIntoTheTextStore)
{
    PutLine(10, 10, 20, 10, 12.204f);
    PutLine(30, 10, 40, 10);
    PutStroke(60, 10, 50, 20, 3);  // drawn right to left
    PutStroke(60, 90, 70, 90);     // outside
    {
        const TextPass strokes(p);
        EXPECT_EQ(p.lines.LineCount, 2);
        CopyInside(p, Box, {CopyKind::Extend, {0, 0}, 1, 2, 1}, Pass::Text);
        // The window's values are left, right, top and bottom, so this one takes x 55 to 75 and y
        // 80 to 100. It holds only the second stroke, and the copy then moves from slot 3 to slot
        // 2.
        EraseInside(p, Window{55, 75, 80, 100});
    }
    ExpectLinesIntact();
    const TextStore& ts = p.text;
    ASSERT_EQ(ts.TextCount, 2) << "one copy, no joining lines for strokes, one stroke erased";
    EXPECT_EQ(ts.X1[2], 61.0f) << "the copy keeps the stroke's order";
    EXPECT_EQ(ts.Y2[2], 22.0f);
    EXPECT_EQ(ts.Layer[2], 3.0f);
}

// The room for more strokes comes out of the line store: one gains StoreStep records and the other
// loses as many. The lines and their pens must survive that move in the middle of the pass.
TEST_F(TextPassTest, AFullTextStoreGrowsDuringThePass)
{
    PutLine(10, 10, 20, 10, 12.204f);
    PutLine(30, 10, 40, 10);
    PutStroke(50, 10, 60, 10);  // the one stroke inside
    // Fills the store to its last slot with strokes outside the window, so the first copy already
    // needs more room.
    for (int i = 2; i <= InitialTextCapacity; ++i) {
        PutStroke(200, 10, 210, 10);
    }
    {
        const TextPass strokes(p);
        CopyInside(p, Box, {CopyKind::Copy, {0, 0}, 0, 5, 2}, Pass::Text);
    }
    EXPECT_EQ(p.text.TextCount, InitialTextCapacity + 2);
    EXPECT_EQ(p.text.TextCapacity, InitialTextCapacity + StoreStep);
    EXPECT_EQ(p.text.Y1[InitialTextCapacity + 2], 20.0f);
    ASSERT_EQ(p.lines.LineCount, 2);
    EXPECT_EQ(p.lines.Pen[1], 12.204f);
    EXPECT_EQ(p.lines.LineCapacity, InitialLineCapacity - StoreStep);
}

// The pass has to restore counts and arrays when it is left by an exception too, both with strokes
// in conventional memory and with strokes in expanded memory.
TEST_F(TextPassTest, TheStoresComeBackOnEveryWayOut)
{
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded memory" : "conventional memory");
        Platform fresh(host);
        Program q(fresh);
        if (expanded) {
            fresh.ems.freePages = 35;
            DetectExpandedMemory(q);
            ASSERT_TRUE(q.text.ExpandedText);
        }
        PutLineRecord(q, 10, 10, 20, 10, 12.204f, 1);
        if (expanded) {
            // The stroke is put into the swapped-in arrays.
            SwapTextIn(q);
            // The line code appends at LineCount, so the counts are exchanged along with the
            // arrays. Otherwise the stroke would land in slot 2 and be counted as a line. Both are
            // put back in reverse order.
            std::swap(q.lines.LineCount, q.text.TextCount);
            PutLineRecord(q, 50, 20, 60, 20, 0, 4);
            std::swap(q.lines.LineCount, q.text.TextCount);
            SwapTextOut(q);
        } else {
            PutStrokeRecord(q, 50, 20, 60, 20, 4);
        }
        try {
            const TextPass strokes(q);
            EXPECT_EQ(q.lines.X1[1], 50.0f) << "the stroke stands in for the line";
            // Unwinding destroys the pass object before the handler runs, so the checks below see
            // what its destructor restored.
            throw std::runtime_error("a way out in the middle of the pass");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(q.lines.TextExchanged);
        EXPECT_EQ(q.lines.LineCount, 1);
        EXPECT_EQ(q.text.TextCount, 1);
        EXPECT_EQ(q.lines.X1[1], 10.0f);
        EXPECT_EQ(q.lines.Pen[1], 12.204f);
        // Expanded strokes can be read only while swapped into the line arrays, whereas
        // conventional ones are read from the text store itself. The check therefore has to come
        // before SwapTextOut.
        SwapTextIn(q);
        EXPECT_EQ(expanded ? q.lines.X1[1] : q.text.X1[1], 50.0f) << "the stroke is back in the text store";
        SwapTextOut(q);
    }
}

}  // namespace

namespace {

// A pen holds the colour before the point and the line type in thousandths: 12.204 is colour 12
// with type 204. Changing one half must leave the other. Line type 0 clears the fraction, and 1
// sets it to .204 instead of .001.
TEST(WindowChange, ThePenKeepsTheOtherHalf)
{
    struct Case {
        float pen;
        WindowChange change;
        int value;
        float expected;
    };
    const Case cases[] = {
        {12.204f, WindowChange::Colour, 3, 3.204f},
        {7.0f, WindowChange::Colour, 15, 15.0f},
        {12.204f, WindowChange::LineType, 0, 12.0f},
        {12.0f, WindowChange::LineType, 1, 12.204f},
        {5.204f, WindowChange::LineType, 7, 5.204f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PenWithChange(c.pen, c.change, c.value), c.expected) << c.pen << " " << c.value;
    }
    // The sign is dropped before rounding, so -0.6 gives 1, and the half in 2.5 goes down to 2.
    EXPECT_EQ(ChangeValue(-0.6), 1);
    EXPECT_EQ(ChangeValue(2.5), 2);
}

// The stroke lies inside the window too, but this operation takes no pass and works on the lines
// alone. Colour 4 replaces 9 nowhere, since that line ends on the edge.
TEST_F(WindowOpsTest, ChangeTouchesOnlyLinesInside)
{
    PutLine(10, 10, 20, 10, 12.204f, 2);
    PutLine(90, 10, 100, 10, 9);  // on the edge
    PutStroke(10, 20, 20, 20);
    ChangeInside(p, Box, WindowChange::Colour, 4);
    EXPECT_FLOAT_EQ(p.lines.Pen[1], 4.204f);
    EXPECT_EQ(p.lines.Pen[2], 9.0f);
    EXPECT_EQ(p.lines.Layer[1], 2.0f);
    EXPECT_EQ(p.text.X1[1], 10.0f);
    int colour = 0, type = 0;
    // Decoding shows that the line type survives as a whole number after the pen was put together
    // again.
    DecodePen(p.lines.Pen[1], colour, type);
    EXPECT_EQ(colour, 4);
    EXPECT_EQ(type, 204);
}

}  // namespace
