// Saving over an existing file: the old content survives every failure, and writes never
// share their new file.
#include <cerrno>
#include <thread>
#include <vector>

#include "files/files.h"
#include "files_fixture.h"
#include "support/file_limit.h"

namespace {

// The files a write left beside the ones it wrote.
int NewFilesLeft(const std::filesystem::path& dir)
{
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        count += entry.path().filename().string().ends_with(".new");
    }
    return count;
}

}  // namespace

TEST_F(FilesTest, ReplacingAFileKeepsTheOldOneUntilTheNewOneIsWhole)
{
    const std::string path = (dir / "PLAN.DWG").string();
    WriteHostFile("PLAN.DWG", "old drawing");
    ASSERT_TRUE(ReplaceFile(path, "new drawing"));
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "new drawing");
    EXPECT_EQ(NewFilesLeft(dir), 0);

    // A file where a directory is expected, and a directory where the file should be.
    WriteHostFile("NOTADIR", "x");
    const SaveResult notADir = ReplaceFile((dir / "NOTADIR" / "PLAN.DWG").string(), "lost");
    EXPECT_FALSE(notADir);
    EXPECT_EQ(notADir.error, ENOTDIR);
    std::filesystem::create_directory(dir / "BUSY.DWG");
    std::filesystem::create_directory(dir / "BUSY.DWG" / "inside");
    EXPECT_FALSE(ReplaceFile((dir / "BUSY.DWG").string(), "lost"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "BUSY.DWG" / "inside"));
    EXPECT_EQ(NewFilesLeft(dir), 0);
}

TEST_F(FilesTest, FailedDrawingSaveLeavesTheOldFileWhole)
{
    PutLine(p, 1, 2, 3, 4, 15, 1);
    ASSERT_TRUE(WriteDrawing(p, "PLAN.DWG"));
    const std::string before = ReadHostFile("PLAN.DWG");
    PutLine(p, 5, 6, 7, 8, 15, 1);
    SaveResult saved;
    {
        const FileSizeLimit limit(before.size());
        saved = WriteDrawing(p, "PLAN.DWG");
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.error, EFBIG);
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), before);
    EXPECT_EQ(p.lines.LineCount, 2);
    EXPECT_EQ(NewFilesLeft(dir), 0);
}

// Whatever lies beside the file under the names of earlier writes (a half-written file of a
// killed run, a link someone planted) is never written through nor taken over.
TEST_F(FilesTest, ANewFileIsMadeFreshWhateverLiesBesideTheOldOne)
{
    const std::string path = (dir / "PLAN.DWG").string();
    WriteHostFile("PLAN.DWG.new", "half a drawi");
    ASSERT_TRUE(ReplaceFile(path, "whole drawing"));
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "whole drawing");
    EXPECT_EQ(ReadHostFile("PLAN.DWG.new"), "half a drawi");

    WriteHostFile("OTHER.TXT", "someone else's");
    std::filesystem::remove(dir / "PLAN.DWG.new");
    std::filesystem::create_symlink(dir / "OTHER.TXT", dir / "PLAN.DWG.new");
    ASSERT_TRUE(ReplaceFile(path, "newer drawing"));
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "newer drawing");
    EXPECT_EQ(ReadHostFile("OTHER.TXT"), "someone else's");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "PLAN.DWG"));
}

// Runs saving the same file at the same moment each write a file of their own: every save
// that is told it succeeded did, and the file is always one of them whole.
TEST_F(FilesTest, SavesOfTheSameFileAtOnceNeverShareTheirNewFile)
{
    const std::string path = (dir / "PLAN.DWG").string();
    constexpr int Writers = 8, Rounds = 40;
    std::vector<int> failures(Writers, 0);
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([&, w] {
            const std::string content(5000 + w, static_cast<char>('a' + w));
            for (int round = 0; round < Rounds; ++round) {
                failures[w] += !ReplaceFile(path, content);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    for (int w = 0; w < Writers; ++w) {
        EXPECT_EQ(failures[w], 0) << "writer " << w;
    }
    const std::string last = ReadHostFile("PLAN.DWG");
    ASSERT_GE(last.size(), 5000u);
    EXPECT_EQ(last, std::string(last.size(), static_cast<char>('a' + (last.size() - 5000))));
    EXPECT_EQ(NewFilesLeft(dir), 0);
}

// A disk that fills up part way through the new file.
TEST_F(FilesTest, WriteThatRunsOutOfRoomKeepsTheOldFile)
{
    const std::string path = (dir / "PLAN.DWG").string();
    WriteHostFile("PLAN.DWG", "old drawing");
    SaveResult replaced;
    {
        const FileSizeLimit limit(4096);
        replaced = ReplaceFile(path, std::string(100000, 'n'));
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(replaced.error, EFBIG);
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "old drawing");
    EXPECT_EQ(NewFilesLeft(dir), 0);

    // The same for a file written a piece at a time.
    FileReplacement out;
    SaveResult committed;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(out.Open(path));
        out.Write(std::string(100000, 'n'));
        committed = out.Commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(committed.error, EFBIG);
    EXPECT_EQ(ReadHostFile("PLAN.DWG"), "old drawing");
    EXPECT_EQ(NewFilesLeft(dir), 0);
}

TEST(SaveFailureText, SaysWhyWhereTheHostSaid)
{
    // Lines for the prompt box, 33 columns wide, broken between words.
    EXPECT_EQ(WrapPromptWords("20767 lines, 2 text strokes, 6 circles left out"),
              (std::vector<std::string>{"20767 lines, 2 text strokes, 6", "circles left out"}));
    EXPECT_EQ(WrapPromptWords("Cannot read (" + std::string(40, 'A') + ")"),
              (std::vector<std::string>{"Cannot read", "(" + std::string(32, 'A')}));
    EXPECT_EQ(SaveFailureText("PLAN.DWG", ENOSPC), "Cannot save (PLAN.DWG): disk full");
    EXPECT_EQ(SaveFailureText("PLAN.DWG", EFBIG), "Cannot save (PLAN.DWG): disk full");
    EXPECT_EQ(SaveFailureText("PLAN.DWG", EACCES), "Cannot save (PLAN.DWG): permission denied");
    EXPECT_EQ(SaveFailureText("PLAN.DWG", EROFS), "Cannot save (PLAN.DWG): permission denied");
    EXPECT_EQ(SaveFailureText("PLAN.DWG", EISDIR), "Cannot save (PLAN.DWG)");
    EXPECT_EQ(SaveFailureText("PLAN.DWG", 0), "Cannot save (PLAN.DWG)");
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
