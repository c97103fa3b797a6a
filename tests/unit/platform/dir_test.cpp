// DOS names on the host file system: mapping, case-insensitive lookup, wildcards, listings.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/dir.h"
#include "program.h"
#include "unit/platform/kit_test_host.h"

namespace fs = std::filesystem;

namespace {

// A fresh working directory and data directory under the system's temporary folder.
struct DirFixture : ::testing::Test {
    // The platform is built from the host, so the host stands first. SetUp points the platform's
    // two directories at folders under root.
    TestHost host;
    Platform sys{host};
    fs::path root;

    void SetUp() override
    {
        // mkdtemp writes the real name over the X's, so it needs a writable buffer, and pattern
        // holds the new directory's name afterwards.
        std::string pattern = (fs::temp_directory_path() / "plandor-dir-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "work");
        fs::create_directories(root / "data");
        sys.workDir = (root / "work").string();
        sys.dataDir = (root / "data").string();
    }

    void TearDown() override { fs::remove_all(root); }

    // Creates missing parent directories first, since opening a file for writing does not.
    void MakeFile(const fs::path& path, const std::string& content = "x")
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }

    // The path expected on the host, spelled as on disk and with "/" between its parts.
    std::string Work(const std::string& relative) { return (root / "work" / relative).string(); }
};

// The name and the extension are matched apart, split at the last dot: "*.GZ" takes
// archive.tar.gz, while "*" has no extension and so takes README but not house.dwg. Case does not
// count, and an empty pattern matches nothing.
TEST(WildcardMatch, FollowsDosFieldRules)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // A short field counts as padded with blanks. For plan.dg, "DG?" matches because "?" takes the
    // blank, but "D?G" fails because its G meets the blank. "HOUSE?" leaves the 2 of house12 over
    // and fails too.
    const Case cases[] = {
        {"*.*", "house.dwg", true},      {"*.*", "README", true},        {"*.*", "a.b", true},
        {"*.DWG", "house.dwg", true},    {"*.dwg", "HOUSE.DWG", true},   {"*.DWG", "house.dw", false},
        {"*.DWG", "house.dwgx", false},  {"*.DWG", "house", false},      {"*.DWG", "dwg", false},
        {"HOUSE.DWG", "House.Dwg", true}, {"HOUSE.DWG", "HOUSE1.DWG", false},
        {"HOUSE.DWG", "HOUS.DWG", false}, {"*", "README", true},         {"*", "house.dwg", false},
        {"*.", "README", true},          {"*.", "house.dwg", false},     {"H*.DWG", "house.dwg", true},
        {"H*.DWG", "garage.dwg", false}, {"H*E.DWG", "hxyz.dwg", true},  // text after "*" is ignored
        {"?OUSE.DWG", "mouse.dwg", true}, {"HOUSE?.DWG", "house.dwg", true},  // "?" also takes the padding
        {"HOUSE?.DWG", "house12.dwg", false}, {"H??SE.*", "hOuSe.txt", true}, {"H?SE.*", "house.txt", false},
        {"*.D?G", "plan.dwg", true},     {"*.D?G", "plan.dg", false},    {"*.DG?", "plan.dg", true},
        {"*.D?G", "plan.dxf", false},
        {"*.?", "x.", true},             {"*.*", "archive.tar.gz", true}, {"*.GZ", "archive.tar.gz", true},
        {"", "house.dwg", false},        {"A.B", "a.b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

// A name is resolved part by part, each found part taking its spelling from the disk. From the
// first missing part on, the rest stays as given: "PLANS\MISSING\GARAGE.DWG" becomes
// Plans/MISSING/GARAGE.DWG. A new file thus gets the name that was typed.
TEST_F(DirFixture, ExistingComponentsAreFoundWhateverTheirCase)
{
    // The two house files differ in case, so a lookup in the wrong directory would show in the
    // spelling of the result.
    MakeFile(root / "work" / "house.dwg");
    MakeFile(root / "work" / "sub" / "HOUSE.DWG");
    MakeFile(root / "work" / "Plans" / "Old" / "Garage.Dwg");
    struct Case {
        const char* dosName;
        std::string host;
    };
    const Case cases[] = {
        {"HOUSE.DWG", Work("house.dwg")},
        {"house.dwg", Work("house.dwg")},
        {"SUB\\House.dwg", Work("sub/HOUSE.DWG")},
        {"sub/house.DWG", Work("sub/HOUSE.DWG")},
        {"C:PLANS\\OLD\\GARAGE.DWG", Work("Plans/Old/Garage.Dwg")},   // the drive is dropped
        {"plans\\\\old\\garage.dwg", Work("Plans/Old/Garage.Dwg")},   // doubled separators collapse
        {"HOUSE.DWG   ", Work("house.dwg")},                          // a listed name's padding
        {"NEW.DWG", Work("NEW.DWG")},                                  // missing: kept as given
        {"SUB\\NewFile.Txt", Work("sub/NewFile.Txt")},
        {"NODIR\\HOUSE.DWG", Work("NODIR/HOUSE.DWG")},                // after a missing part, as given
        {"PLANS\\MISSING\\GARAGE.DWG", Work("Plans/MISSING/GARAGE.DWG")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostPath(sys, c.dosName), c.host) << c.dosName;
    }
}

// A leading "/" means the host's root, also after a drive letter, which is dropped first. Just the
// last two parts are put in the wrong case; the path above them is given as it is.
TEST_F(DirFixture, AbsoluteNamesStayOnTheHostRoot)
{
    MakeFile(root / "abs" / "file.txt");
    std::string dosName = (root / "ABS" / "FILE.TXT").string();
    EXPECT_EQ(HostPath(sys, dosName), (root / "abs" / "file.txt").string());
    std::string withDrive = "D:" + dosName;
    EXPECT_EQ(HostPath(sys, withDrive), (root / "abs" / "file.txt").string());
}

// Unlike "/", a leading backslash does not lead to the host's root: it is dropped and the name is
// looked up under workDir. This holds with or without a drive, and for a file that does not exist
// yet.
TEST_F(DirFixture, BackslashRootedNamesStayInTheWorkingDirectory)
{
    MakeFile(root / "work" / "dwg" / "house.dwg");
    EXPECT_EQ(HostPath(sys, "C:\\DWG\\HOUSE.DWG"), Work("dwg/house.dwg"));
    EXPECT_EQ(HostPath(sys, "\\DWG\\HOUSE.DWG"), Work("dwg/house.dwg"));
    EXPECT_EQ(HostPath(sys, "\\plotwork.fil"), Work("plotwork.fil"));
}

// Needs a file system that tells case apart, since both files must exist at once. PLAN.DWG matches
// neither exactly, and "P" (80) sorts before "p" (112), so Plan.dwg is the one found.
TEST_F(DirFixture, ExactSpellingWinsOverOtherCases)
{
    MakeFile(root / "work" / "Plan.dwg");
    MakeFile(root / "work" / "plan.dwg");
    EXPECT_EQ(HostPath(sys, "plan.dwg"), Work("plan.dwg"));
    EXPECT_EQ(HostPath(sys, "Plan.dwg"), Work("Plan.dwg"));
    EXPECT_EQ(HostPath(sys, "PLAN.DWG"), Work("Plan.dwg"));  // first by character code
}

TEST_F(DirFixture, DataFilesComeFromTheWorkingDirectoryFirst)
{
    MakeFile(root / "data" / "text.fnt");
    MakeFile(root / "data" / "cross.mse");
    MakeFile(root / "work" / "CROSS.MSE");
    MakeFile(root / "data" / "menus" / "menu1.cme");
    EXPECT_EQ(DataFilePath(sys, "text.fnt"), (root / "data" / "text.fnt").string());
    EXPECT_EQ(DataFilePath(sys, "TEXT.FNT"), (root / "data" / "text.fnt").string());
    // The directory counts before the spelling: the working copy wins although the data directory
    // has the exact name.
    EXPECT_EQ(DataFilePath(sys, "cross.mse"), Work("CROSS.MSE"));
    EXPECT_EQ(DataFilePath(sys, "MENUS\\MENU1.CME"), (root / "data" / "menus" / "menu1.cme").string());
    // Neither has it: the working directory's name, so the reader reports it missing there.
    EXPECT_EQ(DataFilePath(sys, "config.fil"), Work("config.fil"));
    // A directory of that name in the working directory does not hide the shipped file.
    fs::create_directories(root / "work" / "text.fnt");
    EXPECT_EQ(DataFilePath(sys, "text.fnt"), (root / "data" / "text.fnt").string());
}

// The folder named folder.dwg and the file inside plans must both stay out: a listing covers one
// directory and no folders.
TEST_F(DirFixture, ListingsAreRegularFilesSortedAndPadded)
{
    MakeFile(root / "work" / "house.dwg");
    MakeFile(root / "work" / "GARAGE.DWG");
    MakeFile(root / "work" / "a.dwg");
    MakeFile(root / "work" / "Shed.Dwg");
    MakeFile(root / "work" / "notes.txt");
    MakeFile(root / "work" / "verylongname.dwg");
    fs::create_directories(root / "work" / "folder.dwg");
    MakeFile(root / "work" / "plans" / "roof.dwg");

    // The order is by character code, so capitals come before small letters. Names are padded to
    // 12 characters, room for 8, a dot and 3; a longer name is listed whole, not cut.
    const std::vector<std::string> expected = {
        "GARAGE.DWG  ", "Shed.Dwg    ", "a.dwg       ", "house.dwg   ", "verylongname.dwg",
    };
    EXPECT_EQ(ListFiles(sys, "*.DWG"), expected);
    EXPECT_EQ(CountFiles(sys, "*.dwg"), 5);
    // The five drawings and notes.txt.
    EXPECT_EQ(CountFiles(sys, "*.*"), 6);
    EXPECT_EQ(CountFiles(sys, "*.BLK"), 0);
    EXPECT_TRUE(ListFiles(sys, "*.BLK").empty());
}

// A host name that no DOS name leads back to is not listed, nor seen by a pattern.
TEST_F(DirFixture, NamesDosCannotCarryAreNotListed)
{
    struct Case {
        const char* name;
        bool carried;
    };
    // The refused names hold characters with a meaning of their own in a DOS name: the separator,
    // the drive's colon and the wildcards. A trailing blank is refused because it would be dropped
    // as padding, so the name could not be found again. Bytes above 127 are carried.
    const Case cases[] = {
        {"HOUSE.DWG", true},  {"plan.dwg", true},   {"a b.dwg", true},     {"\xE9t\xE9.dwg", true},
        {"back\\slash.dwg", false}, {"c:x.dwg", false},  {"star*.dwg", false},  {"what?.dwg", false},
        {"tab\t.dwg", false}, {"trail.dwg ", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosCanName(c.name), c.carried) << c.name;
    }
    MakeFile(root / "work" / "back\\slash.dwg");
    MakeFile(root / "work" / "star*.dwg");
    MakeFile(root / "work" / "plain.dwg");
    EXPECT_EQ(ListFiles(sys, "*.DWG"), (std::vector<std::string>{"plain.dwg   "}));
    // The name is read as slash.dwg in a directory "back", so the file of just this spelling is
    // not reached.
    EXPECT_FALSE(FileExists(sys, "back\\slash.dwg"));
}

// The directory part is found whatever its case, but the listed names come without it, so a caller
// must put it back to open a file. "PLANS\" leaves an empty pattern, which matches nothing.
TEST_F(DirFixture, PatternsMayNameADirectory)
{
    MakeFile(root / "work" / "Plans" / "roof.dwg");
    MakeFile(root / "work" / "Plans" / "WALL.DWG");
    MakeFile(root / "work" / "house.dwg");
    EXPECT_EQ(ListFiles(sys, "PLANS\\*.DWG"), (std::vector<std::string>{"WALL.DWG    ", "roof.dwg    "}));
    EXPECT_EQ(CountFiles(sys, "plans/*.*"), 2);
    EXPECT_EQ(CountFiles(sys, "C:*.DWG"), 1);
    EXPECT_EQ(CountFiles(sys, "NOWHERE\\*.DWG"), 0);
    EXPECT_EQ(CountFiles(sys, "PLANS\\"), 0);
}

// Only files count, so the names of existing directories give false. A listed name can be passed
// back with its padding, while a name of blanks alone is the same as an empty one.
TEST_F(DirFixture, FileExistsForNamesAndPatterns)
{
    MakeFile(root / "work" / "house.dwg");
    MakeFile(root / "work" / "sub" / "Door.blk");
    fs::create_directories(root / "work" / "emptydir");
    struct Case {
        const char* name;
        bool exists;
    };
    const Case cases[] = {
        {"HOUSE.DWG", true},  {"house.dwg", true},     {"HOUSE", false},       {"GARAGE.DWG", false},
        {"*.DWG", true},      {"H?USE.*", true},       {"SUB\\DOOR.BLK", true}, {"sub\\*.blk", true},
        {"SUB\\*.DWG", false}, {"EMPTYDIR", false},    {"SUB", false},          {"", false},
        {"house.dwg   ", true}, {"   ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileExists(sys, c.name), c.exists) << c.name;
    }
}

// A missing directory gives empty results and no error, and HostPath still builds the name as
// typed.
TEST_F(DirFixture, AMissingWorkingDirectoryListsNothing)
{
    sys.workDir = (root / "gone").string();
    EXPECT_FALSE(FileExists(sys, "*.*"));
    EXPECT_EQ(CountFiles(sys, "*.*"), 0);
    EXPECT_TRUE(ListFiles(sys, "*.*").empty());
    EXPECT_EQ(HostPath(sys, "A.DWG"), (root / "gone" / "A.DWG").string());
}

}  // namespace
