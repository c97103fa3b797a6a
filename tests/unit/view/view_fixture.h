// A fresh program on a host without a window, with records put straight into the stores
// and pointer buttons handed out one read at a time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>

#include "program.h"
#include "support/records.h"
#include "support/test_host.h"

// Each pointer read takes the next queued reading (none left: the pointer stays, no button),
// and the clock moves on by a millisecond at every read.
struct ViewTest : ::testing::Test {
    ViewTest()
    {
        host.scriptedPointer = true;
        host.msPerPoll = 1;
    }

    TestHost host;
    Platform sys{host};
    Program p{sys};

    // Appends a line record directly, bypassing the store's own rules.
    void PutLine(float x1, float y1, float x2, float y2, float pen = 15.0f, float layer = 1.0f)
    {
        PutLineRecord(p, x1, y1, x2, y2, pen, layer);
    }
    void PutStroke(float x1, float y1, float x2, float y2, float layer = 1.0f)
    {
        PutStrokeRecord(p, x1, y1, x2, y2, layer);
    }
    void PutCircle(float cx, float cy, float r, int layer = 1)
    {
        PutCircleRecord(p, cx, cy, r, layer);
    }
    // A move to (x, y) and a click there with the button, for the next waits for a button.
    void QueueClick(int x, int y, int button = ButtonLeft)
    {
        host.pointer.push_back({x, y, 0});
        host.pointer.push_back({x, y, button});
        host.pointer.push_back({x, y, 0});
    }
    void SetView(float scale, float offsetX, float offsetY)
    {
        p.view.ViewScale = scale;
        p.view.ViewOffsetX = offsetX;
        p.view.ViewOffsetY = offsetY;
    }
};
