// The entity store: appending, the shared line/text pool and its refusals, removal by
// exchange, unerase, reset, pens and the usage text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "program.h"
#include "store/store.h"
#include "unit/store/store_fixture.h"

namespace {

// Drives the store functions on a fresh program per test, then checks counts, capacities and
// single slots. Records sit in slots from 1 up to the count, and slot 0 stays unused. Lines and
// text strokes share 13000 slots, which move between the two stores 250 at a time. Erased records
// stay behind the count, where Unerase picks them up again. Tests often set counts and capacity
// flags directly to reach a limit, and the table tests build a new program for each case because
// growth outlasts a single call.
class StoreTest : public ::testing::Test {
protected:
    TestHost host;
    // Each member is built from the one above it, so the declaration order matters.
    Platform sys{host};
    Program p{sys};

    // Line i of a small drawing: every field distinct, nothing on an axis.
    void AddNumberedLine(int i)
    {
        float f = static_cast<float>(i);
        ASSERT_TRUE(AddLine(p, f, f + 0.25f, f + 0.5f, f + 0.75f, MakePen(i % 16, 0), 1.0f + static_cast<float>(i % 3)));
    }
    void ExpectLineIs(int slot, int number)
    {
        float f = static_cast<float>(number);
        const LineStore& ls = p.lines;
        EXPECT_EQ(ls.X1[slot], f) << "slot " << slot;
        EXPECT_EQ(ls.Y1[slot], f + 0.25f) << "slot " << slot;
        EXPECT_EQ(ls.X2[slot], f + 0.5f) << "slot " << slot;
        EXPECT_EQ(ls.Y2[slot], f + 0.75f) << "slot " << slot;
        EXPECT_EQ(ls.Pen[slot], MakePen(number % 16, 0)) << "slot " << slot;
        EXPECT_EQ(ls.Layer[slot], 1.0f + static_cast<float>(number % 3)) << "slot " << slot;
    }
    // Moves the pool towards the text store `times` times (the line store being empty).
    void ShiftPoolToText(int times)
    {
        // Each growth takes 250 slots from the lines: three shifts leave 11250 line slots and 1750
        // text slots.
        for (int k = 0; k < times; ++k) {
            ASSERT_TRUE(GrowTextStore(p)) << "shift " << k;
        }
    }
    int AddStrokesUntilRefused()
    {
        int stored = 0;
        // The loop ends when the full text store can no longer grow; the refused stroke is not
        // counted.
        while (AddTextStroke(p, 1, 2, 3, 4, 1)) {
            ++stored;
        }
        return stored;
    }
};

TEST_F(StoreTest, StartsEmptyWithLayerOneInEverySlot)
{
    const LineStore& ls = p.lines;
    EXPECT_EQ(ls.LineCount, 0);
    EXPECT_EQ(ls.LineCapacity, 12000);
    EXPECT_EQ(p.text.TextCapacity, 1000);
    // The arrays hold one element more than the capacity, since slot 0 is not used for a record.
    EXPECT_EQ(ls.X1.size(), 12001u);
    EXPECT_EQ(p.text.X1.size(), 1001u);
    for (int i = 1; i <= ls.LineCapacity; ++i) {
        ASSERT_EQ(ls.Layer[i], 1.0f) << i;
    }
    for (int i = 1; i <= p.text.TextCapacity; ++i) {
        ASSERT_EQ(p.text.Layer[i], 1.0f) << i;
    }
    for (int c = 1; c <= 300; ++c) {
        ASSERT_EQ(p.circles.Layer[c], 1) << c;
    }
    EXPECT_FALSE(p.drawing.DrawingChanged);
}

TEST_F(StoreTest, AddLineAppendsInOrderAndLeavesSlotZeroAlone)
{
    for (int i = 1; i <= 3; ++i) {
        AddNumberedLine(i);
    }
    EXPECT_EQ(p.lines.LineCount, 3);
    for (int i = 1; i <= 3; ++i) {
        ExpectLineIs(i, i);
    }
    EXPECT_EQ(p.lines.X1[0], 0.0f);
    // Slot 0 has layer 0, unlike the usable slots, which start on layer 1.
    EXPECT_EQ(p.lines.Layer[0], 0.0f);
    EXPECT_EQ(p.lines.X1[4], 0.0f);
    EXPECT_TRUE(p.drawing.DrawingChanged);
}

// Growing the line store needs it to be at least 750 slots short of 12000, so after two shifts
// (11500) it is refused and after three (11250) it is granted. The text store must also keep more
// than 250 slots free: 1750 - 250 = 1500, which passes with 1249 strokes and fails with 1250.
// Loaded blocks refuse any growth.
TEST_F(StoreTest, GrowLineStoreRefusesOrGrantsByTheRules)
{
    struct Case {
        const char* what;
        int shiftsToText;   // each takes 250 slots from the line store
        int textCount;
        int blocksLoaded;
        bool granted;
        int lineCapacityAfter;
    };
    const Case cases[] = {
        {"initial capacity", 0, 0, 0, false, 12000},
        {"250 short of the initial capacity", 1, 0, 0, false, 11750},
        {"500 short of it", 2, 0, 0, false, 11500},
        {"750 short of it", 3, 0, 0, true, 11500},
        {"text store would keep 250 free", 3, 1249, 0, true, 11500},
        {"text store would keep fewer than 250 free", 3, 1250, 0, false, 11250},
        {"blocks loaded", 3, 0, 1, false, 11250},
    };
    for (const Case& c : cases) {
        TestHost freshHost;
        Platform freshSys(freshHost);
        Program q(freshSys);
        for (int k = 0; k < c.shiftsToText; ++k) {
            ASSERT_TRUE(GrowTextStore(q)) << c.what;
        }
        // The counts are set without storing records, as the rules look at the numbers alone.
        q.text.TextCount = c.textCount;
        q.lines.BlocksLoaded = c.blocksLoaded;
        // Read after the shifts, so that the check below measures this one growth.
        int textCapacityBefore = q.text.TextCapacity;
        EXPECT_EQ(GrowLineStore(q), c.granted) << c.what;
        EXPECT_EQ(q.lines.LineCapacity, c.lineCapacityAfter) << c.what;
        EXPECT_EQ(q.text.TextCapacity, textCapacityBefore - (c.granted ? 250 : 0)) << c.what;
        EXPECT_EQ(q.lines.LineCount, c.granted ? 1 : 0) << c.what << ": a grant claims the first new slot";
        // Both arrays must be resized along with their capacities, keeping the extra element for
        // slot 0.
        EXPECT_EQ(static_cast<int>(q.lines.X1.size()), q.lines.LineCapacity + 1) << c.what;
        EXPECT_EQ(static_cast<int>(q.text.X1.size()), q.text.TextCapacity + 1) << c.what;
    }
}

TEST_F(StoreTest, GrowTextStoreRefusesOrGrantsByTheRules)
{
    struct Case {
        const char* what;
        int lineCount;
        int blocksLoaded;
        bool granted;
    };
    const Case cases[] = {
        {"empty drawing", 0, 0, true},
        {"lines leave more than 250 free", 11749, 0, true},
        {"lines leave 250 free", 11750, 0, false},
        {"blocks loaded", 0, 1, false},
    };
    for (const Case& c : cases) {
        TestHost freshHost;
        Platform freshSys(freshHost);
        Program q(freshSys);
        q.lines.LineCount = c.lineCount;
        q.lines.BlocksLoaded = c.blocksLoaded;
        EXPECT_EQ(GrowTextStore(q), c.granted) << c.what;
        EXPECT_EQ(q.text.TextCapacity, c.granted ? 1250 : 1000) << c.what;
        EXPECT_EQ(q.lines.LineCapacity, c.granted ? 11750 : 12000) << c.what;
        EXPECT_EQ(q.text.TextCount, 0) << c.what << ": the caller claims the slot";
    }
}

TEST_F(StoreTest, TextStoreGrowsWhileTheLineStoreStays500Larger)
{
    int grants = 0;
    while (GrowTextStore(p)) {
        ++grants;
    }
    // 21 grants move 5250 slots, leaving 12000 - 5250 = 6750 for lines and 6250 for text. One more
    // would make both 6500, which breaks the margin of 500.
    EXPECT_EQ(grants, 21);
    EXPECT_EQ(p.lines.LineCapacity, 6750);
    EXPECT_EQ(p.text.TextCapacity, 6250);
}

TEST_F(StoreTest, NewSlotsOfAGrowthGetLayerOne)
{
    // With fewer than three shifts the line store would refuse to grow back, and the AddLine below
    // would fail.
    ShiftPoolToText(3);
    // Layer 5 marks the old slots, so that a growth which overwrites them can be told from one
    // that sets up the new slots.
    for (int i = 1; i <= 11250; ++i) {
        p.lines.Layer[i] = 5.0f;
    }
    p.lines.LineCount = 11250;
    ASSERT_TRUE(AddLine(p, 1, 2, 3, 4, 7, 2));
    EXPECT_EQ(p.lines.LineCapacity, 11500);
    // The growth itself claims slot 11251, and AddLine must fill that slot rather than step past
    // it.
    EXPECT_EQ(p.lines.Layer[11251], 2.0f);
    for (int i = 11252; i <= 11500; ++i) {
        ASSERT_EQ(p.lines.Layer[i], 1.0f) << i;
        ASSERT_EQ(p.lines.X1[i], 0.0f) << i;
    }
    EXPECT_EQ(p.lines.Layer[11250], 5.0f);
}

// A full text store of 1000 strokes grows to 1250; the line store, now 11750, is then full
// at 11750 lines and cannot take the room back.
TEST_F(StoreTest, TextGrowthTo1250LeavesTheLineStoreAt11750)
{
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_TRUE(AddTextStroke(p, 1, 2, 3, 4, 1));
    }
    EXPECT_EQ(p.text.TextCapacity, 1000);
    // All 1000 slots are taken, so stroke 1001 has to trigger the growth.
    ASSERT_TRUE(AddTextStroke(p, 5, 6, 7, 8, 3));
    EXPECT_EQ(p.text.TextCount, 1001);
    EXPECT_EQ(p.text.TextCapacity, 1250);
    EXPECT_EQ(p.lines.LineCapacity, 11750);
    EXPECT_EQ(p.text.X1[1001], 5.0f);
    EXPECT_EQ(p.text.Layer[1001], 3.0f);
    EXPECT_EQ(p.text.Layer[1002], 1.0f);

    int stored = 0;
    while (AddLine(p, 1, 1, 2, 2, 15, 1)) {
        ++stored;
    }
    EXPECT_EQ(stored, 11750);
    EXPECT_EQ(p.lines.LineCapacity, 11750);
    EXPECT_EQ(p.lines.LineCount, 11750);
}

TEST_F(StoreTest, FullTextStoreRefusesAndKeepsEveryStroke)
{
    // The capture must exist before the first stroke, so that the whole run is traced.
    CapturedTrace trace(sys);
    int stored = AddStrokesUntilRefused();
    // The comparison covers the entire trace: the refusal draws one message, and the 21 growths
    // before it draw nothing.
    EXPECT_EQ(trace.Text(), "DrawText \"Out of memory for text\" 10 450 0 15\n");
    EXPECT_EQ(stored, 6250);
    EXPECT_EQ(p.text.TextCount, 6250);
    EXPECT_EQ(p.text.TextCapacity, 6250);
    EXPECT_EQ(p.lines.LineCapacity, 6750);
    EXPECT_EQ(p.text.X1[6250], 1.0f);
}

TEST_F(StoreTest, LinesStopBelowTheBlockDefinitions)
{
    // Block definitions occupy the top of the line store, so 12000 - 10 = 11990 slots are left for
    // the drawing. A nonzero BlocksLoaded also stops the store from growing.
    p.lines.BlocksLoaded = 1;
    p.lines.BlockSlots = 10;
    int stored = 0;
    while (AddLine(p, 1, 1, 2, 2, 15, 1)) {
        ++stored;
    }
    EXPECT_EQ(stored, 11990);
    EXPECT_EQ(p.lines.LineCapacity, 12000);
}

TEST_F(StoreTest, RemoveLineExchangesWithTheLastRecord)
{
    for (int i = 1; i <= 5; ++i) {
        AddNumberedLine(i);
    }
    RemoveLine(p, 2);
    EXPECT_EQ(p.lines.LineCount, 4);
    ExpectLineIs(1, 1);
    ExpectLineIs(2, 5);
    ExpectLineIs(3, 3);
    ExpectLineIs(4, 4);
    ExpectLineIs(5, 2);   // the removed record waits after the count

    ASSERT_TRUE(Unerase(p));
    EXPECT_EQ(p.lines.LineCount, 5);
    ExpectLineIs(5, 2);
    ExpectLineIs(2, 5);
}

TEST_F(StoreTest, RemovingTheOnlyLineLeavesItInSlotOne)
{
    AddNumberedLine(7);
    // The last record is exchanged with itself here, and must come through unharmed.
    RemoveLine(p, 1);
    EXPECT_EQ(p.lines.LineCount, 0);
    ExpectLineIs(1, 7);
    ASSERT_TRUE(Unerase(p));
    EXPECT_EQ(p.lines.LineCount, 1);
    EXPECT_FALSE(Unerase(p)) << "slot 2 was never written";
}

// Unerase takes a zero X1 or Y1 as the mark of a slot without a record. Negative values pass, but
// an erased line that really starts at (0, 5) cannot be brought back.
TEST_F(StoreTest, UneraseRefusesALineThatStartsOnAnAxis)
{
    struct Case {
        float x1, y1;
        bool restored;
    };
    const Case cases[] = {
        {5, 5, true}, {-3, 2, true}, {0, 5, false}, {5, 0, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        TestHost freshHost;
        Platform freshSys(freshHost);
        Program q(freshSys);
        ASSERT_TRUE(AddLine(q, c.x1, c.y1, 10, 10, 15, 1));
        EraseLast(q);
        EXPECT_EQ(q.lines.LineCount, 0);
        EXPECT_EQ(Unerase(q), c.restored) << c.x1 << "," << c.y1;
        EXPECT_EQ(q.lines.LineCount, c.restored ? 1 : 0);
    }
}

TEST_F(StoreTest, EraseLastKeepsTheRecordsForUnerase)
{
    for (int i = 1; i <= 3; ++i) {
        AddNumberedLine(i);
    }
    EraseLast(p);
    EraseLast(p);
    EXPECT_EQ(p.lines.LineCount, 1);
    ASSERT_TRUE(Unerase(p));
    ASSERT_TRUE(Unerase(p));
    ExpectLineIs(3, 3);
    // Slot 4 has not been written yet, so there is nothing more to restore.
    EXPECT_FALSE(Unerase(p));
    AddNumberedLine(9);
    // Four lines are stored and five erases follow; the fifth meets an empty store and must leave
    // the count at 0.
    EraseLast(p);
    EraseLast(p);
    EraseLast(p);
    EraseLast(p);
    EraseLast(p);
    EXPECT_EQ(p.lines.LineCount, 0) << "never below zero";
}

TEST_F(StoreTest, UneraseRefusesTheLowestBlockRecord)
{
    // Block definitions fill the top 10 slots; the drawing fills everything below them.
    p.lines.BlocksLoaded = 1;
    p.lines.BlockSlots = 10;
    // Nonzero starts make the block records look like erased lines, so the refusal below has to
    // come from the block limit and not from the zero test.
    for (int i = 11991; i <= 12000; ++i) {
        p.lines.X1[i] = 4;
        p.lines.Y1[i] = 4;
    }
    while (AddLine(p, 1, 1, 2, 2, 15, 1)) {
    }
    ASSERT_EQ(p.lines.LineCount, 11990);
    EXPECT_FALSE(Unerase(p));
    EXPECT_EQ(p.lines.LineCount, 11990);
    // Slot 11990 lies just below the blocks, so a line erased from it can be restored.
    EraseLast(p);
    EXPECT_TRUE(Unerase(p));
}

TEST_F(StoreTest, RemoveTextStrokeExchangesWithTheLastStroke)
{
    for (int i = 1; i <= 3; ++i) {
        float f = static_cast<float>(i);
        ASSERT_TRUE(AddTextStroke(p, f, f + 1, f + 2, f + 3, f));
    }
    // Stroke 3, with Y2 = 3 + 3 = 6, moves to slot 1, and the removed stroke waits in slot 3
    // behind the count.
    RemoveTextStroke(p, 1);
    EXPECT_EQ(p.text.TextCount, 2);
    EXPECT_EQ(p.text.X1[1], 3.0f);
    EXPECT_EQ(p.text.Y2[1], 6.0f);
    EXPECT_EQ(p.text.Layer[1], 3.0f);
    EXPECT_EQ(p.text.X1[3], 1.0f);
    EXPECT_EQ(p.text.Layer[3], 1.0f);
}

TEST_F(StoreTest, CircleTableRefusesThe300th)
{
    // The table takes 299 circles although slot 300 has a layer too. Negative layers are stored as
    // given.
    for (int i = 1; i <= 299; ++i) {
        ASSERT_TRUE(AddCircle(p, static_cast<float>(i), 2, 3, -4)) << i;
    }
    EXPECT_FALSE(AddCircle(p, 1, 2, 3, 1));
    EXPECT_EQ(p.circles.CircleCount, 299);
    EXPECT_EQ(p.circles.CentreX[299], 299.0f);
    EXPECT_EQ(p.circles.Layer[299], -4);
    // The refused circle had layer 1 as well, so the count above is what shows that it was not
    // added.
    EXPECT_EQ(p.circles.Layer[300], 1);
}

TEST_F(StoreTest, ResetStoreReturnsToStartUpButKeepsCircleLayers)
{
    // Capacities, counts, layers, blocks and view are all moved away from their start values
    // first, so that the checks show what the reset touches.
    ShiftPoolToText(2);
    AddNumberedLine(1);
    ASSERT_TRUE(AddTextStroke(p, 1, 2, 3, 4, 1));
    ASSERT_TRUE(AddCircle(p, 1, 2, 3, 1));
    p.circles.Layer[5] = -7;
    p.lines.Layer[20] = -2;
    // Slots 12000 down to 11990 are 11 slots, matching BlockSlots below.
    p.blocks.blocks.push_back({"DOOR", 12000, 11990});
    p.lines.BlockSlots = 11;
    p.lines.BlocksLoaded = 1;
    p.current.CurrentLineType = 204;
    p.current.CurrentColour = 3;
    p.current.CurrentLayer = 9;
    p.view = {2.0f, 5.0f, -6.0f, 3.0f, 1.0f, 2.0f};

    ResetStore(p);

    EXPECT_EQ(p.lines.LineCount, 0);
    EXPECT_EQ(p.lines.LineCapacity, 12000);
    EXPECT_EQ(p.lines.BlockSlots, 0);
    EXPECT_EQ(p.lines.BlocksLoaded, 0);
    EXPECT_TRUE(p.blocks.blocks.empty());
    EXPECT_EQ(p.text.TextCount, 0);
    EXPECT_EQ(p.text.TextCapacity, 1000);
    EXPECT_EQ(p.circles.CircleCount, 0);
    EXPECT_EQ(p.circles.Layer[5], -7);
    EXPECT_EQ(p.lines.X1[1], 0.0f);
    EXPECT_EQ(p.lines.Layer[20], 1.0f);
    EXPECT_EQ(p.text.Layer[1000], 1.0f);
    EXPECT_EQ(p.current.CurrentLineType, 0);
    // Colour and layer outlast the reset, while the line type goes back to 0.
    EXPECT_EQ(p.current.CurrentColour, 3);
    EXPECT_EQ(p.current.CurrentLayer, 9);
    EXPECT_EQ(p.view.ViewScale, 1.0f);
    EXPECT_EQ(p.view.ViewOffsetX, 0.0f);
    EXPECT_EQ(p.view.ViewOffsetY, 0.0f);
    // The saved view is kept; the current scale and offsets are not.
    EXPECT_EQ(p.view.SavedScale, 3.0f);
    // The reset also clears the coordinates, so the old line cannot be restored.
    EXPECT_FALSE(Unerase(p));
}

// A pen is the colour plus the line type in thousandths: 12 and 204 give 12.204. Such fractions
// are not exact in a float, so decoding has to yield 204 despite the rounding error.
TEST(Pen, PacksColourAndLineTypeAndDecodesThem)
{
    struct Case {
        float pen;
        int colour, lineType;
    };
    const Case cases[] = {
        {12.204f, 12, 204}, {7.0f, 7, 0}, {15.204f, 15, 204}, {0.204f, 0, 204},
        {MakePen(12, 204), 12, 204}, {MakePen(1, 0), 1, 0}, {MakePen(14, 204), 14, 204},
    };
    for (const Case& c : cases) {
        // Starting at -1 reveals an output that DecodePen fails to set.
        int colour = -1, lineType = -1;
        DecodePen(c.pen, colour, lineType);
        EXPECT_EQ(colour, c.colour) << c.pen;
        EXPECT_EQ(lineType, c.lineType) << c.pen;
    }
    EXPECT_EQ(MakePen(12, 204), 12.204f);
}

// Block slots count as used lines: 5990 + 10 of 12000 is 50%. Digits after the first decimal are
// dropped, not rounded, so 11999 lines (99.99%) show 99.9% and a single line (0.008%) shows 0%.
// Values under one percent have no leading zero.
TEST_F(StoreTest, UsageTextShowsTenthsOfAPercentCutDown)
{
    struct Case {
        int lineCount, blockSlots, textCount;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, "lines  0% Text 0%"},
        {1, 0, 1, "lines  0% Text .1%"},
        {12, 0, 0, "lines  .1% Text 0%"},
        {6000, 0, 500, "lines  50% Text 50%"},
        {5990, 10, 0, "lines  50% Text 0%"},
        {11999, 0, 999, "lines  99.9% Text 99.9%"},
        {12000, 0, 1000, "lines  100% Text 100%"},
        {4000, 0, 333, "lines  33.3% Text 33.3%"},
    };
    for (const Case& c : cases) {
        p.lines.LineCount = c.lineCount;
        p.lines.BlockSlots = c.blockSlots;
        p.text.TextCount = c.textCount;
        EXPECT_EQ(UsageText(p), c.text);
    }
}

TEST_F(StoreTest, EveryChangeMarksTheDrawing)
{
    struct Step {
        const char* what;
        void (*run)(Program&);
    };
    const Step steps[] = {
        {"AddLine", [](Program& q) { AddLine(q, 1, 1, 2, 2, 15, 1); }},
        {"AddTextStroke", [](Program& q) { AddTextStroke(q, 1, 1, 2, 2, 1); }},
        {"AddCircle", [](Program& q) { AddCircle(q, 1, 1, 2, 1); }},
        {"RemoveLine", [](Program& q) { RemoveLine(q, 1); }},
        {"RemoveTextStroke", [](Program& q) { RemoveTextStroke(q, 1); }},
        {"EraseLast", [](Program& q) { EraseLast(q); }},
        {"Unerase", [](Program& q) { EraseLast(q); q.drawing.DrawingChanged = false; Unerase(q); }},
        {"ResetStore", [](Program& q) { ResetStore(q); }},
    };
    for (const Step& s : steps) {
        TestHost freshHost;
        Platform freshSys(freshHost);
        Program q(freshSys);
        // The removals need existing records, and Unerase needs a line that starts off the axes.
        AddLine(q, 1, 1, 2, 2, 15, 1);
        AddLine(q, 3, 3, 4, 4, 15, 1);
        AddTextStroke(q, 1, 1, 2, 2, 1);
        // Adding the records has set the flag already. The Unerase step clears it once more after
        // its own EraseLast, so that Unerase alone must set it.
        q.drawing.DrawingChanged = false;
        s.run(q);
        EXPECT_TRUE(q.drawing.DrawingChanged) << s.what;
    }
}

}  // namespace

// Every add refuses a record with a value the drawing cannot hold, whichever field it is in,
// and changes nothing.
TEST_F(StoreTest, RecordsThatDoNotFitTheDrawingAreRefused)
{
    // The last two values are finite but exceed the limit of 1e18, so a check for NaN and infinity
    // alone is not enough.
    const float bad[] = {NAN, INFINITY, -INFINITY, 3e38f, 2e18f};
    for (float v : bad) {
        for (int field = 0; field < 6; ++field) {
            float values[6] = {1, 2, 3, 4, 15, 1};
            // One field is bad at a time, so a check that forgets a field shows up. The line has
            // six fields, the stroke five and the circle four, hence the bounds below.
            values[field] = v;
            EXPECT_FALSE(AddLine(p, values[0], values[1], values[2], values[3], values[4], values[5])) << v << " " << field;
            if (field < 5) {
                float stroke[5] = {1, 2, 3, 4, 1};
                stroke[field] = v;
                EXPECT_FALSE(AddTextStroke(p, stroke[0], stroke[1], stroke[2], stroke[3], stroke[4])) << v << " " << field;
            }
            if (field < 4) {
                float circle[4] = {1, 2, 3, 1};
                circle[field] = v;
                EXPECT_FALSE(AddCircle(p, circle[0], circle[1], circle[2], circle[3])) << v << " " << field;
            }
        }
    }
    EXPECT_EQ(p.lines.LineCount, 0);
    EXPECT_EQ(p.text.TextCount, 0);
    EXPECT_EQ(p.circles.CircleCount, 0);
    EXPECT_FALSE(p.drawing.DrawingChanged);
    EXPECT_TRUE(AddLine(p, -1e18f, 1e18f, 0, 0, 15, 1));  // the limit itself fits
}

TEST_F(StoreTest, FirstUnfitValueNamesWhatBreaksTheRule)
{
    EXPECT_EQ(FirstUnfitValue(p), "");
    AddLine(p, 1, 2, 3, 4, 15, 1);
    AddLine(p, 1, 2, 3, 4, 15, 1);
    EXPECT_EQ(FirstUnfitValue(p), "");
    // Written straight into the array because AddLine would refuse the value. Each bad value is
    // repaired before the next one is set, so every report has a single cause.
    p.lines.Y2[2] = NAN;
    EXPECT_EQ(FirstUnfitValue(p), "line 2 Y2");
    p.lines.Y2[2] = 4;
    p.lines.Y2[3] = NAN;  // past the count: no record
    EXPECT_EQ(FirstUnfitValue(p), "");
    AddCircle(p, 1, 2, 3, 1);
    p.circles.Radius[1] = INFINITY;
    EXPECT_EQ(FirstUnfitValue(p), "circle 1 Radius");
    p.circles.Radius[1] = 3;
    p.textSettings.TextSize = NAN;
    EXPECT_EQ(FirstUnfitValue(p), "setting TextSize");
    p.textSettings.TextSize = 0.5f;
    p.view.ViewOffsetX = INFINITY;
    // A bad view value is reported without its field name, unlike records and settings.
    EXPECT_EQ(FirstUnfitValue(p), "view");
}
