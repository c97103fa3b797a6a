// Whole runs with the spatial index and with the plain scan of every record: the same
// screens at every step, the same dumps, whatever changed the stores in between (drawing,
// text in expanded memory, undo and redo, a window move, a saved drawing loaded again).
#include <string>

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

int Differences(const Framebuffer& a, const Framebuffer& b)
{
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        differ += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return differ;
}

Framebuffer ScreenFile(const Session& s, const std::string& name)
{
    Framebuffer screen;
    std::string error;
    EXPECT_TRUE(ReadPng(s.Path(name), screen, error)) << name << ": " << error;
    return screen;
}

// A chain of lines, text, zooms in about two points, undo and redo, a window move, ZA, a
// save and a load, with a screenshot after each step.
const char* const Steps[] = {
    "click left 100 100\nclick left 300 150\nclick left 320 300\nclick left 90 310\nclick middle\n",
    "type TZ\ntype 20\nkey enter\ntype TP\nclick left 120 200\ntype PLAN\nkey enter\nkey esc\n",
    "type ZI\nclick left 140 200\n",
    "type ZI\nclick left 200 180\n",
    "type UN\n",
    "type RG\n",
    "type UR\ntype RG\n",
    "type ZA\n",
    "type WM\nclick left 80 90\nclick left 330 320\nclick left 200 200\nclick left 260 240\n",
    "type ZI\nclick left 300 220\n",
    "type DS\ntype HOUSE\nkey enter\ntype ED\ntype Y\ntype DL\ntype HOUSE\nkey enter\n",
    "type ZI\nclick left 250 250\ntype RD\n",
};

}  // namespace

TEST(IndexSession, EveryStepPaintsWhatThePlainScanPaints)
{
    std::string script;
    int step = 0;
    for (const char* s : Steps) {
        script += std::string(s) + "screenshot step" + std::to_string(step++) + ".png\n";
    }
    SessionOptions indexed;
    indexed.trace = false;  // with the trace on, every record is visited anyway
    SessionOptions plain = indexed;
    plain.prepare = [](Program& p) { p.index.plainScan = true; };
    Session a = RunSession(script, indexed);
    Session b = RunSession(script, plain);
    ASSERT_EQ(a.status, 0) << a.failure;
    ASSERT_EQ(b.status, 0) << b.failure;
    EXPECT_TRUE(a.p().index.lines.built) << "the index was used";
    for (int k = 0; k < step; ++k) {
        const std::string name = "step" + std::to_string(k) + ".png";
        EXPECT_EQ(Differences(ScreenFile(a, name), ScreenFile(b, name)), 0) << name;
    }
    EXPECT_EQ(a.dump, b.dump);
    EXPECT_GE(a.dump["line_count"].get<int>(), 1);
    EXPECT_GT(a.dump["text_count"].get<int>(), 10);
}

// With the trace on the regeneration names every record's call as it always did: the same
// trace with the index as with the plain scan.
TEST(IndexSession, TheTraceIsTheSame)
{
    const std::string script = std::string(Steps[0]) + Steps[1] + Steps[2] + Steps[3] + "type RG\n";
    SessionOptions plain;
    plain.prepare = [](Program& p) { p.index.plainScan = true; };
    Session a = RunSession(script);
    Session b = RunSession(script, plain);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_GT(a.TraceWith("DrawLine ").size(), 4U);
}
