// CA through the whole program: clicked and typed keys, the display box, the pointer while
// the calculator has it, and the keypad a regeneration repaints.
#include <gtest/gtest.h>

#include "platform/kit.h"
#include "support/session.h"

namespace {

// Centres of some keys: column x, row y (the status area starts at 399).
constexpr const char* Click7 = "click left 522 405\n";
constexpr const char* Click2 = "click left 538 427\n";
constexpr const char* ClickPlus = "click left 570 437\n";
constexpr const char* ClickSqr = "click left 595 457\n";

// Whether the display box shows exactly this text in colour 15 on black.
void ExpectDisplay(const Session& s, const std::string& text)
{
    TestHost host;
    Platform alone(host);
    SetViewport(alone, 516, 463, 638, 478);
    DrawText(alone, text, 4, 3, 0, 15);
    for (int y = 463; y <= 478; ++y) {
        for (int x = 516; x <= 638; ++x) {
            ASSERT_EQ(s.Pixel(x, y), alone.screen.At(x, y)) << '"' << text << "\" at " << x << "," << y;
        }
    }
}

TEST(CalculatorSession, ClickedAndTypedKeysCompute)
{
    Session s = RunSession(std::string("type CA\n") + Click7 + ClickPlus + Click2 + "key enter\n" +
                           "type 3\n" + ClickSqr + "key esc\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    const auto& calc = s.dump["calculator"];
    EXPECT_EQ(calc["entry1"], " 3") << "7 + 2 = 9, then the root of the first entry";
    EXPECT_EQ(calc["entry2"], "3");
    EXPECT_EQ(calc["display"], " 3");
    EXPECT_EQ(calc["pending_op"], 4);
    ExpectDisplay(s, " 3");
    EXPECT_EQ(s.dump["line_count"], 0) << "the clicks drew nothing";
    // The drawing area and the prompt box are as a run without CA leaves them.
    Session plain = RunSession("");
    for (int y = 15; y <= 478; ++y) {
        for (int x = 1; x <= (y < 399 ? 638 : 279); ++x) {
            ASSERT_EQ(s.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(CalculatorSession, BackslashClicksAtThePointerAndDeleteClears)
{
    Session s = RunSession("type CA\nmove 522 405\nkey \\\ndump mid.json\nkey del\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.DumpFile("mid.json")["calculator"]["entry1"], "7");
    EXPECT_EQ(s.dump["calculator"]["entry1"], "");
    ExpectDisplay(s, "");
}

TEST(CalculatorSession, ThePointerKeepsToTheKeypadUntilEsc)
{
    Session s = RunSession("type CA\nmove 100 100\ndump inside.json\nkey esc\nmove 100 100\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    const auto inside = s.DumpFile("inside.json")["pointer"];
    EXPECT_EQ(inside["x"], 521);
    EXPECT_EQ(inside["y"], 406);
    EXPECT_EQ(inside["x_range"], nlohmann::json::parse("[521, 634]"));
    EXPECT_EQ(inside["y_range"], nlohmann::json::parse("[406, 456]"));
    EXPECT_EQ(s.dump["pointer"]["x"], 100);
    EXPECT_EQ(s.dump["pointer"]["y_range"], nlohmann::json::parse("[14, 400]"));
    // The calculator's own shape while it runs, the crosshair again afterwards.
    const std::vector<std::string> shapes = s.TraceWith("SetPointerShape ");
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_NE(shapes[1], shapes[0]);
    EXPECT_EQ(shapes[2], shapes[0]);
    EXPECT_TRUE(s.Traced("SetViewport 515 399 639 479"));
}

// The state survives leaving: only the active entry starts at the first again.
TEST(CalculatorSession, TheStateLastsFromOneRunToTheNext)
{
    Session s = RunSession("type CA\ntype 5+\nkey esc\ntype CA\ndump again.json\ntype 4=\nkey esc\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    const auto again = s.DumpFile("again.json")["calculator"];
    EXPECT_EQ(again["active"], 1);
    EXPECT_EQ(again["pending_op"], 4);
    EXPECT_EQ(s.dump["calculator"]["display"], " 54") << "the 4 joins the first entry";
}

// Digits being typed show until the next regeneration, which shows the last result.
TEST(CalculatorSession, ARegenerationShowsTheLastResult)
{
    Session s = RunSession("type CA\ntype 12+3=4\nkey esc\ndump typed.json\ntype RG\n");
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.DumpFile("typed.json")["calculator"]["entry2"], "4");
    ExpectDisplay(s, " 15");
}

}  // namespace
