// The spatial index selects the records a view can show and keeps their order: the
// regeneration through it paints what the plain scan of every record paints, at any view
// and after any change of the stores.
#include <algorithm>
#include <random>
#include <vector>

#include "store/spatial_index.h"
#include "store/store.h"
#include "view/view.h"
#include "view_fixture.h"

namespace {

// A seeded drawing of short and long lines (some dashed, some coloured, some hidden),
// strokes and circles, spread over a few hundred drawing units.
void FillRandomly(Program& p, std::uint32_t seed, int lines, int strokes, int circles)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> where(-50.0f, 700.0f), length(-150.0f, 150.0f), small(-4.0f, 4.0f);
    for (int i = 0; i < lines; ++i) {
        const float x = where(random), y = where(random);
        const float pen = MakePen(1 + static_cast<int>(random() % 15), random() % 7 == 0 ? 204 : 0);
        PutLineRecord(p, x, y, x + length(random), y + (random() % 5 == 0 ? 0.0f : length(random)), pen,
                      random() % 13 == 0 ? -1.0f : 1.0f);
    }
    for (int i = 0; i < strokes; ++i) {
        const float x = where(random), y = where(random);
        PutStrokeRecord(p, x, y, x + small(random), y + small(random), random() % 11 == 0 ? -2.0f : 1.0f);
    }
    for (int i = 0; i < circles; ++i) {
        PutCircleRecord(p, where(random), where(random), 1.0f + std::abs(length(random)), random() % 9 == 0 ? -1 : 1);
    }
}

struct ScreenViews : ViewTest {
    // The regeneration with and without the index at the view; the screens must be equal.
    void ExpectSameScreen(const char* what)
    {
        p.index.plainScan = true;
        RedrawView(p, Repaint::WholeScreen);
        const Framebuffer plain = sys.screen;
        p.index.plainScan = false;
        RedrawView(p, Repaint::WholeScreen);
        ASSERT_TRUE(p.lines.LineCount == 0 || p.index.lines.built) << "the index was asked";
        ASSERT_TRUE(plain.pixels == sys.screen.pixels)
            << what << " at view " << p.view.ViewScale << " / " << p.view.ViewOffsetX << " / " << p.view.ViewOffsetY;
    }
    void RandomViews(std::mt19937& random, int count, const char* what)
    {
        std::uniform_real_distribution<float> scale(0.05f, 60.0f), offset(-700.0f, 60.0f);
        for (int k = 0; k < count; ++k) {
            SetView(k % 5 == 0 ? 1.0f : scale(random), offset(random), offset(random));
            ExpectSameScreen(what);
        }
    }
};

}  // namespace

TEST_F(ScreenViews, TheIndexPaintsWhatThePlainScanPaints)
{
    FillRandomly(p, 41, 3000, 900, 120);  // the text store holds 1000 at first
    std::mt19937 random(7);
    RandomViews(random, 60, "a fresh drawing");
    // Zoomed in on a corner, on an edge, and far beside the drawing.
    for (const auto& [scale, ox, oy] : {std::tuple{20.0f, 40.0f, 30.0f}, {8.0f, -690.0f, -300.0f},
                                       {50.0f, -123.4f, -456.7f}, {3.0f, 5000.0f, 5000.0f}}) {
        SetView(scale, ox, oy);
        ExpectSameScreen("a chosen view");
    }
}

TEST_F(ScreenViews, EveryChangeOfTheStoresIsSeen)
{
    FillRandomly(p, 5, 1500, 800, 40);
    std::mt19937 random(11);
    RandomViews(random, 5, "before the changes");
    // Each change comes after a query made the grid of the records as they were.
    p.lines.X1[17] += 300.0f;
    RandomViews(random, 5, "a record moved in place");
    RemoveLine(p, 3);
    RandomViews(random, 5, "a record removed by exchange");
    EraseLast(p);
    RandomViews(random, 5, "the last record erased");
    ASSERT_TRUE(Unerase(p));
    RandomViews(random, 5, "the record taken back");
    ASSERT_TRUE(AddLine(p, -40.0f, -40.0f, 900.0f, 900.0f, MakePen(14, 0), 1.0f));
    RandomViews(random, 5, "a long record added");
    p.text.X2[9] = -300.0f;
    RandomViews(random, 5, "a stroke moved");
    p.lines.Layer[40] = -p.lines.Layer[40];
    RandomViews(random, 5, "a layer changed");
    ResetStore(p);
    RandomViews(random, 3, "an empty drawing");
    FillRandomly(p, 6, 1, 1, 1);
    RandomViews(random, 5, "one record of each kind");
}

// The query against every record's bounds, one by one.
TEST(SpatialIndex, FindsExactlyTheRecordsWhoseBoundsMeetInStoreOrder)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> where(-1000.0f, 1000.0f), span(0.0f, 400.0f);
    const int count = 2500;
    std::vector<float> x1(count + 1), y1(count + 1), x2(count + 1), y2(count + 1);
    for (int i = 1; i <= count; ++i) {
        x1[i] = where(random);
        y1[i] = where(random);
        x2[i] = i % 3 == 0 ? x1[i] : x1[i] + span(random) - 200.0f;  // vertical ones too
        y2[i] = y1[i] + span(random) - 200.0f;
    }
    RecordGrid grid;
    std::vector<int> found;
    for (int k = 0; k < 200; ++k) {
        const float x = where(random), y = where(random), w = span(random) * (k % 4 == 0 ? 0.01f : 1.0f);
        const DrawingRect rect{x, y, x + w, y + w * 0.6f};
        ASSERT_TRUE(RecordsMeeting(grid, &x1[1], &y1[1], &x2[1], &y2[1], count, rect, found));
        std::vector<int> expected;
        for (int i = 1; i <= count; ++i) {
            if (std::max(x1[i], x2[i]) >= rect.xlo && std::min(x1[i], x2[i]) <= rect.xhi &&
                std::max(y1[i], y2[i]) >= rect.ylo && std::min(y1[i], y2[i]) <= rect.yhi) {
                expected.push_back(i);
            }
        }
        ASSERT_EQ(found, expected) << "query " << k;
    }
    // A rectangle over everything: no selection, the caller scans all.
    EXPECT_FALSE(RecordsMeeting(grid, &x1[1], &y1[1], &x2[1], &y2[1], count, {-5000, -5000, 5000, 5000},
                                found));
    // Still so for the records as the grid saw them after one has gone far beyond them; the
    // next narrower query finds it where it went.
    x1[7] = x2[7] = 40000.0f;
    EXPECT_FALSE(RecordsMeeting(grid, &x1[1], &y1[1], &x2[1], &y2[1], count, {-5000, -5000, 5000, 5000},
                                found));
    ASSERT_TRUE(RecordsMeeting(grid, &x1[1], &y1[1], &x2[1], &y2[1], count,
                               {39999.0f, y1[7] - 1.0f, 40001.0f, y1[7] + 1.0f}, found));
    EXPECT_EQ(found, std::vector<int>{7});
}
