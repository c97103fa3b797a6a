// Views that cannot carry the drawing are refused by every view change, and the old view kept.
#include <cmath>

#include "numbers.h"
#include "view_fixture.h"
#include "view/view.h"
#include "view/view_commands.h"

TEST(ViewFits, ScaleAndOffsetsWithinWhatTheMappingCarries)
{
    struct Case {
        const char* what;
        View view;
        bool fits;
    };
    const Case cases[] = {
        {"start-up view", {1, 0, 0, 0, 0, 0}, true},
        {"fitted to the largest storable drawing", {189.0f / 1e18f, 1e18f, -1e18f, 0, 0, 0}, true},
        {"zoomed in far", {1e15f, -5, 5, 0, 0, 0}, true},
        {"zoomed in too far", {1e16f, 0, 0, 0, 0, 0}, false},
        {"zoomed out too far: the screen reaches past the limit", {1e-20f, 0, 0, 0, 0, 0}, false},
        {"offset past the reach", {1, 1e20f, 0, 0, 0, 0}, false},
        {"zero scale", {0, 0, 0, 0, 0, 0}, false},
        {"negative scale", {-1, 0, 0, 0, 0, 0}, false},
        {"infinite offset", {1, INFINITY, 0, 0, 0, 0}, false},
        {"NaN offset", {1, 0, NAN, 0, 0, 0}, false},
        {"NaN scale", {NAN, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewFits(c.view), c.fits) << c.what;
    }
}

// Zooming out far enough makes the view refuse; panning at that scale then runs the offsets
// towards the reach and is refused too. The view never leaves what the drawing can carry.
TEST_F(ViewTest, FarZoomOutAndPanKeepAViewThatFits)
{
    PutLine(0, 0, 100, 10);
    int refusals = 0;
    for (int i = 0; i < 230; ++i) {
        const int tonesBefore = sys.tones;
        QueueClick(320, 200);
        Cmd_ZO(p);
        refusals += sys.tones - tonesBefore;
        ASSERT_TRUE(ViewFits(p.view)) << "after ZO " << i + 1;
    }
    EXPECT_GT(refusals, 100);  // zooming out stopped long before the 230th
    const View zoomedOut = p.view;
    int panRefusals = 0;
    for (int i = 0; i < 3; ++i) {
        const int tonesBefore = sys.tones;
        QueueClick(0, 14);
        Cmd_PA(p);
        panRefusals += sys.tones - tonesBefore;
        ASSERT_TRUE(ViewFits(p.view)) << "after PA " << i + 1;
    }
    EXPECT_GE(panRefusals, 1);
    EXPECT_EQ(p.view.ViewScale, zoomedOut.ViewScale);
}

TEST_F(ViewTest, ZoomAllOfTheLargestStorableDrawingFits)
{
    PutLine(-1e18f, -1e18f, 1e18f, 1e18f);
    Cmd_ZA(p);
    EXPECT_EQ(sys.tones, 0);
    EXPECT_NE(p.view.ViewScale, 1);
    EXPECT_TRUE(ViewFits(p.view));
}

TEST_F(ViewTest, ZoomAllOfATinyDrawingIsRefused)
{
    PutLine(0, 0, 1e-30f, 1e-30f);
    SetView(2, 3, 4);
    Cmd_ZA(p);
    EXPECT_EQ(sys.tones, 1);
    EXPECT_EQ(p.view.ViewScale, 2);
    EXPECT_EQ(p.view.ViewOffsetX, 3);
}

// ZL exchanges with the saved view only while that one fits.
TEST_F(ViewTest, ZoomLastToAViewThatDoesNotFitIsRefused)
{
    SetView(2, 3, 4);
    p.view.SavedScale = 1e-30f;
    p.view.SavedOffsetX = 1e30f;
    Cmd_ZL(p);
    EXPECT_EQ(sys.tones, 1);
    EXPECT_EQ(p.view.ViewScale, 2);
    EXPECT_EQ(p.view.SavedScale, 1e-30f);
}
