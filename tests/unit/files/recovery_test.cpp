// The unsaved drawing kept when the run is ended from outside: where it goes, that it loads
// back as the same drawing, and that only such files are reported at the next start.
#include "files_fixture.h"
#include "platform/dir.h"
#include "files/files.h"

TEST_F(FilesTest, TheRecoveryFileLoadsBackAsTheSameDrawing)
{
    struct Case {
        const char* drawingName;
        const char* file;
    };
    const Case cases[] = {{"", "UNTITLED.DWG.recovered"}, {"HOUSE", "HOUSE.DWG.recovered"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Program drawn{sys};
        drawn.drawing.DrawingName = c.drawingName;
        PutLine(drawn, 1, 2, 3, 4, 15, 1);
        PutLine(drawn, 5, 6, 7, 8, 4.204f, 2);
        PutCircle(drawn, 10, 10, 3, 1);
        std::string path;
        ASSERT_TRUE(WriteRecovery(drawn, path));
        EXPECT_EQ(path, (dir / c.file).string());

        Program loaded{sys};
        ASSERT_TRUE(ReadDrawing(loaded, c.file));
        ASSERT_EQ(loaded.lines.LineCount, 2);
        EXPECT_EQ(loaded.lines.X1[2], 5.0f);
        EXPECT_EQ(loaded.lines.Pen[2], 4.204f);
        EXPECT_EQ(loaded.circles.CircleCount, 1);
    }
    // The picker's drawings are *.DWG: a recovery file is not among them.
    EXPECT_EQ(CountFiles(sys, "*.DWG"), 0);
}

TEST_F(FilesTest, OnlyRecoveryFilesAreReported)
{
    WriteHostFile("PLAN.DWG", "a drawing");
    WriteHostFile("PLAN.DWG.new", "a stale save");
    WriteHostFile("notes.recovered", "not a drawing");
    EXPECT_TRUE(RecoveryFiles(p).empty());
    WriteHostFile("plan.dwg.RECOVERED", "kept");
    WriteHostFile("HOUSE.DWG.recovered", "kept");
    EXPECT_EQ(RecoveryFiles(p), (std::vector<std::string>{"HOUSE.DWG.recovered", "plan.dwg.RECOVERED"}));
}
