// The start in a folder where an ended run kept its unsaved drawing offers it: Y loads it as
// the unsaved drawing it was, N leaves it on disk; a save of the recovered drawing removes it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/session.h"
#include "unit/files/drawing_bytes.h"

TEST(RecoverySession, TheStartOffersAKeptDrawingAndNKeepsIt)
{
    struct Case {
        const char* file;
        bool offered;
    };
    const Case cases[] = {{"HOUSE.DWG.recovered", true}, {"HOUSE.DWG", false}, {"HOUSE.DWG.1-0a.new", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SessionOptions options;
        options.files[c.file] = DrawingFixture("complete.dwg");
        const std::string answer = c.offered ? "key n\n" : "";
        Session s = RunSession(answer + "click left 100 100\nclick left 200 100\nclick middle\n", options);
        // Under each other in the prompt box, and erased after the answer.
        for (const int colour : {14, 0}) {
            const std::string c_ = " " + std::to_string(colour);
            EXPECT_EQ(s.Traced("DrawText \"Recovered drawing found\" 10 418 0" + c_), c.offered);
            EXPECT_EQ(s.Traced(std::string("DrawText \"(") + c.file + ").\" 10 426 0" + c_), c.offered);
            EXPECT_EQ(s.Traced("DrawText \"Load it? Y/N\" 10 434 0" + c_), c.offered);
        }
        EXPECT_EQ(s.dump["line_count"], 1);  // the answer is no obstacle to drawing
        EXPECT_TRUE(std::filesystem::exists(s.Path(c.file)));
    }
}

TEST(RecoverySession, YLoadsItAsTheUnsavedDrawingAndItsSaveRemovesIt)
{
    SessionOptions options;
    options.files["house.dwg.recovered"] = DrawingFixture("complete.dwg");
    options.files["house.dwg"] = "the drawing as last saved";
    Session loaded = RunSession("key y\n", options);
    EXPECT_EQ(loaded.dump["drawing_name"], "HOUSE");
    EXPECT_TRUE(loaded.dump["drawing_changed"].get<bool>());
    EXPECT_EQ(loaded.dump["line_count"], 2);
    EXPECT_EQ(loaded.p().drawing.LoadedFile, "house.dwg");
    EXPECT_TRUE(std::filesystem::exists(loaded.Path("house.dwg.recovered")));

    Session saved = RunSession("key y\ntype DS\nkey enter\n", options);
    EXPECT_FALSE(saved.dump["drawing_changed"].get<bool>());
    EXPECT_EQ(saved.ReadFile("house.dwg"), DrawingFixture("complete.dwg"));
    EXPECT_FALSE(std::filesystem::exists(saved.Path("house.dwg.recovered")));
}
