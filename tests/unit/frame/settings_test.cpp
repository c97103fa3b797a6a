// The settings file's rows: what a line gives its setting, which lines are refused, the
// text CS writes, and the round trip through the file.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/frame.h"
#include "frame/settings.h"
#include "program.h"
#include "support/session.h"

namespace {

// Checks the settings table in two directions: text goes in through ReadSetting for one row or
// ApplyConfigLines for a whole file, and comes back out as program fields or as the text of
// WrittenLine and ConfigFileText. Each test builds its own programs, so a setting changed in one
// test cannot reach another. Row turns a file line number into its table row, and Lines splits
// written text so that it can be compared or read in again. The sample file Kept is shared and
// constant.
struct Fresh {
    // Members are built in this order and destroyed in reverse: the platform is made from the host
    // and the program from the platform, so reordering them would use an object before it exists.
    TestHost host;
    std::unique_ptr<Platform> sys = std::make_unique<Platform>(host);
    std::unique_ptr<Program> program = std::make_unique<Program>(*sys);
    Program& p = *program;
};

const SettingRow& Row(int line)
{
    return SettingRows()[line - 1];
}

// A newline ends a line rather than starting another, so "a\n\n" gives "a" and "", with no third
// entry. An empty last line is therefore counted only if it has its own newline.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A file whose reserved lines say what they are.
const std::vector<std::string> Kept = {
    " 9 ", " 2.5 ", " 1 ", " 1 ", "cm", " 3 ", "seven", " 8.5 ", "nine", "-10 ",
    " 2 ", " .5 ", "-1 ", "fourteen", "C:\\WORK", "sixteen",
};

TEST(Settings, EveryLineHasOneRowOfItsType)
{
    // Stops the test on a wrong size, since the loop below indexes the table up to ConfigLines.
    ASSERT_EQ(SettingRows().size(), static_cast<size_t>(ConfigLines));
    Fresh f;
    for (int line = 1; line <= ConfigLines; ++line) {
        const SettingRow& row = Row(line);
        EXPECT_EQ(row.line, line);
        // A row without a setting is a reserved line: it must never be read, and saving must keep
        // its old text.
        if (row.setting == nullptr) {
            EXPECT_EQ(row.read, SettingRead::Never) << line;
            EXPECT_EQ(row.write, SettingWrite::Kept) << line;
            continue;
        }
        // The pointer type held by the variant shows what the setting really is, which must agree
        // with the type the row declares.
        const SettingRef ref = row.setting(f.p);
        const SettingType held = std::holds_alternative<int*>(ref)     ? SettingType::Integer
                                 : std::holds_alternative<float*>(ref) ? SettingType::Real
                                                                        : SettingType::Text;
        EXPECT_EQ(held, row.type) << line;
    }
}

TEST(Settings, ALineSetsItsSettingOrIsRefused)
{
    struct Case {
        int line;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {1, " 7 ", true}, {1, "15", true}, {1, "1", true},
        {1, "abc", false}, {1, "", false}, {1, "nan", false}, {1, "0", true}, {1, "0.4", true}, {1, "16", false},
        {1, "999", false}, {1, "-5", false}, {1, "1e30", false},
        {1, " 13.6 ", true}, {1, "12cm", false},
        {2, " 4 ", true}, {2, "-.5", false}, {2, "1e39", false}, {2, "inf", false}, {2, "x4", false},
        {3, " .5 ", true}, {3, "-2", false}, {11, "-3.5", true}, {11, "1e30", false},
        {6, " 3 ", true}, {6, "99", false}, {6, "40000", false}, {13, "-1 ", true}, {13, " 1 ", true}, {13, "5", false},
        {5, "", true}, {5, " mm", true}, {15, "C:\\WORK", true},
    };
    for (const Case& c : cases) {
        Fresh f;
        EXPECT_EQ(ReadSetting(f.p, Row(c.line), c.text), c.taken) << c.line << " \"" << c.text << '"';
        if (!c.taken) {
            // Comparing the whole written text with that of an untouched program also catches a
            // refused line that altered some other setting.
            Fresh initial;
            EXPECT_EQ(ConfigFileText(f.p, {}), ConfigFileText(initial.p, {})) << "nothing changed by \"" << c.text << '"';
        }
    }
}

// Stretch on is -1 as the file holds it, and an older file's 1 counts as on; colour 0 is a
// colour a file may give (left clicks then place nothing).
TEST(Settings, StretchOnIsMinusOneAndColourZeroIsTaken)
{
    Fresh f;
    f.p.current.CurrentColour = 7;
    ASSERT_TRUE(ReadSetting(f.p, Row(13), " 1 "));
    EXPECT_EQ(f.p.dimension.Stretch, -1);
    EXPECT_EQ(WrittenLine(f.p, Row(13), {}), "-1 ");
    ASSERT_TRUE(ReadSetting(f.p, Row(1), " 0 "));
    EXPECT_EQ(f.p.current.CurrentColour, 0);
    EXPECT_EQ(WrittenLine(f.p, Row(1), {}), " 0 ");
}

TEST(Settings, TheFileGivesEverySetting)
{
    Fresh f;
    ApplyConfigLines(f.p, Kept, ConfigRead::StartUp);
    EXPECT_EQ(f.p.current.CurrentColour, 9);
    EXPECT_EQ(f.p.textSettings.TextSize, 2.5f * 0.125f);
    EXPECT_EQ(f.p.textSettings.TextWidthFactor, 1.0f);
    EXPECT_EQ(f.p.dimension.Units, "cm");
    EXPECT_EQ(f.p.dimension.DecimalPlaces, 3);
    EXPECT_EQ(f.p.dimension.Away, 2.0f);
    EXPECT_EQ(f.p.dimension.Toward, 0.5f);
    EXPECT_EQ(f.p.dimension.Stretch, -1);
    EXPECT_EQ(f.p.config.WorkingDirectory, "C:\\WORK");

    Fresh reload;
    ApplyConfigLines(reload.p, Kept, ConfigRead::Reload);
    EXPECT_EQ(reload.p.current.CurrentColour, 9);
    EXPECT_EQ(reload.p.config.WorkingDirectory, "") << "the working directory is start-up's";

    Fresh shortFile;
    ApplyConfigLines(shortFile.p, {" 3 ", " 8 "}, ConfigRead::StartUp);
    EXPECT_EQ(shortFile.p.current.CurrentColour, 3);
    EXPECT_EQ(shortFile.p.textSettings.TextSize, 1.0f);
    EXPECT_EQ(shortFile.p.dimension.DecimalPlaces, 2) << "lines the file lacks keep their value";
}

TEST(Settings, SavingKeepsTheReservedLinesAndLine15)
{
    Fresh f;
    f.p.current.CurrentColour = 4;
    f.p.textSettings.TextSize = 0.5f;
    f.p.textSettings.TextLineSpacing = 1.5f;
    f.p.dimension.Units = " ft";
    f.p.dimension.Stretch = -1;
    f.p.config.WorkingDirectory = "elsewhere";
    const std::vector<std::string> expected = {
        " 4 ", " 4 ", " 1 ", " 1.5 ", " ft", " 2 ", "seven", " 8.5 ", "nine", "-10 ",
        " 1 ", " 1 ", "-1 ", "fourteen", "C:\\WORK", "sixteen",
    };
    EXPECT_EQ(Lines(ConfigFileText(f.p, Kept)), expected);

    // Without an old file every line is still written: kept lines as 0 or empty, line 15 as
    // the working directory in force.
    const std::vector<std::string> fresh = Lines(ConfigFileText(f.p, {}));
    ASSERT_EQ(fresh.size(), 16u);
    EXPECT_EQ(fresh[6], " 0 ");
    EXPECT_EQ(fresh[7], " 0 ");
    EXPECT_EQ(fresh[13], "");
    EXPECT_EQ(fresh[14], "elsewhere");
    EXPECT_EQ(fresh[15], "");
}

TEST(Settings, WritingThenReadingChangesNothing)
{
    Fresh f;
    ApplyConfigLines(f.p, Kept, ConfigRead::StartUp);
    // These values need care in printing: 1234567 cut to six digits would read back as 1234570.
    // That would be written the same way again, so equal text alone proves too little and the
    // reals are compared exactly as well.
    f.p.textSettings.TextWidthFactor = 0.1f;
    f.p.dimension.Away = 1234567.0f;
    f.p.dimension.Toward = -0.0003f;
    const std::string written = ConfigFileText(f.p, Kept);
    Fresh back;
    ApplyConfigLines(back.p, Lines(written), ConfigRead::StartUp);
    EXPECT_EQ(ConfigFileText(back.p, Kept), written);
    EXPECT_EQ(back.p.textSettings.TextWidthFactor, 0.1f);
    EXPECT_EQ(back.p.dimension.Away, 1234567.0f);
    EXPECT_EQ(back.p.dimension.Toward, -0.0003f);
}

}  // namespace
