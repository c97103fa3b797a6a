// Start-up through the whole program: its steps in order, the title screen and when it is
// skipped, the settings file, and the files that may be missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/session.h"

namespace {

// Each line must be in the trace, after the one before it.
void ExpectInOrder(const Session& s, const std::vector<std::string>& lines)
{
    size_t at = 0;
    for (const std::string& line : lines) {
        while (at < s.trace.size() && s.trace[at] != line) {
            ++at;
        }
        ASSERT_LT(at, s.trace.size()) << "missing or out of order: " << line;
        ++at;
    }
}

// A working directory with neither a settings file nor shape files, and no shipped ones.
SessionOptions NothingToRead()
{
    SessionOptions options;
    options.prepare = [](Program& p) {
        std::filesystem::remove(p.sys.workDir + "/config.fil");
        p.sys.dataDir = p.sys.workDir + "/no such folder";
    };
    return options;
}

// One version from the build: 2.0.x, whose first two numbers the title screen shows.
TEST(StartUpSession, TheTitleShowsTheBuildsVersion)
{
    const std::string version = PLANDOR_VERSION;
    EXPECT_TRUE(version.starts_with("2.0.")) << version;
    Session s = RunSession("");
    EXPECT_TRUE(s.Traced("DrawText \"PLANDOR v" + version.substr(0, version.rfind('.')) + "\" 130 100 0 1"));
}

TEST(StartUpSession, TheStepsRunInTheirOrder)
{
    SessionOptions options;
    options.files["config.fil"] = " 12 \n 8 \n";
    Session s = RunSession("", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    ExpectInOrder(s, {
        "DetectAdapter",
        "SetVideoMode 18",
        "DrawText \"PLANDOR v2.0\" 130 100 0 1",
        "DrawText \"EMS enabled\" 130 186 0 4",
        "DrawText \"press any key to continue\" 210 400 0 1",
        "Pause 5",
        "DrawBox 0 400 280 479 2 0",
        "DrawBox 280 400 639 479 2 0",
        "DrawBox 0 14 639 400 15 0",
        "SetPointerRange 1 14 400",
        "SetPointerRange 0 0 639",
        "DrawText \"Enter Command \" 10 410 0 14",
        "SetViewport 0 1 639 13",
        "DrawText \"TH, 0 3.5\" 284 412 0 14",
        "DrawText \"Dim text  ON\" 284 428 0 14",
        "DrawText \"Dwg name UNTITLED.DWG\" 284 452 0 14",
        "SetViewport 515 401 638 462",
        "SetTextStyle 1 1 2",
        "DrawText \"Text angle = 0\" 284 444 0 14",
        "DrawText \"Text size = 8\" 284 436 0 14",
        "DrawText \"Line Type= solid, Layer= 1\" 284 404 0 12",
    });
    EXPECT_EQ(s.dump["text_settings"]["size"], 1.0) << "8 in the file is the internal 1";
    EXPECT_EQ(s.dump["current"]["colour"], 12);
}

TEST(StartUpSession, TheTitleScreenSaysWhetherExpandedMemoryIsUsed)
{
    SessionOptions options;
    options.emsPages = 34;  // one page short
    Session s = RunSession("", options);
    EXPECT_TRUE(s.Traced("DrawText \"EMS not present\" 130 186 0 4"));
    EXPECT_EQ(s.dump["expanded_text"], false);
}

TEST(StartUpSession, AHandedBackDrawingSkipsTheTitleScreen)
{
    SessionOptions options;
    options.files["chaiback"] = "";
    options.passTitle = false;
    Session s = RunSession("", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_TRUE(s.TraceWith("DrawText \"PLANDOR").empty());
    EXPECT_TRUE(s.TraceWith("Pause ").empty());
    EXPECT_TRUE(s.Traced("DrawText \"Enter Command \" 10 410 0 14"));
}

TEST(StartUpSession, MissingFilesLeaveTheInitialValuesAndAPlainCrosshair)
{
    Session s = RunSession("", NothingToRead());
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.dump["current"]["colour"], 15);
    EXPECT_EQ(s.dump["text_settings"]["size"], 0.5);
    Session shipped = RunSession("");
    EXPECT_EQ(s.TraceWith("SetPointerShape "), shipped.TraceWith("SetPointerShape "))
        << "the plain crosshair is the shipped one";
}

// A settings file that a careless editor or a damaged disk left behind.
TEST(StartUpSession, RefusedLinesKeepTheirInitialValues)
{
    SessionOptions options;
    options.files["config.fil"] = "blue\n 1e39 \n";
    Session s = RunSession("", options);
    EXPECT_EQ(s.dump["current"]["colour"], 15);
    EXPECT_EQ(s.dump["text_settings"]["size"], 0.5);
    EXPECT_TRUE(s.Traced("DrawText \"Text size = 4\" 284 436 0 14"));
}

}  // namespace
