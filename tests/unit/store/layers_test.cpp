// Layers: the order that puts hidden records last, the layer changes on all three stores
// (with the text store in expanded memory too), and the layer number of an entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"
#include "store/attributes.h"
#include "store/store.h"
#include "support/records.h"
#include "unit/store/store_fixture.h"

namespace {

// Records named by letters, with their layers; slot i is element i - 1.
struct Records {
    std::string names;
    std::vector<float> layers;

    int Partition()
    {
        return PartitionHidden(
            static_cast<int>(names.size()), [this](int i) { return layers[i - 1]; },
            [this](int a, int b) {
                std::swap(names[a - 1], names[b - 1]);
                std::swap(layers[a - 1], layers[b - 1]);
            });
    }
};

}  // namespace

TEST(PartitionHidden, PutsHiddenRecordsBehindVisibleOnesByExchange)
{
    struct Case {
        const char* name;
        Records records;
        std::string order;
        int exchanges;
    };
    const Case cases[] = {
        {"all visible", {"abc", {1, 2, 3}}, "abc", 0},
        {"nothing at all", {"", {}}, "", 0},
        {"all hidden", {"ab", {-1, -2}}, "ab", 0},
        {"hidden already last", {"abc", {1, -3, -3}}, "abc", 0},
        {"one hidden in front takes the last visible slot", {"abcde", {-1, 1, 1, -1, 1}}, "ebcda", 1},
        // The second exchange continues downwards from the first: the visible records end
        // up in the opposite order.
        {"two hidden in front", {"abcd", {-1, -1, 1, 1}}, "dcba", 2},
        {"layer 0 counts as hidden", {"ab", {0, 4}}, "ba", 1},
    };
    for (Case c : cases) {
        const size_t count = c.records.names.size();
        EXPECT_EQ(c.records.Partition(), c.exchanges) << c.name;
        EXPECT_EQ(c.records.names, c.order) << c.name;
        EXPECT_EQ(c.records.names.size(), count) << c.name;
    }
}

TEST(LayerNumber, IsTheRoundedSizeOfTheEntry)
{
    struct Case {
        const char* entry;
        int number;
    };
    const Case cases[] = {
        {"5", 5}, {"-5", 5}, {"4.5", 4}, {"5.5", 6}, {"99.6", 100}, {"", 0}, {"abc", 0}, {"1e9", 32767}, {"-1e300", 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerNumberOf(c.entry), c.number) << c.entry;
    }
}

namespace {

// Lines on layers 1, 5, -5, 7, strokes on -1, 5 and circles on -5, 2, in a fresh program
// whose text store is in expanded memory or not.
class LayerStores : public ::testing::TestWithParam<bool> {
protected:
    TestHost host;
    Platform sys{host};
    Program p{sys};

    void SetUp() override
    {
        if (GetParam()) {
            sys.ems.freePages = 35;
            DetectExpandedMemory(p);
            ASSERT_TRUE(p.text.ExpandedText);
        }
        const float lineLayers[] = {1, 5, -5, 7};
        for (float layer : lineLayers) {
            ASSERT_TRUE(AddLine(p, layer, 2, 3, 4, 15, layer));
        }
        SwapTextIn(p);
        ASSERT_TRUE(AddTextStroke(p, -1, 0, 0, 0, -1));
        ASSERT_TRUE(AddTextStroke(p, 5, 0, 0, 0, 5));
        SwapTextOut(p);
        ASSERT_TRUE(AddCircle(p, -5, 0, 1, -5));
        ASSERT_TRUE(AddCircle(p, 2, 0, 1, 2));
        p.drawing.DrawingChanged = false;
    }
    std::vector<float> LineLayers() const
    {
        return {p.lines.Layer.begin() + 1, p.lines.Layer.begin() + 1 + p.lines.LineCount};
    }
    // Each record's x is the layer it was made on: it shows where the record went.
    std::vector<float> LineXs() const { return {p.lines.X1.begin() + 1, p.lines.X1.begin() + 1 + p.lines.LineCount}; }
    std::vector<float> StrokeLayers() { return StrokeField(/*xs=*/false); }
    std::vector<float> StrokeXs() { return StrokeField(/*xs=*/true); }
    std::vector<float> CircleLayers() const
    {
        return {static_cast<float>(p.circles.Layer[1]), static_cast<float>(p.circles.Layer[2])};
    }
    std::vector<float> CircleXs() const { return {p.circles.CentreX[1], p.circles.CentreX[2]}; }

private:
    std::vector<float> StrokeField(bool xs)
    {
        SwapTextIn(p);
        const bool inLines = p.text.ExpandedText;
        const std::vector<float>& field = xs ? (inLines ? p.lines.X1 : p.text.X1) : (inLines ? p.lines.Layer : p.text.Layer);
        std::vector<float> values(field.begin() + 1, field.begin() + 1 + p.text.TextCount);
        SwapTextOut(p);
        return values;
    }
};

using Layers = std::vector<float>;

}  // namespace

TEST_P(LayerStores, ToggleHidesALayerAndShowsItAgain)
{
    ChangeLayers(p, LayerChange::Toggle, 5);
    EXPECT_EQ(LineLayers(), (Layers{1, -5, 5, 7}));
    EXPECT_EQ(StrokeLayers(), (Layers{-1, -5}));
    EXPECT_EQ(CircleLayers(), (Layers{5, 2}));
    EXPECT_TRUE(p.drawing.DrawingChanged);
    ChangeLayers(p, LayerChange::Toggle, 5);
    EXPECT_EQ(LineLayers(), (Layers{1, 5, -5, 7}));
    EXPECT_EQ(StrokeLayers(), (Layers{-1, 5}));
    EXPECT_EQ(CircleLayers(), (Layers{-5, 2}));
}

TEST_P(LayerStores, ShowMakesOneLayerVisibleAndShowAllEveryLayer)
{
    ChangeLayers(p, LayerChange::Show, 5);
    EXPECT_EQ(LineLayers(), (Layers{1, 5, 5, 7}));
    EXPECT_EQ(StrokeLayers(), (Layers{-1, 5}));
    EXPECT_EQ(CircleLayers(), (Layers{5, 2}));
    ChangeLayers(p, LayerChange::ShowAll, 0);
    EXPECT_EQ(LineLayers(), (Layers{1, 5, 5, 7}));
    EXPECT_EQ(StrokeLayers(), (Layers{1, 5}));
    EXPECT_EQ(CircleLayers(), (Layers{5, 2}));
}

TEST_P(LayerStores, ALayerWithoutRecordsChangesNothing)
{
    ChangeLayers(p, LayerChange::Toggle, 9);
    ChangeLayers(p, LayerChange::Show, 0);
    EXPECT_EQ(LineLayers(), (Layers{1, 5, -5, 7}));
    EXPECT_EQ(StrokeLayers(), (Layers{-1, 5}));
    EXPECT_FALSE(p.drawing.DrawingChanged);
}

TEST_P(LayerStores, PartitionMovesWholeRecordsInEachStoreAlone)
{
    p.lines.Pen[3] = 3.204f;
    PartitionStores(p);
    // The hidden third line and the last one change places, pens and all.
    EXPECT_EQ(LineXs(), (Layers{1, 5, 7, -5}));
    EXPECT_EQ(LineLayers(), (Layers{1, 5, 7, -5}));
    EXPECT_EQ(p.lines.Pen[4], 3.204f);
    EXPECT_EQ(p.lines.Pen[3], 15.0f);
    EXPECT_EQ(p.lines.LineCount, 4);
    // Strokes -1, 5 and circles -5, 2 exchange their two records.
    EXPECT_EQ(StrokeXs(), (Layers{5, -1}));
    EXPECT_EQ(StrokeLayers(), (Layers{5, -1}));
    EXPECT_EQ(CircleXs(), (Layers{2, -5}));
    EXPECT_EQ(CircleLayers(), (Layers{2, -5}));
    EXPECT_EQ(p.circles.Radius[1], 1.0f);
    EXPECT_EQ(p.text.TextCount, 2);
    EXPECT_TRUE(p.drawing.DrawingChanged);
}

INSTANTIATE_TEST_SUITE_P(TextStore, LayerStores, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& mode) { return mode.param ? "Expanded" : "Plain"; });
