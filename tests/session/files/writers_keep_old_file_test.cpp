// Every file the program writes replaces the old one only when the new one is whole: with
// every write failing part way (the run's file size limit reached), each writer beeps and
// leaves the old bytes and nothing beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "store/store.h"
#include "support/file_limit.h"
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
        {"PTS.DO", "type DO\ntype PTS\nkey enter\nclick left 300 200\nkey esc\nkey x\n"},
        {"OUT.TXT", "type RS\ntype Q.SCR\nkey enter\nmove 300 200\nkey x\nkey enter\nkey esc\nkey x\n"},
    };
    const std::string old = "the old file, whole\r\n";
    for (const auto& w : writers) {
        FileSizeLimit limit;
        SessionOptions options;
        options.files[w.file] = old;
        options.files["Q.SCR"] = "names\r\nOUT.TXT\r\n:START\r\nYour name?\r\n";
        options.trace = false;  // the trace's own file would meet the limit too
        options.prepare = [&limit](Program& p) {
            AddLine(p, 10, 10, 50, 50, 15, 1);
            limit.Set(0);
        };
        Session s = RunSession(w.script, options);
        EXPECT_EQ(s.ReadFile(w.file), old) << w.file;
        EXPECT_GE(s.dump["tones"].get<int>(), 1) << w.file;
        EXPECT_EQ(s.dump["line_count"], 1) << w.file;
        for (const auto& entry : std::filesystem::directory_iterator(s.dir.path)) {
            EXPECT_FALSE(entry.path().filename().string().ends_with(".new")) << w.file << ": " << entry.path();
        }
    }
}
