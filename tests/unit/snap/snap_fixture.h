// A fresh program fed by a headless input script, with records put straight into the
// stores. A snap that waits for input the script does not give ends the run (RunEnded)
// after the host's idle time instead of hanging the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "platform/host_script.h"
#include "program.h"
#include "support/records.h"
#include "support/session.h"

// The body, then the end the dispatcher gives its row for the outcome.
inline void RunAsRow(Program& p, const char* code, CommandBody body)
{
    EndCommand(p, *FindRow(code), body(p), p.prompt.callX, p.prompt.callY);
}

inline std::vector<ScriptEvent> SnapScript(const std::string& script)
{
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(script, "", events, error)) {
        ADD_FAILURE() << "unusable script: " << error;
    }
    return events;
}

struct SnapRun {
    explicit SnapRun(const std::string& script = "") : host(SnapScript(script)) {}

    ScriptHost host;
    Platform sys{host};
    Program p{sys};
    TraceCapture capture{sys};

    int PutLine(float x1, float y1, float x2, float y2, float layer = 1.0f)
    {
        return PutLineRecord(p, x1, y1, x2, y2, 15.0f, layer);
    }
    int PutCircle(float cx, float cy, float r, int layer = 1)
    {
        CircleTable& ct = p.circles;
        int c = ++ct.CircleCount;
        ct.CentreX[c] = cx;
        ct.CentreY[c] = cy;
        ct.Radius[c] = r;
        ct.Layer[c] = static_cast<std::int16_t>(layer);
        return c;
    }
    void SetView(float scale, float offsetX, float offsetY)
    {
        p.view.ViewScale = scale;
        p.view.ViewOffsetX = offsetX;
        p.view.ViewOffsetY = offsetY;
    }
    // A chain whose current segment starts at (x, y) on the screen.
    void StartChainAt(float x, float y)
    {
        p.loop.ClickCount = 1;
        p.loop.SegmentX[1] = x;
        p.loop.SegmentY[1] = y;
    }
    std::vector<std::string> Trace() { return capture.Lines(); }
    bool Traced(const std::string& line)
    {
        for (const std::string& t : capture.Lines()) {
            if (t == line) {
                return true;
            }
        }
        return false;
    }
    // The trace lines that start with prefix.
    std::vector<std::string> TraceWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& t : capture.Lines()) {
            if (t.rfind(prefix, 0) == 0) {
                found.push_back(t);
            }
        }
        return found;
    }
};

// The pending point the snap left.
struct Point {
    float x, y;
};
inline void ExpectPending(const Program& p, Point want, const std::string& what)
{
    EXPECT_FLOAT_EQ(p.loop.PendingX, want.x) << what;
    EXPECT_FLOAT_EQ(p.loop.PendingY, want.y) << what;
}
