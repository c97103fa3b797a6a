// SH and RP through the whole program: the screen leaves for the child and comes back; the
// scripted host takes every child as run without running anything.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "files/files.h"
#include "platform/host.h"
#include "store/store.h"
#include "support/records.h"
#include "support/session.h"
#include "support/test_host.h"

namespace {

// The trace from the first line that starts with `from` on.
std::vector<std::string> After(const Session& s, std::string_view from)
{
    const auto at = std::find_if(s.trace.begin(), s.trace.end(),
                                 [&](const std::string& line) { return line.starts_with(from); });
    return std::vector<std::string>(at, s.trace.end());
}

bool Has(const std::vector<std::string>& lines, std::string_view prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
}

TEST(ShellSession, TheDrawingComesBackWholeAndRegenerated)
{
    SessionOptions options;
    int capacity = 0;
    options.prepare = [&capacity](Program& p) {
        for (int i = 1; i <= 100; ++i) {
            PutLineRecord(p, 10.0f + i, 50, 10.0f + i, 300, MakePen(14, 0), 1);
        }
        capacity = p.lines.LineCapacity;
    };
    Session s = RunSession("type SH\n", options);
    const std::vector<std::string> away = After(s, "SetVideoMode 3");
    ASSERT_FALSE(away.empty());
    ASSERT_TRUE(Has(away, "RunChild \""));
    const std::vector<std::string> back = After(s, "RunChild");
    EXPECT_EQ(back[1], "SetVideoMode 18");
    EXPECT_TRUE(Has(back, "SetPointerRange 1 14 400"));
    EXPECT_TRUE(Has(back, "SetPointerRange 0 0 639"));
    EXPECT_TRUE(Has(back, "SetPointerShape 8 7 "));
    EXPECT_EQ(s.dump["line_count"], 100);
    EXPECT_EQ(s.dump["line_capacity"], capacity);
    // The lines are drawn again after the mode change, the status texts too.
    EXPECT_GT(s.CountPixels(14, 11, 60, 110, 290), 100 * 200);
    EXPECT_TRUE(Has(back, "DrawText \"Line Type="));
}

int DifferingPixels(const Session& a, const Session& b, int x1, int y1, int x2, int y2)
{
    int differing = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            differing += a.Pixel(x, y) != b.Pixel(x, y);
        }
    }
    return differing;
}

// The screen after the return is the regenerated screen; the side menu is drawn again.
TEST(ShellSession, TheScreenComesBackAsItWas)
{
    SessionOptions options;
    options.prepare = [](Program& p) {
        for (int i = 1; i <= 20; ++i) {
            PutLineRecord(p, 20.0f * i, 40, 300, 20.0f * i, MakePen(i % 14 + 2, 0), 1);
        }
    };
    Session regenerated = RunSession("type RG\n", options);
    Session back = RunSession("type SH\n", options);
    EXPECT_FALSE(back.TraceWith("RunChild").empty());
    EXPECT_EQ(DifferingPixels(regenerated, back, 0, 0, 639, 479), 0);

    Session menu = RunSession("type MF\ntype RG\n", options);
    Session menuBack = RunSession("type MF\ntype SH\n", options);
    EXPECT_EQ(DifferingPixels(menu, menuBack, 0, 14, 639, 399), 0);
    EXPECT_GT(menuBack.CountPixels(2, 561, 14, 639, 399), 100);
}

void MakeExecutable(const std::string& path)
{
    ::chmod(path.c_str(), 0755);
}

TEST(ShellSession, ProgramsAreRunDirectlyByTheirPath)
{
    const struct {
        const char* typed;
        const char* file;       // made executable; empty: none
        const char* runs;       // the end of the path handed to the child; empty: nothing runs
    } cases[] = {
        {"NOTEPAD", "NOTEPAD.EXE", "/NOTEPAD.EXE\""},
        {"notepad", "notepad.exe", "/notepad.exe\""},
        {"TOOL", "tool", "/tool\""},
        {"A;RM -RF", "a;rm -rf", "/a;rm -rf\""},
        {"NOTEPAD", "", ""},
        {"*", "", ""},
    };
    for (const auto& c : cases) {
        SessionOptions options;
        std::string file = c.file;
        if (!file.empty()) {
            options.files[file] = "#!/bin/sh\n";
        }
        options.prepare = [file](Program& p) {
            if (!file.empty()) {
                MakeExecutable(p.sys.workDir + "/" + file);
            }
        };
        Session s = RunSession(std::string("type RP\ntype ") + c.typed + "\nkey enter\nkey x\n", options);
        const std::vector<std::string> runs = s.TraceWith("RunChild ");
        if (*c.runs == '\0') {
            EXPECT_TRUE(runs.empty()) << c.typed;
            EXPECT_TRUE(s.Traced("DrawText \"File not found\" 10 434 0 14")) << c.typed;
            EXPECT_TRUE(s.TraceWith("SetVideoMode 3").empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(runs.size(), 1u) << c.typed;
        EXPECT_TRUE(runs[0].ends_with(c.runs)) << runs[0];
        EXPECT_EQ(std::count(runs[0].begin(), runs[0].end(), '"'), 2) << "one argument: " << runs[0];
    }
}

TEST(ShellSession, ThePickerListsTheExecutableFiles)
{
    SessionOptions options;
    options.files["ZED"] = "x";
    options.files["ABC.EXE"] = "x";
    options.files["NOTES.TXT"] = "x";
    options.prepare = [](Program& p) {
        MakeExecutable(p.sys.workDir + "/ZED");
    };
    Session s = RunSession("type RP\nkey esc\n", options);
    EXPECT_TRUE(s.Traced("DrawText \"ZED\" 7 16 0 7"));
    Session run = RunSession("type RP\n" "click left 10 14\n", options);
    ASSERT_EQ(run.TraceWith("RunChild ").size(), 1u);
    EXPECT_TRUE(run.TraceWith("RunChild ")[0].ends_with("/ZED\""));
    EXPECT_TRUE(s.TraceWith("DrawText \"ABC").empty());
    EXPECT_TRUE(s.TraceWith("DrawText \"NOTES").empty());
}

// A script's program line runs the program too, once the user said Y to it, and leaves the
// screen to the script.
TEST(ShellSession, AScriptsProgramLineRunsTheProgram)
{
    SessionOptions options;
    options.files["Q.SCR"] = "run\r\nOUT.TXT\r\n*RP TOOL\r\n";
    options.files["TOOL.EXE"] = "#!/bin/sh\n";
    options.prepare = [](Program& p) { MakeExecutable(p.sys.workDir + "/TOOL.EXE"); };
    Session refused = RunSession("type RS\ntype Q.SCR\nkey enter\nmove 300 200\nkey n\nmove 300 200\nkey esc\n", options);
    EXPECT_TRUE(refused.Traced("DrawText \"Script runs program (TOOL) Y/N?\" 10 418 0 14"));
    EXPECT_TRUE(refused.TraceWith("RunChild ").empty()) << "asked first, and N runs nothing";
    Session s = RunSession("type RS\ntype Q.SCR\nkey enter\nmove 300 200\nkey y\nmove 300 200\nkey esc\n", options);
    const std::vector<std::string> runs = s.TraceWith("RunChild ");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].ends_with("/TOOL.EXE\"")) << runs[0];
    const std::vector<std::string> back = After(s, "RunChild");
    EXPECT_EQ(back[1], "SetVideoMode 18");
    // Not regenerated: the screen is not cleared on the way back (SH clears it by line 10).
    EXPECT_FALSE(Has(std::vector<std::string>(back.begin(), back.begin() + std::min<std::size_t>(back.size(), 12)),
                     "ClearArea 0 0"));
}

// A host with no terminal: nothing leaves the screen, the prompt line says why.
TEST(ShellTerminal, WithoutATerminalNothingRuns)
{
    TestHost host;
    host.keys = {"x"};
    Platform sys{host};
    Program p{sys};
    CreateStores(p);
    TraceCapture capture(sys);
    RunShell(p);
    const std::vector<std::string> lines = capture.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DrawText \"No terminal to run programs in\" 10 418 0 14"),
              lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "SetVideoMode 3"), lines.end());
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("RunChild"); }));
}

}  // namespace
