// The checks on names typed for the save-type commands.
#include <gtest/gtest.h>

#include "files/files.h"

TEST(CheckSaveName, BaseNameRulesAndWhatIsKept)
{
    struct Case {
        const char* entered;
        NameCheck result;
        const char* entry;  // what the command goes on with
    };
    const Case cases[] = {
        {"NINECHARS", NameCheck::TooLong, "NINECHARS"},
        {"A B", NameCheck::IllegalLetter, "A B"},
        {"DOOR-2_A", NameCheck::Accepted, "DOOR-2_A"},
        {"door", NameCheck::Accepted, "door"},
        {"EIGHTCHR", NameCheck::Accepted, "EIGHTCHR"},
        {"C:\\DWG\\HOUSE", NameCheck::Accepted, "C:\\DWG\\HOUSE"},
        {"C:\\DWG\\HOUSE.X", NameCheck::Accepted, "HOUSE"},
        {"house.dwg", NameCheck::Accepted, "HOUSE"},
        {"C:\\DWG\\NINECHARS", NameCheck::TooLong, "C:\\DWG\\NINECHARS"},
        {"C:HOUSE", NameCheck::IllegalLetter, "C:HOUSE"},
        {"PLAN.TOOLONGEXT", NameCheck::Accepted, "PLAN"},
        {"A*", NameCheck::IllegalLetter, "A*"},
        {"TOOLONGNAME.X", NameCheck::TooLong, "TOOLONGNAME"},
        {"", NameCheck::Accepted, ""},
        {".DWG", NameCheck::Accepted, ""},
        // A folder without a name in it would make a hidden file of the extension alone.
        {"\\", NameCheck::IllegalLetter, "\\"},
        {"C:\\DWG\\", NameCheck::IllegalLetter, "C:\\DWG\\"},
        {"\\.DWG", NameCheck::IllegalLetter, ""},
    };
    for (const Case& c : cases) {
        const CheckedName checked = CheckSaveName(c.entered);
        EXPECT_EQ(checked.result, c.result) << c.entered;
        EXPECT_EQ(checked.entry, c.entry) << c.entered;
    }
}
