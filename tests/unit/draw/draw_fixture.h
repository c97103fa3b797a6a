// A fresh program on a host without input for the drawing commands' geometry, with records
// put straight into the line store and read back as plain endpoint lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/speaker.h"
#include "program.h"
#include "support/records.h"
#include "support/test_host.h"

// The endpoints of one record.
struct Ends {
    float x1, y1, x2, y2;
    bool operator==(const Ends&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Ends& e)
{
    return out << "(" << e.x1 << ", " << e.y1 << ")-(" << e.x2 << ", " << e.y2 << ")";
}

// Endpoints equal within a small tolerance, for values that went through sines and cosines.
inline ::testing::AssertionResult EndsNear(const Ends& actual, const Ends& expected, float tolerance = 1e-4f)
{
    const float a[4] = {actual.x1, actual.y1, actual.x2, actual.y2};
    const float e[4] = {expected.x1, expected.y1, expected.x2, expected.y2};
    for (int k = 0; k < 4; ++k) {
        if (!(a[k] - e[k] <= tolerance && e[k] - a[k] <= tolerance)) {
            return ::testing::AssertionFailure() << actual << " is not " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

struct DrawTest : ::testing::Test {
    TestHost host;
    Platform sys{host};
    Program p{sys};

    // Appends a record directly, bypassing the store's own rules.
    int PutLine(float x1, float y1, float x2, float y2, float pen = 15.0f, float layer = 1.0f)
    {
        return PutLineRecord(p, x1, y1, x2, y2, pen, layer);
    }
    Ends Line(int i) const
    {
        const LineStore& ls = p.lines;
        return {ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]};
    }
    // The segment of the line sequence now being finished, screen coordinates.
    void SetSegment(float xs, float ys, float xe, float ye)
    {
        LoopState& lp = p.loop;
        lp.SegmentX[1] = xs;
        lp.SegmentY[1] = ys;
        lp.SegmentX[2] = xe;
        lp.SegmentY[2] = ye;
    }
    // A store whose last free slot is taken `free` slots from now (it cannot grow at its
    // initial size).
    void FillStoreLeaving(int free)
    {
        p.lines.LineCount = p.lines.LineCapacity - free;
    }
};
