// Every file the program writes replaces the old one only when the new one is whole: with
// the file beside it made impossible, each writer says so and leaves the old bytes.
#include <gtest/gtest.h>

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
    };
    const std::string old = "the old file, whole\r\n";
    for (const auto& w : writers) {
        SessionOptions options;
        options.files[w.file] = old;
        options.files[std::string(w.file) + ".new/blocker"] = "the new file cannot be made";
        options.prepare = [](Program& p) { AddLine(p, 10, 10, 50, 50, 15, 1); };
        Session s = RunSession(w.script, options);
        EXPECT_EQ(s.ReadFile(w.file), old) << w.file;
        EXPECT_TRUE(s.Traced(std::string("DrawText \"Cannot save (") + w.file + ")\" 10 418 0 14")) << w.file;
        EXPECT_EQ(s.dump["line_count"], 1) << w.file;
    }
}
