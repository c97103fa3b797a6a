// Saving over an existing file: the old content survives every failure.
#include "files/files.h"
#include "files_fixture.h"

TEST_F(FilesTest, ReplacingAFileKeepsTheOldOneUntilTheNewOneIsWhole)
{
    const std::string path = (dir / "PLAN.DWG").string();
    WriteHostFile("PLAN.DWG", "old drawing");
    ASSERT_TRUE(ReplaceFile(path, "new drawing"));
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "new drawing");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    // A file where a directory is expected, and a directory where the file should be.
    WriteHostFile("NOTADIR", "x");
    EXPECT_FALSE(ReplaceFile((dir / "NOTADIR" / "PLAN.DWG").string(), "lost"));
    std::filesystem::create_directory(dir / "BUSY.DWG");
    EXPECT_FALSE(ReplaceFile((dir / "BUSY.DWG").string(), "lost"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "BUSY.DWG"));
    EXPECT_FALSE(std::filesystem::exists(dir / "BUSY.DWG.new"));
}

TEST_F(FilesTest, FailedDrawingSaveLeavesTheOldFileWhole)
{
    PutLine(p, 1, 2, 3, 4, 15, 1);
    ASSERT_TRUE(WriteDrawing(p, "PLAN.DWG"));
    const std::string before = ReadHostFile("PLAN.DWG");
    // The new file beside the old one cannot be made.
    std::filesystem::create_directory(dir / "PLAN.DWG.new");
    std::filesystem::create_directory(dir / "PLAN.DWG.new" / "inside");
    PutLine(p, 5, 6, 7, 8, 15, 1);
    EXPECT_FALSE(WriteDrawing(p, "PLAN.DWG"));
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), before);
    EXPECT_EQ(p.lines.LineCount, 2);
}

// A NAME.new left behind by a run that was killed while saving is removed by the next save,
// whatever it is: a half-written file, or a link that must not be written through.
TEST_F(FilesTest, AStaleNewFileLeftByAKillGoesWithTheNextSave)
{
    const std::string path = (dir / "PLAN.DWG").string();
    WriteHostFile("PLAN.DWG.new", "half a drawi");
    ASSERT_TRUE(ReplaceFile(path, "whole drawing"));
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "whole drawing");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    WriteHostFile("OTHER.TXT", "someone else's");
    std::filesystem::create_symlink(dir / "OTHER.TXT", dir / "PLAN.DWG.new");
    ASSERT_TRUE(ReplaceFile(path, "newer drawing"));
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "newer drawing");
    EXPECT_EQ(ReadHostFile("OTHER.TXT"), "someone else's");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "PLAN.DWG"));
}

#include <signal.h>
#include <sys/resource.h>

// A disk that fills up part way through the new file.
TEST_F(FilesTest, WriteThatRunsOutOfRoomKeepsTheOldFile)
{
    const std::string path = (dir / "PLAN.DWG").string();
    WriteHostFile("PLAN.DWG", "old drawing");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool replaced = ReplaceFile(path, std::string(100000, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "old drawing");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// A name with a NUL in it (a key typed into a file name) is no file: nothing is written, and
// the (empty) working folder the cut name would stand for is not touched.
TEST_F(FilesTest, ANameWithANulIsRefusedAndTheFolderStays)
{
    const std::filesystem::path empty = dir / "EMPTY";
    std::filesystem::create_directory(empty);
    const std::string named = empty.string() + "/" + std::string("\0M", 2);
    EXPECT_FALSE(ReplaceFile(named, "x"));
    FileReplacement out;
    EXPECT_FALSE(out.Open(named));
    EXPECT_TRUE(std::filesystem::is_directory(empty));
    EXPECT_FALSE(out.Open(empty.string()));
    EXPECT_TRUE(std::filesystem::is_directory(empty));
}
