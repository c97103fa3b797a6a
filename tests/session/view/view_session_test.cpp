// The view commands in whole sessions: typed codes, clicks and the idle clock.
#include <gtest/gtest.h>

#include "support/session.h"
#include "view/view.h"

namespace {

// One line from (100, 100) to (300, 200), drawn with the mouse at the start-up view.
const char* const OneLine = "click left 100 100\nclick left 300 200\nclick middle\n";

float Real(const nlohmann::json& value)
{
    return value.get<float>();
}

}  // namespace

TEST(ViewSession, ZoomWindowOfZeroSizeOnlyRedraws)
{
    Session s = RunSession(std::string(OneLine) +
                           "type za\n"
                           "dump fitted.json\n"
                           "type zw\nclick left 200 100\nclick left 200 300\nwait 1\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    nlohmann::json fitted = s.DumpFile("fitted.json");
    EXPECT_EQ(s.dump["view"]["scale"], fitted["view"]["scale"]);
    EXPECT_EQ(s.dump["view"]["offset_x"], fitted["view"]["offset_x"]);
    EXPECT_EQ(s.dump["view"]["offset_y"], fitted["view"]["offset_y"]);
    EXPECT_EQ(s.dump["tones"], 0);
    EXPECT_EQ(s.dump["line_count"], 1);
    // The fitted line still runs corner to corner of the drawing area.
    EXPECT_GT(s.CountPixels(15, 1, 15, 638, 399), 600);
    EXPECT_EQ(s.TraceWith("DrawBox 0 14 639 400 15 0").size(), 3u) << "start-up, ZA and ZW";
    EXPECT_GT(s.CountPixels(0, 10, 4, 490, 11), 100) << "the menu bar's text";
}

TEST(ViewSession, TypedCornersAreOffsetsFromTheChainsLastPointAndFromTheFirstCorner)
{
    // The chain ends at (300, 200); the window runs from there to 100 left and 50 up.
    Session s = RunSession(std::string(OneLine) + "type zw\ntype 0,0\nkey enter\ntype -100,50\nkey enter\nwait 1\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    const View& v = s.p().view;
    EXPECT_NEAR(v.ViewScale, 0.98f * 6.39f, 1e-4);
    EXPECT_NEAR(ToScreenX(v, 250), 319.5, 0.01);
    EXPECT_NEAR(ToScreenY(v, 175), 206.5, 0.01);
    EXPECT_TRUE(s.Traced("DrawText \"Locate first corner 0\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Locate 2nd corner -\" 10 418 0 14"));
}

TEST(ViewSession, EscAtEitherCornerLeavesTheView)
{
    for (const char* corners : {"key esc\n", "click left 100 100\nmove 200 200\nkey esc\n", "type 5\nkey esc\n"}) {
        Session s = RunSession(std::string(OneLine) + "type zw\n" + corners + "wait 1\n");
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["view"]["scale"], 1) << corners;
        EXPECT_EQ(s.dump["view"]["offset_x"], 0) << corners;
        EXPECT_EQ(s.dump["command_code"], "") << corners;
        // No rubber rectangle and no prompt stay behind.
        EXPECT_EQ(s.CountPixels(7, 1, 15, 638, 398), 0) << corners;
    }
}

TEST(ViewSession, ZoomInThenOutAboutOnePointGivesTheScaleBack)
{
    // The drawing point under (200, 150) comes to the centre (319.5, 199.5) with ZI; ZO
    // clicked there keeps it there.
    Session s = RunSession(std::string(OneLine) +
                           "type zi\nclick left 200 150\n"
                           "dump in.json\n"
                           "type zo\nclick left 320 200\nwait 1\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    nlohmann::json in = s.DumpFile("in.json");
    EXPECT_NEAR(Real(in["view"]["scale"]), 1 / 0.7f, 1e-6);
    EXPECT_NEAR((200 + Real(in["view"]["offset_x"])) / 0.7f, 319.5, 1e-3);
    EXPECT_NEAR((150 + Real(in["view"]["offset_y"])) / 0.7f, 199.5, 1e-3);
    const View& v = s.p().view;
    EXPECT_NEAR(v.ViewScale, 1.0f, 1e-6);
    EXPECT_NEAR(ToScreenX(v, 200), 319.5, 1.0);
    EXPECT_NEAR(ToScreenY(v, 150), 199.5, 1.0);
    EXPECT_EQ(v.SavedScale, Real(in["view"]["scale"]));
    EXPECT_EQ(s.dump["tones"], 0);
}

TEST(ViewSession, ZoomInOnAnEmptyDrawingBeepsAndSaysSo)
{
    Session s = RunSession("type zi\nclick left 320 200\nwait 2\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["view"]["scale"], 1);
    EXPECT_EQ(s.dump["view"]["offset_x"], 0);
    EXPECT_EQ(s.dump["tones"], 1);
    EXPECT_TRUE(s.Traced("Tone 2000 1"));
    EXPECT_TRUE(s.Traced("DrawText \"Zoom factor to large\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("Pause 1"));
    EXPECT_TRUE(s.Traced("DrawText \"Zoom factor to large\" 10 418 0 0"));
    EXPECT_EQ(s.dump["command_code"], "") << "ended as after Esc";
    EXPECT_EQ(s.dump["prompt_text"], "Enter Command ZI");
}

TEST(ViewSession, PanBringsThePickedPointToTheCentre)
{
    // A vertical line at x 100; picked at (100, 300) it moves to x 319.5, which rounds to 320.
    Session s = RunSession("click left 100 50\nclick left 100 350\nclick middle\n"
                           "type pa\nclick left 100 300\nwait 1\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["view"]["scale"], 1);
    EXPECT_EQ(Real(s.dump["view"]["offset_x"]), 219.5f);
    EXPECT_EQ(Real(s.dump["view"]["offset_y"]), -100.5f);
    // It ends at 350 - 100.5 = 249.5, which rounds to 250.
    EXPECT_EQ(s.CountPixels(15, 320, 15, 320, 250), 236);
    EXPECT_EQ(s.CountPixels(15, 1, 251, 638, 399), 0);
    EXPECT_EQ(s.CountPixels(15, 100, 15, 100, 399), 0) << "not where it was";
}

TEST(ViewSession, EscWhileTheCentreIsPickedKeepsTheView)
{
    for (const char* code : {"zi", "zo", "pa"}) {
        Session s = RunSession(std::string(OneLine) + "type " + code + "\nkey esc\nwait 1\n");
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.dump["view"]["scale"], 1) << code;
        EXPECT_EQ(s.dump["view"]["offset_x"], 0) << code;
        EXPECT_EQ(s.dump["tones"], 0) << code;
        EXPECT_TRUE(s.Traced("DrawText \"Locate new center of screen\" 10 418 0 0")) << code;
    }
}

TEST(ViewSession, FifteenIdleMinutesBlankTheScreenUntilThePointerMoves)
{
    Session s = RunSession(std::string(OneLine) +
                           "wait 901\nwait 0.001\nwait 0.001\nwait 0.001\nwait 0.001\nwait 0.001\n"
                           "screenshot blank.png\n"
                           "move 400 300\nwait 1\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    Framebuffer blank;
    std::string error;
    ASSERT_TRUE(ReadPng(s.Path("blank.png"), blank, error)) << error;
    for (std::uint8_t pixel : blank.pixels) {
        ASSERT_EQ(pixel, 0);
    }
    EXPECT_GT(s.CountPixels(15, 101, 101, 299, 199), 150) << "the line is back";
    EXPECT_EQ(s.Pixel(280, 479), 2) << "the status box is back";
    EXPECT_EQ(s.Pixel(0, 14), 15) << "the frame is back";
    EXPECT_GT(s.CountPixels(14, 284, 452, 460, 459), 0) << "the drawing name is back";
}

// While the main loop waits for input it tells the host when the blank is due, so that a
// host that blocks between polls wakes for it.
TEST(ViewSession, TheMainLoopTellsTheHostWhenTheIdleBlankIsDue)
{
    Session s = RunSession(std::string(OneLine) + "wait 100\nwait 0.001\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    // The run ends 30 s after the last event: 900 - 100 - 30 seconds are left then.
    const std::int64_t left = s.host->wakeAtMs - s.host->NowMs();
    EXPECT_GT(left, 769000);
    EXPECT_LT(left, 771000);
}

// The blank lasts until the pointer leaves where it was, also when the main loop was holding
// its position elsewhere (on the Ctrl axis of a running chain).
TEST(ViewSession, TheIdleBlankWaitsForAMoveWhileCtrlHoldsTheBand)
{
    Session s = RunSession("hold ctrl\nclick left 100 100\nmove 200 130\nwait 0.001\nwait 0.001\n"
                           "wait 901\nwait 0.001\nwait 0.001\nwait 0.001\nwait 0.001\nwait 0.001\n"
                           "screenshot blank.png\nmove 210 130\nwait 1\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    Framebuffer blank;
    std::string error;
    ASSERT_TRUE(ReadPng(s.Path("blank.png"), blank, error)) << error;
    int lit = 0;
    for (std::uint8_t pixel : blank.pixels) {
        lit += pixel != 0;
    }
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(s.Pixel(0, 14), 15) << "regenerated after the move";
}
