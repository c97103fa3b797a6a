// A line chain across view commands: picked up again at the same drawing point after the
// redraw, and left alone when the view command ran for an earlier key.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "numbers.h"
#include "support/session.h"
#include "view/view.h"

namespace {

struct Point {
    float x, y;
};

// The end points of dumped line i, in drawing units.
Point First(const Session& s, int i)
{
    const nlohmann::json& r = s.dump["lines"][i];
    return {r[0].get<float>(), r[1].get<float>()};
}
Point Second(const Session& s, int i)
{
    const nlohmann::json& r = s.dump["lines"][i];
    return {r[2].get<float>(), r[3].get<float>()};
}

void ExpectNear(Point got, Point want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// Line i runs between a and b, stored with the smaller x first.
void ExpectLineBetween(const Session& s, int i, Point a, Point b, const char* what)
{
    if (a.x > b.x) {
        std::swap(a, b);
    }
    ExpectNear(First(s, i), a, what);
    ExpectNear(Second(s, i), b, what);
}

TEST(ChainResume, ContinuesFromTheSameDrawingPointAfterAViewCommand)
{
    struct Case {
        const char* keys;
        bool viewChanges;
    };
    const Case cases[] = {{"za", true}, {"rd", false}, {"rg", false}};
    for (const Case& c : cases) {
        Session s = RunSession(std::string("click left 100 100\nclick left 200 150\ntype ") + c.keys +
                               "\nclick left 300 300\nclick middle\n");
        ASSERT_EQ(s.dump["line_count"], 2) << c.keys;
        EXPECT_EQ(s.dump["view"]["scale"] != 1, c.viewChanges) << c.keys;
        const View& v = s.p().view;
        Point clicked = {300 / v.ViewScale - v.ViewOffsetX, 300 / v.ViewScale - v.ViewOffsetY};
        ExpectLineBetween(s, 1, {200, 150}, clicked, c.keys);
    }
}

TEST(ChainResume, TheBandStartsAtTheNewScreenPosition)
{
    Session s = RunSession("click left 100 100\nclick left 200 150\ntype za\nmove 320 250\n");
    const View& v = s.p().view;
    int x = ToPixel(ToScreenX(v, 200));
    int y = ToPixel(ToScreenY(v, 150));
    EXPECT_TRUE(s.Traced("DrawLine " + std::to_string(x) + " " + std::to_string(y) + " 320 250 7 0"));
    EXPECT_EQ(s.dump["click_count"], 1);
}

// ZA with no chain keeps its code until the next key; a chain started afterwards must take
// its typed point, not snap back to its own start.
TEST(ChainResume, AnEarlierViewCommandDoesNotCatchATypedPoint)
{
    Session s = RunSession("click left 100 100\nclick left 200 150\nclick middle\ntype za\n"
                           "click left 300 200\ntype 3,4\nkey enter\nclick middle\n");
    ASSERT_EQ(s.dump["line_count"], 2);
    const View& v = s.p().view;
    Point start = {300 / v.ViewScale - v.ViewOffsetX, 200 / v.ViewScale - v.ViewOffsetY};
    ExpectLineBetween(s, 1, start, {start.x + 3, start.y - 4}, "3 right and 4 up of the click");
}

// A view command that ends at once (ZA on an empty drawing) leaves the chain running: no
// click on its start follows, so no line of length zero is stored.
TEST(ChainResume, AChainTheCommandLeftRunningIsNotClickedAgain)
{
    Session s = RunSession("click left 100 100\ntype za\nmove 250 220\nclick left 250 220\nclick middle\n");
    ASSERT_EQ(s.dump["line_count"], 1);
    ExpectLineBetween(s, 0, {100, 100}, {250, 220}, "from the first click to the second");
}

}  // namespace
