// The mouse driver: clamping by the ranges, the shape masks, visibility, no driver at all.
#include <gtest/gtest.h>

#include "platform/pointer.h"
#include "support/session.h"

namespace {

// Pairs a host with a platform for one test. The host is declared first because the platform is
// built on it and must be destroyed before it.
struct Driver {
    TestHost host;
    std::unique_ptr<Platform> sys = std::make_unique<Platform>(host);

    // Only leaves the move with the host; the driver's position changes at the next Read.
    void UserMoves(int x, int y)
    {
        host.input.moved = true;
        host.input.moveX = x;
        host.input.moveY = y;
    }
    // Returns x, y and the buttons in that order, from one read of the pointer.
    std::array<int, 3> Read()
    {
        std::array<int, 3> r{};
        ReadPointer(*sys, r[0], r[1], r[2]);
        return r;
    }
};

} // namespace

TEST(Pointer, UserMovesAreClampedByTheRanges)
{
    struct Case {
        int xMin, xMax, yMin, yMax;
        int moveX, moveY;
        int x, y;
    };
    // A position outside a range lands on the nearer limit: with rows 14 to 400, a move to row 5
    // gives 14 and one to 470 gives 400.
    const Case cases[] = {
        {0, 639, 0, 479, 100, 200, 100, 200},
        {0, 639, 14, 400, 100, 5, 100, 14},
        {0, 639, 14, 400, 100, 470, 100, 400},
        {0, 560, 14, 400, 639, 200, 560, 200},
        {10, 20, 30, 40, -500, 9999, 10, 40},
        {20, 10, 40, 30, 15, 35, 15, 35},  // limits given in the other order
    };
    for (const Case& c : cases) {
        // A new driver for each case keeps the ranges of one from acting on the next.
        Driver d;
        SetPointerRange(*d.sys, AxisHorizontal, c.xMin, c.xMax);
        SetPointerRange(*d.sys, AxisVertical, c.yMin, c.yMax);
        d.UserMoves(c.moveX, c.moveY);
        std::array<int, 3> r = d.Read();
        EXPECT_EQ(r[0], c.x) << c.moveX;
        EXPECT_EQ(r[1], c.y) << c.moveY;
        // Reading uses up the move, so it cannot be applied a second time.
        EXPECT_FALSE(d.host.input.moved);
    }
}

TEST(Pointer, ReadPollsTheHostAndReportsTheButtons)
{
    Driver d;
    d.host.input.buttons = ButtonLeft | ButtonMiddle;
    std::array<int, 3> r = d.Read();
    // With no move waiting the driver reports the position it starts with, (320, 200).
    EXPECT_EQ(r, (std::array<int, 3>{320, 200, ButtonLeft | ButtonMiddle}));
    EXPECT_EQ(d.host.polls[static_cast<int>(InputRead::Pointer)], 1);
    // Without a new move the driver keeps its own position, even one the program set.
    MovePointer(*d.sys, 50, 60);
    EXPECT_EQ(d.Read()[0], 50);
}

TEST(Pointer, ANewRangePullsThePointerInsideAndMovesAreClamped)
{
    Driver d;
    TraceCapture trace(*d.sys);
    // The position is chosen to lie beyond both ranges set next.
    MovePointer(*d.sys, 600, 450);
    SetPointerRange(*d.sys, AxisHorizontal, 0, 560);
    SetPointerRange(*d.sys, AxisVertical, 14, 400);
    // The pointer is pulled in as soon as the range is set, with no read in between.
    EXPECT_EQ(d.sys->pointer.x, 560);
    EXPECT_EQ(d.sys->pointer.y, 400);
    MovePointer(*d.sys, -3, 2);
    EXPECT_EQ(d.sys->pointer.x, 0);
    EXPECT_EQ(d.sys->pointer.y, 14);
    SetPointerSpeedThreshold(*d.sys, 100);
    EXPECT_EQ(d.sys->pointer.speedThreshold, 100);
    // Calls are traced with the arguments as given, before clamping, so the line says -3 2
    // although the pointer went to (0, 14). The axis is written as a number, 0 for horizontal and
    // 1 for vertical.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"MovePointer 600 450", "SetPointerRange 0 0 560",
                                                       "SetPointerRange 1 14 400", "MovePointer -3 2",
                                                       "SetPointerSpeedThreshold 100"}));
}

TEST(Pointer, ResetCentresHidesAndFreesTheRanges)
{
    Driver d;
    TraceCapture trace(*d.sys);
    SetPointerRange(*d.sys, AxisVertical, 14, 400);
    MovePointer(*d.sys, 10, 20);
    ShowPointer(*d.sys);
    d.host.input.buttons = ButtonRight;
    // The read makes the driver take up the pressed button; without it the check for 0 after the
    // reset would prove nothing.
    d.Read();
    EXPECT_TRUE(ResetPointer(*d.sys));
    const PointerDriver& p = d.sys->pointer;
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 200);
    EXPECT_EQ(p.buttons, 0);
    EXPECT_EQ(p.yMin, 0);
    EXPECT_EQ(p.yMax, 479);
    EXPECT_EQ(p.xMax, 639);
    EXPECT_EQ(p.showCount, -1);
    EXPECT_EQ(trace.Lines().size(), 2u);  // reset, show and read are not traced
}

TEST(Pointer, ShowAndHideCountLikeADriver)
{
    struct Case {
        const char* calls;  // S show, H hide
        int count;
    };
    // The count starts at -1. Showing adds one but stops at 0, while hiding keeps subtracting, so
    // SHHS runs through 0, -1, -2 and ends at -1. Each extra hide needs its own show.
    const Case cases[] = {
        {"", -1}, {"S", 0}, {"SS", 0}, {"SH", -1}, {"SHH", -2}, {"SHHS", -1}, {"SHHSS", 0}, {"HHHSSSS", 0},
    };
    for (const Case& c : cases) {
        Driver d;
        for (const char* call = c.calls; *call; ++call) {
            (*call == 'S' ? ShowPointer : HidePointer)(*d.sys);
        }
        EXPECT_EQ(d.sys->pointer.showCount, c.count) << c.calls;
    }
}

TEST(Pointer, ShapeFillsBothMasksLowByteFirstAndIsTraced)
{
    Driver d;
    TraceCapture trace(*d.sys);
    std::array<std::uint8_t, 64> shape{};
    for (int i = 0; i < 64; ++i) {
        // The 64 bytes run from 1 to 253 in steps of 4 and are all different, so a swapped or
        // misplaced byte shows.
        shape[i] = static_cast<std::uint8_t>(i * 4 + 1);
    }
    SetPointerShape(*d.sys, 8, 7, shape);
    const PointerShape& s = d.sys->pointer.shape;
    EXPECT_EQ(s.hotX, 8);
    EXPECT_EQ(s.hotY, 7);
    // The first two bytes, 01 and 05, make 0x0501, the low byte coming first.
    EXPECT_EQ(s.screenMask[0], 0x0501);
    EXPECT_EQ(s.screenMask[15], 0x7D79);
    // The second mask starts at byte 32, whose value is 32 * 4 + 1 = 0x81, followed by 0x85.
    EXPECT_EQ(s.cursorMask[0], 0x8581);
    EXPECT_EQ(s.cursorMask[15], 0xFDF9);
    std::vector<std::string> lines = trace.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 26), "SetPointerShape 8 7 010509");
    // Each of the 64 bytes takes two hex digits, 128 in all. The trace keeps them in the order
    // given, so it ends in F9FD while the last mask word is 0xFDF9.
    EXPECT_EQ(lines[0].size(), std::string("SetPointerShape 8 7 ").size() + 128);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 4), "F9FD");
}

TEST(Pointer, WithoutADriverNothingMovesAndReadsAreZero)
{
    Driver d;
    d.sys->pointer.present = false;
    EXPECT_FALSE(ResetPointer(*d.sys));
    MovePointer(*d.sys, 10, 10);
    SetPointerRange(*d.sys, AxisHorizontal, 100, 200);
    ShowPointer(*d.sys);
    d.UserMoves(5, 5);
    d.host.input.buttons = ButtonLeft;
    // A move and a pressed button are waiting at the host, yet neither comes through.
    EXPECT_EQ(d.Read(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(d.host.polls[static_cast<int>(InputRead::Pointer)], 1);  // still polls, so the run can end
    // The range and the show count keep their starting values, so the calls above had no effect.
    EXPECT_EQ(d.sys->pointer.xMin, 0);
    EXPECT_EQ(d.sys->pointer.showCount, -1);
}
