// Side-menu lines, the side-menu file reader and the shipped side-menu files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "frame/commands.h"
#include "frame/frame.h"
#include "numbers.h"
#include "program.h"
#include "support/test_host.h"

namespace {

// One menu line and the fields expected from it. The marks string repeats the numbers: a blank and
// c, a blank and h, then "/ " and m when c equals h. With c 0 it is empty.
struct LineCase {
    const char* line;
    const char* label;
    const char* code;
    int c, h, m;
    const char* marks;
};

// "Rectangle/RE1 02" splits into the label, two characters of code, one digit for c, a blank and
// two digits for h. Text after that counts only when c equals h: " and more" is ignored after "1
// 07", but "x7" after "1 01" gives m 7. With nothing after them, the digits of h are themselves
// the line's end, so "PT5 05" gives m 5.
TEST(SideMenuLine, SplitsLabelCodeAndMarks)
{
    const LineCase cases[] = {
        {"Rectangle/RE1 02", "Rectangle", "RE", 1, 2, 0, " 1 2"},
        {"Seg line/SL1 12", "Seg line", "SL", 1, 12, 0, " 1 12"},
        {"Win size/WZ1 07 and more", "Win size", "WZ", 1, 7, 0, " 1 7"},
        // c = h: the line's last two characters, else its last one, name a side menu.
        {"Draw menu/ms1 01 2", "Draw menu", "ms", 1, 1, 2, " 1 1/ 2"},
        {"Next/ms1 01 12", "Next", "ms", 1, 1, 12, " 1 1/ 12"},
        {"Next/ms1 01 x7", "Next", "ms", 1, 1, 7, " 1 1/ 7"},
        {"Next/ms1 01 x", "Next", "ms", 1, 1, 0, " 1 1/ 0"},
        {"Dim place/PT5 05", "Dim place", "PT", 5, 5, 5, " 5 5/ 5"},
        // c = 0: nothing highlighted, no marks.
        {"Zoom/ZA0 03", "Zoom", "ZA", 0, 3, 0, ""},
        {"Quit/QU", "Quit", "QU", 0, 0, 0, ""},
        {"DRAW/", "DRAW", "", 0, 0, 0, ""},
        {"/ZA1 01", "", "ZA", 1, 1, 1, " 1 1/ 1"},
        // Only the first "/" separates; a line without one is all label.
        {"A/B/ZA", "A", "B/", 0, 0, 0, ""},
        {"Heading", "Heading", "", 0, 0, 0, ""},
    };
    for (const LineCase& t : cases) {
        SideMenuLine line = ParseSideMenuLine(t.line);
        EXPECT_EQ(line.label, t.label) << t.line;
        EXPECT_EQ(line.code, t.code) << t.line;
        EXPECT_EQ(line.c, t.c) << t.line;
        EXPECT_EQ(line.h, t.h) << t.line;
        EXPECT_EQ(line.m, t.m) << t.line;
        EXPECT_EQ(line.marks, t.marks) << t.line;
    }
}

// Gives each test a working and a data directory of its own and a program that looks for menu
// files there. The host comes before the platform and the platform before the program, as each is
// built from the one above it.
class SideMenuFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.pollBudget = 0;
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not delete each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("plandor_side_menu_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that broke off before TearDown may have left files here, and an old menu file
        // would change what the reader finds.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "work");
        std::filesystem::create_directories(dir / "data");
        sys.workDir = (dir / "work").string();
        sys.dataDir = (dir / "data").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the line ends as the test spells them, so the CR LF cases reach the reader
    // unchanged on every platform.
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / "work" / name, std::ios::binary) << text;
    }

    std::filesystem::path dir;
    TestHost host;  // the reader and the drawing only: any wait for input fails the test
    Platform sys{host};
    Program p{sys};
};

// The comma splits the third line into rows 3 and 4, and the empty line becomes row 5, so "Row6"
// lands on row 6. The loop writes up to "Row45", five more than are read. No menu number is set,
// so the program's initial one picks menu1.cme.
TEST_F(SideMenuFile, ReadsFortyItemsEndingAtCommasAndLineEnds)
{
    std::string text = "TITLE/\r\n   Zoom all/ZA1 06\r\nA/AR1 01,B/BC1 02\n\n";
    for (int r = 6; r <= 45; ++r) {
        text += "Row" + std::to_string(r) + "/RE1 01\n";
    }
    Write("menu1.cme", text);
    // Row 40 starts with old text to show that the last row is overwritten too.
    p.menus.rows[40].label = "stale";
    LoadSideMenu(p);
    const auto& rows = p.menus.rows;
    EXPECT_EQ(rows[1].label, "TITLE");
    EXPECT_EQ(rows[2].label, "Zoom all");  // leading blanks dropped, CR dropped
    EXPECT_EQ(rows[2].code, "ZA");
    EXPECT_EQ(rows[2].marks, " 1 6");
    EXPECT_EQ(rows[3].label, "A");
    EXPECT_EQ(rows[4].label, "B");
    EXPECT_EQ(rows[4].code, "BC");
    EXPECT_EQ(rows[5].label, "");          // the empty line
    EXPECT_EQ(rows[5].code, "");
    EXPECT_EQ(rows[6].label, "Row6");
    EXPECT_EQ(rows[40].label, "Row40");    // lines after the fortieth are not read
}

// The last item has no line end and must still be read.
TEST_F(SideMenuFile, ShortOrMissingFilesGiveEmptyRows)
{
    Write("menu2.cme", "ONLY/\nOne/ZA1 01");
    for (int r = 1; r <= 40; ++r) {
        // Old text in label, code and marks shows that rows the file lacks are cleared in full,
        // not just left undrawn.
        p.menus.rows[r] = {"old", "ZZ", " 1 1"};
    }
    p.menus.SideMenuNumber = 2;
    LoadSideMenu(p);
    EXPECT_EQ(p.menus.rows[2].label, "One");
    for (int r = 3; r <= 40; ++r) {
        EXPECT_EQ(p.menus.rows[r].label, "") << r;
        EXPECT_EQ(p.menus.rows[r].code, "") << r;
        EXPECT_EQ(p.menus.rows[r].marks, "") << r;
    }
    // Menu 7 has no file. Its rows must come out empty, not keep what menu 2 left there.
    p.menus.SideMenuNumber = 7;
    LoadSideMenu(p);
    for (int r = 1; r <= 40; ++r) {
        EXPECT_EQ(p.menus.rows[r].label, "") << r;
    }
}

// The same number is loaded twice with a new file written in between, so the second load has to
// look for the file again.
TEST_F(SideMenuFile, TheWorkingDirectoryCopyWins)
{
    std::ofstream(dir / "data" / "menu3.cme") << "SHIPPED/\n";
    p.menus.SideMenuNumber = 3;
    LoadSideMenu(p);
    EXPECT_EQ(p.menus.rows[1].label, "SHIPPED");
    Write("menu3.cme", "MINE/\n");
    LoadSideMenu(p);
    EXPECT_EQ(p.menus.rows[1].label, "MINE");
}

// Upper and lower case differ here. The "ms" rows are not looked up with this; the caller checks
// them by their menu number.
bool InCommandTable(const std::string& code)
{
    for (const CommandRow& row : CommandTable()) {
        if (code == row.code) {
            return true;
        }
    }
    return false;
}

// The shipped menus: every row fits the strip, highlights letters of its own label, names
// a command of the table, and the "ms" rows lead to shipped menus, so every menu reaches
// every other.
TEST(ShippedSideMenus, RowsFitAndMenusReachEachOther)
{
    const std::filesystem::path data = ShippedDataDir();
    std::set<int> numbers;
    // Menus are numbered from 1 without a gap; the count ends at the first missing number, so a
    // menu after a gap would go unchecked.
    for (int n = 1; std::filesystem::exists(data / ("menu" + std::to_string(n) + ".cme")); ++n) {
        numbers.insert(n);
    }
    // Without this a wrong data directory would give an empty set, and the loop below would pass
    // having checked nothing.
    ASSERT_GE(numbers.size(), 2u);
    for (int n : numbers) {
        std::ifstream file(data / ("menu" + std::to_string(n) + ".cme"));
        std::string text;
        std::set<int> reached;
        bool flips = false;
        for (int row = 1; std::getline(file, text); ++row) {
            SCOPED_TRACE("menu" + std::to_string(n) + " row " + std::to_string(row) + ": " + text);
            ASSERT_LE(row, 40);
            EXPECT_EQ(text.find(','), std::string::npos);
            SideMenuLine line = ParseSideMenuLine(text);
            EXPECT_LE(line.label.size(), 9u);  // 562 + 9 x 8 reaches x 633
            // The first row is the menu's title: it needs a label and must have no code.
            if (row == 1) {
                EXPECT_FALSE(line.label.empty());
                EXPECT_EQ(line.code, "");
                continue;
            }
            // An empty label is a spacer row and has nothing more to check.
            if (line.label.empty()) {
                continue;
            }
            ASSERT_LE(row, 34);               // rows below 34 cannot be chosen
            ASSERT_EQ(line.code.size(), 2u);
            ASSERT_GE(line.c, 1);
            ASSERT_LE(line.h, static_cast<int>(line.label.size()));
            // The parser reads a menu number from the line's end only when c equals h; otherwise m
            // would stay 0, which is no shipped menu.
            if (line.code == "ms") {
                EXPECT_EQ(line.c, line.h);
                EXPECT_TRUE(numbers.count(line.m)) << line.m;
                reached.insert(line.m);
            } else {
                EXPECT_TRUE(InCommandTable(line.code)) << line.code;
                flips = flips || line.code == "MF";
            }
        }
        // Each menu must list all shipped menus, its own number included, so a new menu file needs
        // an "ms" row in every one of them.
        EXPECT_EQ(reached, numbers);
        // Every menu also needs at least one MF row.
        EXPECT_TRUE(flips);
    }
}

}  // namespace
