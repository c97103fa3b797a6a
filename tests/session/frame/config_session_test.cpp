// CS and CL through the whole program: the question, the file written, the settings read
// back and the screen regenerated.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/session.h"

namespace {

const char* const OldFile =
    " 9 \n 2.5 \n 1 \n 1 \ncm\n 3 \nseven\n 8.5 \nnine\n-10 \n 2 \n .5 \n-1 \nfourteen\nC:\\WORK\nsixteen\n";
// Picks colour 2 from the swatches at the right end of the menu bar.
constexpr const char* PickColour2 = "move 514 14\nclick left 514 14\nmove 300 200\n";

SessionOptions WithOldFile()
{
    SessionOptions options;
    options.files["config.fil"] = OldFile;
    return options;
}

TEST(ConfigSession, SavingThenLoadingKeepsEverySettingAndTheReservedLines)
{
    // The dump is taken before colour 2 is picked, so it holds the state as saved. CL must then
    // bring 9 back over the 2.
    Session s = RunSession(std::string("type CS\nkey y\ndump saved.json\n") + PickColour2 +
                               "type CL\nkey y\n",
                           WithOldFile());
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.ReadFile("config.fil"),
              " 9 \n 2.5 \n 1 \n 1 \ncm\n 3 \nseven\n 8.5 \nnine\n-10 \n 2 \n .5 \n-1 \nfourteen\nC:\\WORK\nsixteen\n");
    const nlohmann::json saved = s.DumpFile("saved.json");
    for (const char* key : {"current", "text_settings", "dimension"}) {
        EXPECT_EQ(s.dump[key], saved[key]) << key;
    }
    EXPECT_EQ(s.dump["current"]["colour"], 9) << "the colour picked after CS is gone";
    EXPECT_TRUE(s.Traced("DrawText \"Line Type= solid, Layer= 1\" 284 404 0 9")) << "and the regeneration shows it";
}

TEST(ConfigSession, SavingWritesTheSettingsInForce)
{
    // The n neither accepts nor leaves: the question stays up and the y after it still saves.
    Session s = RunSession(std::string(PickColour2) + "type CS\nkey n\nkey y\n", WithOldFile());
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.ReadFile("config.fil").substr(0, 9), " 2 \n 2.5 ");
    EXPECT_TRUE(s.Traced("DrawText \"Y to accept, ESC to exit\" 10 426 0 15"));
    // The same text drawn again in colour 0 is what wipes the question.
    EXPECT_TRUE(s.Traced("DrawText \"Y to accept, ESC to exit\" 10 426 0 0"));
    EXPECT_EQ(s.CountPixels(15, 1, 401, 279, 478), 0) << "the question is erased";
}

TEST(ConfigSession, EscLeavesTheFileAndTheSettings)
{
    for (const char* code : {"CS", "CL"}) {
        Session s = RunSession(std::string(PickColour2) + "type " + code + "\nkey esc\n", WithOldFile());
        ASSERT_EQ(s.status, 0) << s.failure;
        EXPECT_EQ(s.ReadFile("config.fil"), OldFile) << code;
        EXPECT_EQ(s.dump["current"]["colour"], 2) << code;
        EXPECT_EQ(s.CountPixels(15, 1, 401, 279, 478), 0) << code << ": the question is erased";
    }
}

TEST(ConfigSession, SavingWithoutAnOldFileWritesAllSixteenLines)
{
    SessionOptions options;
    options.prepare = [](Program& p) {
        std::filesystem::remove(p.sys.workDir + "/config.fil");
        // Without this, shipped settings could stand in for the removed file.
        p.sys.dataDir = p.sys.workDir + "/no such folder";
    };
    Session s = RunSession("type CS\nkey y\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    EXPECT_EQ(s.ReadFile("config.fil"), " 15 \n 4 \n 1 \n 1 \n\n 2 \n 0 \n 0 \n 0 \n 0 \n 1 \n 1 \n 0 \n\n\n\n");
}

// Stretch on is -1 in memory and on line 13; an older file's 1 comes back as on.
TEST(ConfigSession, StretchOnIsWrittenAsMinusOneAndReadBack)
{
    SessionOptions options;
    options.files["config.fil"] = " 9 \n 2.5 \n 1 \n 1 \ncm\n 3 \nseven\n 8.5 \nnine\n-10 \n 2 \n .5 \n 0 \nfourteen\nC:\\WORK\nsixteen\n";
    // The second DE switches stretch off again, so the -1 at the end can only come from CL.
    Session s = RunSession("type DE\nkey s\nkey esc\ntype CS\nkey y\ntype DE\nkey s\nkey esc\ntype CL\nkey y\n", options);
    ASSERT_EQ(s.status, 0) << s.failure;
    const std::string saved = s.ReadFile("config.fil");
    EXPECT_EQ(saved.substr(saved.find("\n .5 \n") + 6, 4), "-1 \n") << saved;
    EXPECT_EQ(s.dump["dimension"]["stretch"], -1) << "CL took the saved line back";

    options.files["config.fil"] = " 9 \n 2.5 \n 1 \n 1 \ncm\n 3 \n 0 \n 0 \n 0 \n 0 \n 2 \n .5 \n 1 \n";
    Session older = RunSession("type DE\n", options);
    EXPECT_EQ(older.dump["dimension"]["stretch"], -1);
    EXPECT_TRUE(older.Traced("DrawText \"       A=2    T=.5     S=ON      \" 10 426 0 14"));
}

// Colour 0 from the file is the colour in force: left clicks place nothing, and LP then turns
// it into 5.
TEST(ConfigSession, ColourZeroIsTakenAndClicksPlaceNothing)
{
    SessionOptions options;
    options.files["config.fil"] = " 0 \n";
    options.files["P.PLT"] = "PU0,0\nPD400,0\n";
    // The dump comes before LP, which replaces the colour 0 being checked.
    Session s = RunSession("click left 100 100\nclick left 200 150\nclick middle\ndump clicked.json\n"
                           "type LP\ntype P\nkey enter\n",
                           options);
    ASSERT_EQ(s.status, 0) << s.failure;
    const nlohmann::json clicked = s.DumpFile("clicked.json");
    EXPECT_EQ(clicked["current"]["colour"], 0);
    EXPECT_EQ(clicked["line_count"], 0);
    EXPECT_EQ(s.dump["current"]["colour"], 5);
}

}  // namespace
