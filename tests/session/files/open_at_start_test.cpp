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
