// Typed relative points: numbers, feet and inches, slopes and angles.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/frame.h"

TEST(PointSyntax, ReadsEveryForm)
{
    struct Case {
        const char* text;
        float dx, dy;
    };
    const Case cases[] = {
        {"3,4", 3, 4},          {"-3,-4", -3, -4},      {"5", 5, 0},            {"", 0, 0},
        {".5,-.25", 0.5f, -0.25f},
        // feet and inches: the inches take the sign of the feet
        {"2'6,0", 30, 0},       {"-5'6", -66, 0},       {"0,2'6", 0, 30},       {"0,-2'6", 0, -30},
        {"3',1", 36, 1},        {"0'-6,0", -6, 0},
        // slope: rise over a run of |dx|
        {"10,3/4", 10, 7.5f},   {"-10,3/4", -10, 7.5f}, {"10,-3/4", 10, -7.5f}, {"10,1/0", 10, 0},
        {"10,3/", 10, 0},
        // angle in degrees; straight up or down takes the length of dx
        {"10,45D", 10, 10},     {"10,45d", 10, 10},     {"-10,45D", -10, 10},   {"10,-45D", 10, -10},
        {"10,90D", 0, 10},      {"10,-90D", 0, -10},    {"10,270D", 0, 10},     {"-10,90D", 0, -10},
        {"10,0D", 10, 0},
        // letters read as 0
        {"abc", 0, 0},          {"abc,xyz", 0, 0},      {"x,4", 0, 4},
    };
    for (const Case& c : cases) {
        const TypedPoint point = ParsePointText(c.text, /*viewScale=*/1, PointParts::Both);
        EXPECT_FLOAT_EQ(point.dx, c.dx) << c.text;
        EXPECT_FLOAT_EQ(point.dy, c.dy) << c.text;
    }
}

TEST(PointSyntax, SlopeAndAngleOffsetsBeyond32000PixelsBecomeZero)
{
    struct Case {
        const char* text;
        float viewScale;
        float dy;
    };
    const Case cases[] = {
        {"100,1/1", 320, 100},   {"100,1/1", 320.1f, 0},  {"100,45D", 1000, 0},    {"100,-45D", 1000, 0},
        {"10,89.99D", 1, 0},     {"10,60D", 1, 17.320508f},
        // the plain form has no guard
        {"0,100", 1000, 100},
    };
    for (const Case& c : cases) {
        const TypedPoint point = ParsePointText(c.text, c.viewScale, PointParts::Both);
        EXPECT_FLOAT_EQ(point.dy, c.dy) << c.text << " at scale " << c.viewScale;
    }
}

TEST(PointSyntax, LengthOnlyReadsTheXPart)
{
    const TypedPoint point = ParsePointText("2'6,4", 1, PointParts::XOnly);
    EXPECT_FLOAT_EQ(point.dx, 30);
    EXPECT_FLOAT_EQ(point.dy, 0);
}

// Numbers a 32-bit real cannot hold, or beyond the drawing's limit, refuse the point in
// every place a number can stand; tiny ones read as 0.
TEST(PointSyntax, NumbersTheDrawingCannotHoldRefuseThePoint)
{
    struct Case {
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {"9d98", false},     {"-9d98", false},     {"1e39", false},      {"3.4e38", false},
        {"0,9d98", false},   {"0,-1e39", false},   {"1e39'0,0", false},  {"0,1e39D", false},
        {"1e39,3/4", false}, {"1d-300", true},     {"1d-300,1d-300", true},
        {"1e18,-1e18", true}, {"10,3/1e39", true},  {"3,4", true},
    };
    for (const Case& c : cases) {
        const TypedPoint point = ParsePointText(c.text, /*viewScale=*/1, PointParts::Both);
        EXPECT_EQ(point.fits, c.fits) << c.text;
        if (c.fits) {
            EXPECT_TRUE(std::isfinite(point.dx) && std::isfinite(point.dy)) << c.text;
        }
    }
    EXPECT_FALSE(ParsePointText("9d98", 1, PointParts::XOnly).fits);
}
