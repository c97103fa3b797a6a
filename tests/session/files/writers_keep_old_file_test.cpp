// Every file the program writes replaces the old one only when the new one is whole: with
// the file beside it made impossible, each writer says so and leaves the old bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "store/store.h"
#include "support/session.h"
#include "unit/files/drawing_bytes.h"

TEST(WritersKeepOldFile, AWriteThatCannotCompleteLeavesTheOldFileAndSaysSo)
{
    const struct {
        const char* file;
        const char* script;
    } writers[] = {
        {"PLAN.DWG", "type DS\ntype PLAN\nkey enter\nkey x\n"},
        {"PLAN.DXF", "type DF\ntype PLAN\nkey enter\nkey x\n"},
        {"config.fil", "type CS\nkey y\nkey x\n"},
        {"NAMES.PDI", "type ST\ntype NAMES\nkey enter\nkey x\n"},
        {"PLAN.PLT", "type PL\ntype PLAN\nkey enter\nkey x\n"},
        {"PLAN.PDF", "type PF\ntype PLAN\nkey enter\nkey x\n"},
        {"PTS.DO", "type DO\ntype PTS\nkey enter\nkey x\n"},
        {"OUT.TXT", "type RS\ntype Q.SCR\nkey enter\nmove 300 200\nkey x\n"},
    };
    const std::string old = "the old file, whole\r\n";
    for (const auto& w : writers) {
        SessionOptions options;
        options.files[w.file] = old;
        options.files["Q.SCR"] = "names\r\nOUT.TXT\r\n:START\r\nYour name?\r\n";
        options.files[std::string(w.file) + ".new/blocker"] = "the new file cannot be made";
        options.prepare = [](Program& p) { AddLine(p, 10, 10, 50, 50, 15, 1); };
        Session s = RunSession(w.script, options);
        EXPECT_EQ(s.ReadFile(w.file), old) << w.file;
        EXPECT_TRUE(s.Traced(std::string("DrawText \"Cannot save (") + w.file + ")\" 10 418 0 14")) << w.file;
        EXPECT_EQ(s.dump["line_count"], 1) << w.file;
    }
}

// Recorded points and a script's output are written as the session goes on: the old file
// stays whole until the writer ends, also when the run is ended from outside half-way.
TEST(WritersKeepOldFile, FilesWrittenAsTheSessionGoesOnReplaceTheOldOneAtTheirEnd)
{
    const struct {
        const char* file;
        const char* begun;     // the file opened and written to
        const char* ended;     // then the writer ends
    } writers[] = {
        {"PTS.DO", "type DO\ntype PTS\nkey enter\nclick left 100 100\nclick left 130 80\n", "key esc\n"},
        {"OUT.TXT", "type RS\ntype Q.SCR\nkey enter\nmove 300 200\ntype smith\nkey enter\nmove 300 200\n", "key esc\n"},
    };
    const std::string old = "the old file, whole\r\n";
    for (const auto& w : writers) {
        SessionOptions options;
        options.files[w.file] = old;
        options.files["Q.SCR"] = "names\r\nOUT.TXT\r\n:START\r\nYour name?\r\n:AGAIN\r\nAgain?\r\n";
        Session cut = RunSession(w.begun, options);
        EXPECT_EQ(cut.ReadFile(w.file), old) << w.file;
        EXPECT_FALSE(std::filesystem::exists(cut.Path(std::string(w.file) + ".new"))) << w.file;

        Session whole = RunSession(std::string(w.begun) + w.ended, options);
        const std::string written = whole.ReadFile(w.file);
        EXPECT_NE(written, old) << w.file;
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3) << w.file << ": " << written;
        EXPECT_FALSE(std::filesystem::exists(whole.Path(std::string(w.file) + ".new"))) << w.file;
    }
}
