// The undo history over the stores themselves: random runs of store changes taken back and
// done again exactly (every slot, counts, capacities, strokes in either memory), the step
// limits, and the drawing-changed flag at the saved state.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dump.h"
#include "program.h"
#include "store/history.h"
#include "store/store.h"
#include "support/test_host.h"

namespace {

// Everything a step may touch: the dump's records plus every slot of the arrays, the block
// region and the slots past the counts included.
struct Snapshot {
    std::string dump;
    std::vector<std::vector<float>> arrays;
    // Compares the dump and all the arrays element by element, with no tolerance for the floats.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Program& p)
{
    Snapshot s;
    s.dump = DumpJson(p);
    const LineStore& ls = p.lines;
    s.arrays = {ls.X1, ls.Y1, ls.X2, ls.Y2, ls.Pen, ls.Layer, p.circles.CentreX, p.circles.CentreY, p.circles.Radius};
    // The circle layers are 16-bit integers, which a float holds exactly, so they can join the
    // other arrays.
    std::vector<float> circleLayers(p.circles.Layer.begin(), p.circles.Layer.end());
    s.arrays.push_back(circleLayers);
    if (p.text.TextCount > 0 || !p.text.ExpandedText) {
        const CurrentStrokes strokes(p);
        // Strokes in expanded memory are compared up to their count only. In conventional memory
        // the whole array counts, less slot 0, which the + 1 in the copy below adds again.
        const int kept = p.text.ExpandedText ? strokes.count : static_cast<int>(strokes.X1.size()) - 1;
        for (const std::vector<float>* a : {&strokes.X1, &strokes.Y1, &strokes.X2, &strokes.Y2, &strokes.Layer}) {
            s.arrays.emplace_back(a->begin(), a->begin() + kept + 1);
        }
    }
    return s;
}

// The parameter is the number of free expanded memory pages; 0 also means that there is no
// manager. The tests therefore run once with the strokes in conventional memory and once in
// expanded memory.
class HistoryTest : public ::testing::TestWithParam<int> {
protected:
    TestHost host;
    Platform sys{host};
    Program p{sys};
    // A fixed seed repeats the same run each time. Another standard library may draw other numbers
    // from it, because the distribution's method is not laid down by the standard.
    std::mt19937 random{31};

    void SetUp() override
    {
        sys.ems.present = GetParam() > 0;
        sys.ems.freePages = GetParam();
        DetectExpandedMemory(p);
        ASSERT_EQ(p.text.ExpandedText, GetParam() > 0);
        // Comes after DetectExpandedMemory, so the history starts from stores that are already in
        // their final place.
        StartHistory(p);
    }

    // Gives 0 to n - 1. n must be at least 1, since a distribution from 0 to -1 is undefined;
    // hence the count checks before the removals below.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // Quarter steps from -250 to 249.75, which a float holds exactly, so equality is a fair test.
    float Value() { return static_cast<float>(Pick(2000) - 1000) / 4.0f; }

    // One random change of the kinds the commands make (some of them change nothing).
    void Change()
    {
        LineStore& ls = p.lines;
        switch (Pick(12)) {
        case 0: case 1: case 2:
            AddLine(p, Value(), Value(), Value(), Value(), MakePen(Pick(16), Pick(2) * 204), 1.0f + Pick(3));
            break;
        case 3:
            if (ls.LineCount > 0) {
                RemoveLine(p, 1 + Pick(ls.LineCount));
            }
            break;
        case 4:
            EraseLast(p);
            break;
        case 5:
            Unerase(p);
            break;
        case 6: {
            const CurrentStrokes strokes(p);
            AddTextStroke(p, Value(), Value(), Value(), Value(), 1.0f + Pick(2));
            break;
        }
        case 7:
            if (p.text.TextCount > 0) {
                const CurrentStrokes strokes(p);
                RemoveTextStroke(p, 1 + Pick(p.text.TextCount));
            }
            break;
        case 8:
            AddCircle(p, Value(), Value(), 1.0f + Pick(50), 1.0f + Pick(3));
            break;
        case 9:
            // Touches no record. Drawing the colour and layer that are already set changes
            // nothing, and then no step may be made.
            p.current.CurrentColour = Pick(16);
            p.current.CurrentLayer = 1 + Pick(3);
            break;
        case 10:
            (Pick(2) == 0 ? GrowTextStore : GrowLineStore)(p);
            break;
        default: {
            // A block of two lines at the top of the line store.
            const int top = ls.LineCapacity - ls.BlockSlots;
            // Blocks grow down from the top of the line store: with capacity 12000 and no block
            // yet, the slots are 12000 and 11999, and the next block gets 11998 and 11997.
            for (int k = 0; k < 2; ++k) {
                ls.X1[top - k] = Value();
                ls.Y2[top - k] = Value();
            }
            ls.BlockSlots += 2;
            p.blocks.blocks.push_back(Block{"B" + std::to_string(p.blocks.blocks.size()), top - 1, top});
            break;
        }
        }
    }

    // Changes with a record after each; the snapshots of the states that made a step.
    std::vector<Snapshot> Run(int changes)
    {
        // states[0] is the state before any change, and while no step has been dropped states[i]
        // is the state after step i.
        std::vector<Snapshot> states{Take(p)};
        for (int n = 0; n < changes; ++n) {
            const std::size_t before = UndoSteps(p);
            Change();
            RecordHistory(p);
            Snapshot now = Take(p);
            const bool changed = !(now == states.back());
            // A change adds a step, except at the limit, where the oldest goes as the new one
            // comes: before + 1 - 1.
            EXPECT_EQ(UndoSteps(p), before + (changed ? 1 : 0) - (before == HistoryStepLimit && changed ? 1 : 0))
                << "a step exactly when something changed, change " << n;
            if (changed) {
                states.push_back(std::move(now));
            }
        }
        return states;
    }
};

TEST_P(HistoryTest, EveryStepUndoesAndRedoesToTheExactRecordedState)
{
    const std::vector<Snapshot> states = Run(90);
    ASSERT_EQ(UndoSteps(p), states.size() - 1);
    // Guards against a run that hardly changed anything. The 90 changes also stay below the step
    // limit, so no state has lost its step.
    ASSERT_GT(states.size(), 40u);
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(UndoStep(p));
        ASSERT_EQ(Take(p), states[i - 1]) << "after undoing step " << i;
    }
    EXPECT_FALSE(UndoStep(p));
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(RedoStep(p));
        ASSERT_EQ(Take(p), states[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(RedoStep(p));
    // The stores go on working after the round trip: a change records and undoes.
    ASSERT_TRUE(AddLine(p, 1, 2, 3, 4, 15, 1));
    // Back at the newest state the history must accept a new step, and undoing it must lead to
    // that same state.
    RecordHistory(p);
    ASSERT_TRUE(UndoStep(p));
    EXPECT_EQ(Take(p), states.back());
}

TEST_P(HistoryTest, ANewChangeAfterUndoDropsTheRedoSteps)
{
    const std::vector<Snapshot> states = Run(30);
    ASSERT_TRUE(UndoStep(p));
    ASSERT_TRUE(UndoStep(p));
    EXPECT_EQ(RedoSteps(p), 2u);
    ASSERT_TRUE(AddLine(p, 5, 6, 7, 8, 15, 1));
    RecordHistory(p);
    EXPECT_EQ(RedoSteps(p), 0u);
    EXPECT_FALSE(RedoStep(p));
    ASSERT_TRUE(UndoStep(p));
    // With 30 steps there are 31 states; two undos lead to states[28], that is 31 - 3, and undoing
    // the new change returns there.
    EXPECT_EQ(Take(p), states[states.size() - 3]);
}

TEST_P(HistoryTest, KeepsTheNewestHundredStepsOfALongRun)
{
    const std::vector<Snapshot> states = Run(400);
    // Makes sure that well over 50 steps had to be dropped.
    ASSERT_GT(states.size(), HistoryStepLimit + 50);
    EXPECT_EQ(UndoSteps(p), HistoryStepLimit);
    for (std::size_t n = 0; n < HistoryStepLimit; ++n) {
        ASSERT_TRUE(UndoStep(p));
    }
    // After the oldest steps are dropped, undo ends at the state before the oldest kept step, not
    // at the empty drawing.
    EXPECT_EQ(Take(p), states[states.size() - 1 - HistoryStepLimit]);
    EXPECT_FALSE(UndoStep(p));
}

TEST_P(HistoryTest, TheChainEndGoesIntoTheStepOfItsLastSegmentOnly)
{
    const Snapshot empty = Take(p);
    ASSERT_TRUE(AddLine(p, 9, 1, 2, 3, 15, 1));
    RecordHistory(p, Record::Segment);
    // Turns the segment's x values round, 9 and 2, as a change for the chain end to record. It
    // joins the segment's step: one undo takes back both, and one redo brings back X1 as 2.
    std::swap(p.lines.X1[1], p.lines.X2[1]);
    RecordHistory(p, Record::ChainEnd);
    EXPECT_EQ(UndoSteps(p), 1u);
    ASSERT_TRUE(UndoStep(p));
    EXPECT_EQ(Take(p), empty);
    ASSERT_TRUE(RedoStep(p));
    EXPECT_EQ(p.lines.X1[1], 2.0f);
    // After a command's step, or with the segment undone, the chain end makes a step of its own.
    struct Case {
        const char* name;
        Record last;
        bool undone;
    };
    const Case cases[] = {{"after a command", Record::Command, false}, {"after an undo", Record::Segment, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(AddLine(p, 1, 1, 1, 1, 15, 1));
        RecordHistory(p, c.last);
        if (c.undone) {
            ASSERT_TRUE(UndoStep(p));
        }
        const std::size_t steps = UndoSteps(p);
        // The step count differs between the two cases, so the second gets a colour other than the
        // first. With an unchanged state there would be nothing to record.
        p.current.CurrentColour = 3 + static_cast<int>(steps);
        RecordHistory(p, Record::ChainEnd);
        EXPECT_EQ(UndoSteps(p), steps + 1) << c.name;
        EXPECT_EQ(RedoSteps(p), 0u) << c.name;
    }
}

TEST_P(HistoryTest, UndoBackToTheSavedStateClearsDrawingChanged)
{
    ASSERT_TRUE(AddLine(p, 1, 1, 2, 2, 15, 1));
    p.drawing.DrawingChanged = true;
    RecordHistory(p);
    p.drawing.DrawingChanged = false;  // saved here
    // Recording with the flag cleared marks the present state as the saved one.
    RecordHistory(p);
    ASSERT_TRUE(AddLine(p, 3, 3, 4, 4, 15, 1));
    p.drawing.DrawingChanged = true;
    RecordHistory(p);
    struct Move {
        bool (*step)(Program&);
        bool changed;
    };
    // The saved state is the one with a single line. Undo passes through it to the empty drawing,
    // which differs from the saved one and so sets the flag again; redo comes back the same way.
    const Move moves[] = {{UndoStep, false}, {UndoStep, true}, {RedoStep, false}, {RedoStep, true}};
    for (const Move& m : moves) {
        ASSERT_TRUE(m.step(p));
        EXPECT_EQ(p.drawing.DrawingChanged, m.changed) << "line count " << p.lines.LineCount;
    }
    // Once the saved state is dropped with the redo steps, no undo reaches it again.
    ASSERT_TRUE(UndoStep(p));
    ASSERT_TRUE(UndoStep(p));
    // The new line drops the redo steps, and the saved state with them. The undo below leads to
    // the empty drawing, which was not saved, so the flag stays true.
    ASSERT_TRUE(AddLine(p, 5, 5, 6, 6, 15, 1));
    p.drawing.DrawingChanged = true;
    RecordHistory(p);
    ASSERT_TRUE(UndoStep(p));
    EXPECT_TRUE(p.drawing.DrawingChanged);
}

TEST_P(HistoryTest, TheByteLimitDropsTheOldestOfLargeSteps)
{
    for (int round = 0; round < 12; ++round) {
        // Fills the line store until AddLine refuses, so the fill and the reset after it both
        // record a large step. The first coordinate, 1 + round, tells the rounds apart.
        while (AddLine(p, 1.0f + round, 2, 3, 4, 15, 1)) {
        }
        RecordHistory(p);
        ResetStore(p);
        RecordHistory(p);
        EXPECT_LE(p.history.bytes, HistoryByteLimit);
    }
    // Twelve rounds make 24 steps, well below the step limit, so fewer than 24 can only come from
    // the byte limit.
    EXPECT_LT(UndoSteps(p), 24u);
    ASSERT_TRUE(UndoStep(p));
    EXPECT_EQ(p.lines.LineCount, p.lines.LineCapacity);
    // The newest step is the last reset, and undoing it brings back the full store of round 11,
    // with 1 + 11 = 12. The newest step must thus survive however large it is.
    EXPECT_EQ(p.lines.X1[1], 12.0f);
}

// The lambda turns the parameter into the suffix of the test name. GoogleTest needs these suffixes
// to be unique and made of plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Memory, HistoryTest, ::testing::Values(0, 256),
                         [](const ::testing::TestParamInfo<int>& memory) {
                             return memory.param > 0 ? std::string("Expanded") : std::string("Conventional");
                         });

}  // namespace
