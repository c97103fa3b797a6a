// The picker's entry list, its pages and what a row shows.
#include <gtest/gtest.h>

#include "files/files.h"

// Checks how names become the picker's list: their order, the empty slots that fill it up, the
// number of pages and the label cut from an entry. Entries count from 1, with slot 0 left out of
// use, and a page holds 18. Sorted lists go by character code, while block names keep the order
// they are given in.
TEST(PickerEntries, SortedByCharacterCodeWithAWholePageOfEmptyEntriesAfter)
{
    struct Case {
        int names;
        std::size_t entries;  // slot 0 included
        int pages;
    };
    // The list has room for 18 * (names / 18 + 1) entries and at least 36, plus slot 0: 37 names
    // give 18 * 3 + 1 = 55. Pages round up, so 18 names fill one page and 19 need a second.
    const Case cases[] = {
        {0, 36 + 1, 0}, {1, 36 + 1, 1}, {17, 36 + 1, 1}, {18, 36 + 1, 1},
        {19, 36 + 1, 2}, {36, 54 + 1, 2}, {37, 54 + 1, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // Names go in backwards so that the sort has work to do. Starting from 100 keeps three
        // digits, so character order equals number order.
        for (int i = c.names; i >= 1; --i) {
            names.push_back("F" + std::to_string(100 + i) + ".DWG    ");
        }
        const std::vector<std::string> entries = PickerEntries(names, EntryOrder::Sorted);
        ASSERT_EQ(entries.size(), c.entries) << c.names;
        EXPECT_EQ(PickerPages(c.names), c.pages) << c.names;
        for (int i = 1; i <= c.names; ++i) {
            EXPECT_EQ(entries[i], "F" + std::to_string(100 + i) + ".DWG    ") << c.names;
        }
        for (std::size_t i = static_cast<std::size_t>(c.names) + 1; i < entries.size(); ++i) {
            EXPECT_TRUE(entries[i].empty()) << c.names << " " << i;
        }
    }
}

// The full stop sorts before the letters, so A.DWG precedes AB.DWG. Lower case follows the
// underscore, and the byte E9 comes last, which needs characters compared as unsigned.
TEST(PickerEntries, OrderIsByCharacterCode)
{
    const std::vector<std::string> entries =
        PickerEntries({"b.DWG       ", "AB.DWG      ", "A.DWG       ", ".DWG        ", "_X.DWG      ", "Z9.DWG      ",
                       "\xE9T.DWG      "},
                      EntryOrder::Sorted);
    const std::vector<std::string> expected = {"",
                                               ".DWG        ",
                                               "A.DWG       ",
                                               "AB.DWG      ",
                                               "Z9.DWG      ",
                                               "_X.DWG      ",
                                               "b.DWG       ",
                                               "\xE9T.DWG      "};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i], expected[i]) << i;
    }
}

// A row holds 8 characters inside the box; a longer host name shows its first 8.
TEST(PickerLabel, NameBeforeTheFirstFullStop)
{
    struct Case {
        const char* entry;
        const char* label;
    };
    // An entry without a full stop has an empty label, so block names carry a stop at the end.
    const Case cases[] = {
        {"HOUSE.DWG   ", "HOUSE"}, {".HIDDEN.DWG ", ""}, {"NOEXT       ", ""},
        {"DOOR.", "DOOR"},         {"", ""},             {"A.B.C", "A"},
        {"EIGHTCHR.DWG", "EIGHTCHR"}, {"VERYLONGNAME.DWG", "VERYLONG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickerLabel(c.entry), c.label) << c.entry;
    }
}

// The names are in falling order, so a sort would turn them round. Three names still get the 36
// slots of the smallest list.
TEST(PickerEntries, BlockNamesKeepTheirOrder)
{
    const std::vector<std::string> entries = PickerEntries({"WINDOW.", "DOOR.", "ARCH."}, EntryOrder::AsGiven);
    ASSERT_EQ(entries.size(), 37u);
    EXPECT_EQ(entries[1], "WINDOW.");
    EXPECT_EQ(entries[2], "DOOR.");
    EXPECT_EQ(entries[3], "ARCH.");
    EXPECT_TRUE(entries[4].empty());
}
