// A drawing named on the command line: opened at start, fitted, named after its file; a
// missing, unreadable or damaged one leaves the program running with a word on the prompt line.
#include <gtest/gtest.h>

#include "support/session.h"
#include "unit/files/drawing_bytes.h"

namespace {

SessionOptions Opening(const std::string& name)
{
    SessionOptions options;
    options.passTitle = false;  // a named drawing goes straight to the drawing, no title
    options.prepare = [name](Program& p) { p.config.OpenAtStart = name; };
    return options;
}

TEST(OpenAtStart, LoadsTheDrawingWithoutTheTitleAndFitsIt)
{
    SessionOptions options = Opening("house.dwg");
    options.files["house.dwg"] = ManyLinesFile(20);
    Session s = RunSession("wait 1\n", options);
    EXPECT_EQ(s.dump["line_count"], 20);
    EXPECT_EQ(s.dump["drawing_name"], "HOUSE");
    EXPECT_EQ(s.dump["drawing_changed"], false);
    EXPECT_TRUE(s.TraceWith("DrawText \"Loading, (house.dwg)\"").size() >= 1);
    EXPECT_NE(s.dump["view"]["scale"], 1);  // fitted with zoom all
    EXPECT_TRUE(s.TraceWith("DrawText \"PLANDOR").empty());  // no title screen
}

// The regeneration of the opened drawing leaves replace mode behind; the loop draws its band
// in exclusive-or all the same, so a band drawn and moved leaves the screen an RD would show.
TEST(OpenAtStart, TheFirstRubberBandLeavesNoTrail)
{
    const std::string band = "click left 100 100\nmove 150 150\nmove 200 120\nmove 260 300\nmove 300 200\n";
    for (const char* file : {"house.dwg", "plan.dxf"}) {
        SessionOptions options = Opening(file);
        options.files["house.dwg"] = ManyLinesFile(20);
        options.files["plan.dxf"] = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n50\n21\n30\n0\nENDSEC\n0\nEOF\n";
        Session opened = RunSession(band, options);
        Session redrawn = RunSession("type RD\n" + band, options);
        ASSERT_EQ(opened.status, 0) << opened.failure;
        int differing = 0;
        for (int y = 15; y < 400; ++y) {
            for (int x = 1; x < 639; ++x) {
                differing += opened.Pixel(x, y) != redrawn.Pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << file;
        EXPECT_GT(opened.CountPixels(7, 1, 15, 638, 399), 0) << file << ": the band is on the screen";
    }
}

// The window's title follows the changed flag and the name after every command, typed or not.
TEST(OpenAtStart, TheTitleFollowsEveryCommand)
{
    SessionOptions options = Opening("house.dwg");
    options.files["house.dwg"] = ManyLinesFile(20);
    const struct {
        const char* script;
        const char* title;
    } cases[] = {
        {"wait 1\n", "PLANDOR - HOUSE.DWG"},
        {"type ER\n", "PLANDOR - HOUSE.DWG *"},
        {"type ER\nclick middle\ntype DS\nkey enter\n", "PLANDOR - HOUSE.DWG"},  // the click showed the *
        {"type ER\ntype DS\ntype flat\nkey enter\n", "PLANDOR - FLAT.DWG"},
        {"type ER\ntype DE\nkey esc\n", "PLANDOR - HOUSE.DWG *"},
    };
    for (const auto& c : cases) {
        Session s = RunSession(c.script, options);
        EXPECT_EQ(s.p().loop.WindowTitle, c.title) << c.script;
    }
}

TEST(OpenAtStart, AMissingDrawingSaysSoAndTheProgramRuns)
{
    Session s = RunSession("click left 100 100\nclick left 200 150\nclick middle\n", Opening("gone.dwg"));
    EXPECT_TRUE(s.Traced("DrawText \"New drawing (gone.dwg)\" 10 418 0 14"));
    EXPECT_TRUE(s.TraceWith("DrawText \"File (gone.dwg)").empty());
    EXPECT_TRUE(s.TraceWith("Pause").empty()) << "no key is waited for";
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(s.dump["drawing_name"], "GONE");  // a new drawing of that name
    EXPECT_EQ(s.status, 0);
}

TEST(OpenAtStart, ADamagedDrawingLoadsWhatIsWhole)
{
    SessionOptions options = Opening("broken.dwg");
    options.files["broken.dwg"] = DrawingFixture("truncated.dwg");
    Session s = RunSession("wait 1\n", options);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.dump["drawing_name"], "BROKEN");
    EXPECT_EQ(s.dump["drawing_changed"], false);
}

}  // namespace
