// Moving a line's end to an intersection: the quadrant codes, the order lines are put in
// first, and which end MeetAt moves for crossing lines, short lines and vertical ones.
#include <gtest/gtest.h>

#include "draw/draw.h"
#include "program.h"
#include "unit/draw/draw_fixture.h"

namespace {

// Smaller y is higher on the screen, so the codes run 1, 2, 3, 4 counterclockwise from the upper
// right. A level point goes with the upper side on the right (1) but with the lower side on the
// left (3). A point with the same x gets 0 whatever its y, even on the centre itself.
TEST(QuadrantCode, SidesAsSeenOnTheScreen)
{
    struct Case {
        float x, y;
        int code;
    };
    const Case cases[] = {
        {15, 5, 1}, {15, 10, 1},   // right and above, or level
        {15, 15, 4},               // right and below
        {5, 15, 3}, {5, 10, 3},    // left and below, or level
        {5, 5, 2},                 // left and above
        {10, 5, 0}, {10, 15, 0}, {10, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuadrantCode(c.x, c.y, 10, 10), c.code) << c.x << ", " << c.y;
    }
}

// The return value tells whether the ends were exchanged. Equal x values leave the choice to y:
// (3, 9)-(3, 1) becomes (3, 1)-(3, 9).
TEST_F(DrawTest, OrderLinePutsTheSmallerXOrTheSmallerYOfAVerticalFirst)
{
    struct Case {
        Ends line, ordered;
        bool exchanged;
    };
    const Case cases[] = {
        {{10, 0, 0, 5}, {0, 5, 10, 0}, true},
        {{0, 5, 10, 0}, {0, 5, 10, 0}, false},
        {{3, 9, 3, 1}, {3, 1, 3, 9}, true},
        {{3, 1, 3, 9}, {3, 1, 3, 9}, false},
    };
    for (const Case& c : cases) {
        const int i = PutLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
        EXPECT_EQ(OrderLine(p, i), c.exchanged) << c.line;
        EXPECT_EQ(Line(i), c.ordered);
    }
}

// When the point lies within the line, the pick chooses the part that stays: (0, 0)-(10, 0) met at
// x 5 and picked at x 2 keeps 0 to 5. When the line stops short of the point, the end nearer to it
// is moved there, and a pick far from that end changes nothing.
TEST_F(DrawTest, MeetAtKeepsThePickedSideOrMovesTheNearerEnd)
{
    struct Case {
        const char* what;
        Ends line;
        float ix, iy, pickX, pickY;
        Ends result;
    };
    // Picks level with the point, slightly above it or beside a vertical line must give the same
    // result as picks on the line.
    const Case cases[] = {
        {"horizontal crossing, picked left", {0, 0, 10, 0}, 5, 0, 2, 0, {0, 0, 5, 0}},
        {"horizontal crossing, picked right", {0, 0, 10, 0}, 5, 0, 8, 0, {5, 0, 10, 0}},
        {"horizontal crossing, picked left above it", {0, 0, 10, 0}, 5, 0, 2, -1, {0, 0, 5, 0}},
        {"horizontal short of a point on the right", {0, 0, 10, 0}, 15, 0, 3, 0, {0, 0, 15, 0}},
        {"horizontal short of a point on the left", {0, 0, 10, 0}, -5, 0, 8, 0, {-5, 0, 10, 0}},
        {"sloped crossing, picked near its start", {0, 0, 10, 10}, 5, 5, 2, 2, {0, 0, 5, 5}},
        {"sloped crossing, picked near its end", {0, 0, 10, 10}, 5, 5, 8, 8, {5, 5, 10, 10}},
        {"sloped short, point beyond its end", {0, 0, 10, 10}, 15, 15, 3, 3, {0, 0, 15, 15}},
        {"sloped short, point before its start", {0, 0, 10, 10}, -5, -5, 3, 3, {-5, -5, 10, 10}},
        {"rising, point beyond its end", {0, 10, 10, 0}, 15, -5, 5, 5, {0, 10, 15, -5}},
        {"rising, point before its start", {0, 10, 10, 0}, -5, 15, 5, 5, {-5, 15, 10, 0}},
        {"vertical crossing, picked above", {5, -10, 5, 10}, 5, 0, 5, -4, {5, -10, 5, 0}},
        {"vertical crossing, picked below beside it", {5, -10, 5, 10}, 5, 0, 6, 4, {5, 0, 5, 10}},
        {"vertical below the point", {5, 2, 5, 10}, 5, 0, 5, 6, {5, 0, 5, 10}},
        {"vertical above the point", {5, -10, 5, -2}, 5, 0, 4, -6, {5, -10, 5, 0}},
    };
    for (const Case& c : cases) {
        const int i = PutLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
        // Cleared for each case, since a flag left by the case before would hide a call that does
        // not set it.
        p.drawing.DrawingChanged = false;
        MeetAt(p, i, c.ix, c.iy, c.pickX, c.pickY);
        EXPECT_EQ(Line(i), c.result) << c.what;
        EXPECT_TRUE(p.drawing.DrawingChanged) << c.what;
    }
}

}  // namespace
