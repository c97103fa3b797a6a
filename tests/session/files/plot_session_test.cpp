// LP and PL through the whole program: plot files read into the drawing and written out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/store.h"
#include "support/records.h"
#include "support/session.h"

namespace {

// Puts small plot texts into the working directory, loads them with LP and compares the stored
// lines, the current settings and the trace; the last two tests start from PL instead. Plot
// coordinates count 20 to a drawing unit and run upwards from y 350, so 400,400 lands at (20,
// 330). A text on a single line goes through the work file workplt.plt first, one with line breaks
// is read directly. A load replaces the drawing, its blocks and its view, but a missing file
// leaves the stored line in place.
std::string LoadPlot(const std::string& name)
{
    return "type LP\ntype " + name + "\nkey enter\n";
}

SessionOptions WithFile(const std::string& name, const std::string& contents)
{
    SessionOptions options;
    options.files[name] = contents;
    return options;
}

bool Exists(const Session& s, const std::string& name)
{
    return std::filesystem::exists(s.Path(name));
}

// The bytes this process has read from files so far (Linux keeps the count).
long long BytesReadByProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines before any pen selection take the current colour.
TEST(PlotSession, PenMovesBecomeLinesInThePensColours)
{
    Session s = RunSession(LoadPlot("HOUSE"),
                           WithFile("house.plt", "PU0,0\nPD400,0\nSP3\nPD400,400\nSP1\nPU800,0\nPD400,400\n"));
    ASSERT_EQ(s.dump["line_count"], 3);
    // The last move runs from (40, 350) to (20, 330) but is stored with its left end first. SP1
    // gives colour 14, not 1, while SP3 gives 3.
    const nlohmann::json expected = nlohmann::json::parse(
        "[[0, 350, 20, 350, 15, 1], [20, 350, 20, 330, 3, 1], [20, 330, 40, 350, 14, 1]]");
    EXPECT_EQ(s.dump["lines"], expected);
    EXPECT_EQ(s.dump["current"]["colour"], 14);
    EXPECT_TRUE(s.Traced("DrawText \"Loading, (HOUSE.PLT)\" 10 443 0 15"));
    EXPECT_TRUE(s.TraceWith("DrawText \"Converting").empty());
    EXPECT_TRUE(s.Traced("DrawText \"Checking size\" 10 443 0 15"));
    // The lines are on the screen, fitted: something yellow in the drawing area.
    EXPECT_GT(s.CountPixels(14, 1, 15, 638, 399), 100);
}

TEST(PlotSession, OneLineOfCommandsIsReadThroughTheWorkFile)
{
    // PD without coordinates only lowers the pen; the PA after it then draws to both of its pairs,
    // which makes two lines.
    Session s = RunSession(LoadPlot("ROW"), WithFile("ROW.PLT", "IN;SP4;PU0,0;PD;PA400,0,400,400;PU;SP0;"));
    EXPECT_TRUE(s.Traced("DrawText \"Converting, (ROW.PLT)\" 10 443 0 15"));
    EXPECT_FALSE(Exists(s, "workplt.plt"));
    ASSERT_EQ(s.dump["line_count"], 2);
    EXPECT_EQ(s.dump["lines"][1], nlohmann::json::parse("[20, 350, 20, 330, 4, 1]"));
    EXPECT_EQ(s.dump["current"]["colour"], 14);
}

TEST(PlotSession, AWorkFileReadAsThePlotStays)
{
    const std::string plot = "IN;SP4;PU0,0;PD400,0;";
    // Here the plot bears the work file's own name, so neither the conversion nor the removal
    // after reading may touch it.
    Session s = RunSession(LoadPlot("WORKPLT"), WithFile("workplt.plt", plot));
    EXPECT_TRUE(s.Traced("DrawText \"Converting, (WORKPLT.PLT)\" 10 443 0 15"));
    EXPECT_EQ(s.dump["line_count"], 1);
    ASSERT_TRUE(Exists(s, "workplt.plt"));
    EXPECT_EQ(s.ReadFile("workplt.plt"), plot);
}

// A "workplt.plt" planted as a link (to a file outside, or to nothing) is replaced like any
// written file, never written through: what it points at stays as it was, nothing is made
// there, and the plot is read all the same.
TEST(PlotSession, APlantedWorkFileLinkIsNeverWrittenThrough)
{
    TempDir outside;
    const std::string target = outside.path + "/login";
    const std::string missing = outside.path + "/missing";
    std::ofstream(target, std::ios::binary) << "keep me\n";
    for (const std::string& pointsAt : {target, missing}) {
        SessionOptions options = WithFile("ROW.PLT", "IN;SP4;PU0,0;PD;PA400,0,400,400;PU;SP0;");
        options.prepare = [&pointsAt](Program& p) {
            std::filesystem::create_symlink(pointsAt, p.sys.workDir + "/workplt.plt");
        };
        Session s = RunSession(LoadPlot("ROW"), options);
        EXPECT_TRUE(s.Traced("DrawText \"Converting, (ROW.PLT)\" 10 443 0 15"));
        EXPECT_EQ(s.dump["line_count"], 2) << pointsAt;
        EXPECT_EQ(FileBytes(target), "keep me\n");
        EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing made where the link points";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(s.Path("workplt.plt"))))
            << "the work file, once made, goes as before";
    }
}

TEST(PlotSession, NothingRecognisableLeavesAnEmptyDrawingInColourFive)
{
    SessionOptions options = WithFile("JUNK.PLT", "hello, world\n\x01\x02;;;\n");
    // The old colour 1 and the old line must both go, though the file offers nothing instead.
    options.prepare = [](Program& p) {
        p.current.CurrentColour = 1;
        PutLineRecord(p, 1, 2, 3, 4, 15, 1);
    };
    Session s = RunSession(LoadPlot("JUNK"), options);
    EXPECT_EQ(s.dump["line_count"], 0);
    EXPECT_EQ(s.dump["current"]["colour"], 5);
    EXPECT_FALSE(Exists(s, "workplt.plt"));
}

TEST(PlotSession, LoadingDiscardsBlocksAndTheView)
{
    const std::string plot = "PU0,0\nPD4000,0\n";
    Session plain = RunSession(LoadPlot("P"), WithFile("P.PLT", plot));
    SessionOptions options = WithFile("P.PLT", plot);
    options.prepare = [](Program& p) {
        // Four records stand in for a block: the range from LineCapacity - 3 to LineCapacity
        // covers four slots, the number given to BlockSlots.
        for (int i = 0; i < 4; ++i) {
            PutLineRecord(p, 5, 5, 9, 9, 15, 1);
        }
        // Set back after the records are stored, so that the drawing itself counts as empty.
        p.lines.LineCount = 0;
        p.lines.BlockSlots = 4;
        p.lines.BlocksLoaded = 1;
        p.blocks.blocks.push_back({"DOOR", p.lines.LineCapacity, p.lines.LineCapacity - 3});
        // A view left over would spoil the fit, which is compared with that of the plain run.
        p.view.ViewScale = 4.0f;
        p.view.ViewOffsetX = -300.0f;
        p.view.ViewOffsetY = 120.0f;
    };
    Session s = RunSession(LoadPlot("P"), options);
    EXPECT_EQ(s.dump["block_slots"], 0);
    EXPECT_EQ(s.dump["blocks_loaded"], 0);
    EXPECT_TRUE(s.dump["blocks"].empty());
    EXPECT_EQ(s.dump["lines"], plain.dump["lines"]);
    EXPECT_EQ(s.dump["view"]["scale"], plain.dump["view"]["scale"]);
    EXPECT_EQ(s.dump["view"]["offset_x"], plain.dump["view"]["offset_x"]);
    EXPECT_EQ(s.dump["view"]["offset_y"], plain.dump["view"]["offset_y"]);
}

TEST(PlotSession, AMissingFileChangesNothing)
{
    SessionOptions options;
    options.prepare = [](Program& p) { PutLineRecord(p, 1, 2, 3, 4, 15, 1); };
    Session s = RunSession(LoadPlot("NOPE") + "key x\n", options);
    EXPECT_TRUE(s.Traced("DrawText \"File (NOPE.PLT) not found\" 10 418 0 14"));
    EXPECT_EQ(s.dump["line_count"], 1);
}

TEST(PlotSession, EscStopsTheReadingBetweenItems)
{
    std::string plot = "PU0,0\n";
    for (int i = 1; i <= 2000; ++i) {
        plot += "PD" + std::to_string(i) + ",0\n";
    }
    Session s = RunSession(LoadPlot("LONG") + "key esc\n", WithFile("LONG.PLT", plot));
    // No exact count, since it depends on when the key is seen; the full run below shows that all
    // 2000 lines have room.
    EXPECT_LT(s.dump["line_count"].get<int>(), 2000);
    Session whole = RunSession(LoadPlot("LONG"), WithFile("LONG.PLT", plot));
    EXPECT_EQ(whole.dump["line_count"], 2000);
}

// The plot file is read as it is stored: once the line store is full nothing more of it is
// read, and an Esc ends a long reading (the keyboard is looked at every 64 KB) with what was
// read so far kept. The bytes the process reads show it.
TEST(PlotSession, ReadingStopsAtAFullStoreAndAtEsc)
{
    const std::string junk(24 << 20, 'x');  // 24 MB of one item
    std::string full = "PU0,0\n";
    for (int i = 1; i <= InitialLineCapacity + 10; ++i) {
        full += "PD" + std::to_string(i % 2 == 0 ? 0 : 4000) + "," + std::to_string(i) + "\n";
    }
    long long before = BytesReadByProcess();
    Session s = RunSession(LoadPlot("BIG"), WithFile("BIG.PLT", full + junk + "\nPU0,0\nPD9,9\n"));
    EXPECT_EQ(s.dump["line_count"], InitialLineCapacity);
    EXPECT_LT(BytesReadByProcess() - before, 4 << 20) << "the file after the full store is not read";

    // 24 MB without a line, then one: Esc typed during the load leaves it unread.
    const std::string late = junk + "\nPU0,0\nPD400,0\n";
    before = BytesReadByProcess();
    Session escaped = RunSession(LoadPlot("LATE") + "key esc\n", WithFile("LATE.PLT", late));
    EXPECT_EQ(escaped.dump["line_count"], 0);
    EXPECT_LT(BytesReadByProcess() - before, 4 << 20) << "Esc ends the reading";
    Session whole = RunSession(LoadPlot("LATE"), WithFile("LATE.PLT", late));
    EXPECT_EQ(whole.dump["line_count"], 1) << "without Esc the line after the long item is read";
}

// Labels are typed text without its prompt, at the pen, in the size SI gave; the character
// count starts again with the load.
TEST(PlotSession, LabelsBecomeTextAtThePen)
{
    SessionOptions options = WithFile("LAB.PLT", "IN;SP2;PU2000,4000;PD6000,4000;PU2000,4200;SI.19,.27;"
                                                 "LBHELLO\x03;PU;SP0;");
    // HELLO has five characters: counted on from 40 it would end at 45, started afresh it ends at
    // 5.
    options.prepare = [](Program& p) { p.textSettings.CharSerial = 40; };
    Session s = RunSession(LoadPlot("LAB"), options);
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_GT(s.dump["text_count"].get<int>(), 5);
    EXPECT_EQ(s.dump["char_serial"], 5);
    // The SI width is scaled so that .13 would give size 0.5; .19 comes to about 0.73.
    EXPECT_FLOAT_EQ(s.dump["text_settings"]["size"].get<float>(), 0.19f * (0.5f / 0.13f));
    EXPECT_TRUE(s.TraceWith("DrawText \"Enter text").empty());
    // The strokes stand above the pen at (100, 140), left to right from it.
    for (const auto& stroke : s.dump["text"]) {
        EXPECT_GE(stroke[0].get<double>(), 99.0);
        EXPECT_LE(stroke[1].get<double>(), 141.0);
    }
}

TEST(PlotSession, AFullStoreEndsTheReading)
{
    std::string plot = "PU0,0\n";
    for (int i = 1; i <= InitialLineCapacity + 500; ++i) {
        // The pen zigzags between x 0 and 200 while y moves by 1/20 a step. An even step ends at x
        // 0, the left, so its own y is stored first; the check of the last line therefore needs
        // InitialLineCapacity to be even.
        plot += "PD" + std::to_string(i % 2 == 0 ? 0 : 4000) + "," + std::to_string(i) + "\n";
    }
    Session s = RunSession(LoadPlot("BIG"), WithFile("BIG.PLT", plot));
    EXPECT_EQ(s.dump["line_count"], s.dump["line_capacity"]);
    EXPECT_EQ(s.dump["line_capacity"], InitialLineCapacity);
    // The last line kept is the last pair that found room (its end to the left, so first).
    EXPECT_EQ(s.dump["lines"].back()[1], 350 - InitialLineCapacity / 20.0);
    // The lines left out are not left out silently; a plot that fits says nothing of it.
    EXPECT_TRUE(s.Traced("DrawText \"Out of memory for lines\" 10 450 0 15"));
    Session fits = RunSession(LoadPlot("HOUSE"), WithFile("house.plt", "PU0,0\nPD400,0\n"));
    EXPECT_TRUE(fits.TraceWith("DrawText \"Out of memory").empty());
}

TEST(PlotSession, PlotThenLoadGivesTheLinesBack)
{
    SessionOptions options;
    options.prepare = [](Program& p) {
        PutLineRecord(p, 10, 20, 110.5f, 20, MakePen(3, 0), 1);
        PutLineRecord(p, 30, 300.04f, 110.5f, 20, MakePen(12, 0), 1);
        PutLineRecord(p, 200, 100, 250, 100, MakePen(9, 0), 1);
    };
    Session s = RunSession("type PL\ntype ROUND\nkey enter\n" + LoadPlot("ROUND"), options);
    ASSERT_TRUE(Exists(s, "ROUND.PLT"));
    // With position 0, rfind can match only at the very start. The first point (10, 20) gives 10 *
    // 20 = 200 and (350 - 20) * 20 = 6600.
    EXPECT_EQ(s.ReadFile("ROUND.PLT").rfind("IN;\r\nSP3;\r\nPU200,6600;\r\n", 0), 0u);
    EXPECT_TRUE(s.TraceWith("DrawText \"Converting").empty());
    ASSERT_EQ(s.dump["line_count"], 3);
    const float expected[3][5] = {{10, 20, 110.5f, 20, 3}, {30, 300.04f, 110.5f, 20, 12}, {200, 100, 250, 100, 9}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) {
            // Plot units are whole numbers, so rounding moves a point by up to half a unit, 0.025.
            // For 300.04, 999.2 becomes 999 and loads as 300.05.
            EXPECT_NEAR(s.dump["lines"][i][k].get<double>(), expected[i][k], 0.025) << i << " " << k;
        }
        EXPECT_EQ(s.dump["lines"][i][4].get<double>(), expected[i][4]) << i;
    }
}

TEST(PlotSession, PlotNamesAreCheckedLikeSaveNames)
{
    Session s = RunSession("type PL\ntype TOOLONGNAME\nkey enter\n");
    EXPECT_TRUE(s.Traced("DrawText \"Only 8 letters allowed in name\" 10 426 0 14"));
    EXPECT_FALSE(Exists(s, "TOOLONGNAME.PLT"));
}

}  // namespace
