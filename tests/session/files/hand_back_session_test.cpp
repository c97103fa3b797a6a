// The drawing handed back by another program, reloaded at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/session.h"
#include "unit/files/drawing_bytes.h"

namespace {

// Start-up options for a hand-back: an empty "chaiback" marker plus a "name" file holding the
// drawing's name on its first line and a flag on its second. The caller adds the drawing file that
// the flag selects, plotwork.fil for 1 or the named drawing for 0.
SessionOptions HandedBack(const std::string& nameFile)
{
    SessionOptions options;
    options.passTitle = false;
    options.files["chaiback"] = "";
    options.files["name"] = nameFile;
    return options;
}

bool Exists(const Session& s, const std::string& name)
{
    return std::filesystem::exists(s.Path(name));
}

TEST(HandBackSession, TheWorkFileIsShownUnderTheGivenNameAndFitted)
{
    const std::string drawing = DrawingFixture("complete.dwg");
    const struct {
        const char* config;     // line 15 of the configuration: the working directory
        const char* workFile;
    } cases[] = {
        {"", "plotwork.fil"},
        {"\n\n\n\n\n\n\n\n\n\n\n\n\n\nWORK\n", "WORK/plotwork.fil"},
        {"\n\n\n\n\n\n\n\n\n\n\n\n\n\nwork\\\r\n", "WORK/plotwork.fil"},
    };
    for (const auto& c : cases) {
        // The CRLF endings matter: the name is expected back as "house", without the carriage
        // return.
        SessionOptions options = HandedBack("house\r\n1\r\n");
        options.files[c.workFile] = drawing;
        options.files["config.fil"] = c.config;
        Session s = RunSession("", options);
        EXPECT_FALSE(Exists(s, "chaiback")) << c.workFile;
        EXPECT_EQ(s.dump["drawing_name"], "house") << c.workFile;  // the line as it stands
        EXPECT_GT(s.dump["line_count"].get<int>(), 0) << c.workFile;
        EXPECT_FALSE(s.dump["drawing_changed"].get<bool>()) << c.workFile;
        EXPECT_TRUE(s.Traced("DrawText \"Working... please wait\" 10 426 0 15")) << c.workFile;
        EXPECT_TRUE(s.Traced("DrawText \"Checking size\" 10 443 0 15")) << c.workFile;
        EXPECT_TRUE(s.TraceWith("DrawText \"press any key").empty()) << "no title screen";
        EXPECT_TRUE(s.Traced("MovePointer 300 200")) << c.workFile;
        // The next start is an ordinary one.
        EXPECT_TRUE(Exists(s, c.workFile));
    }
}

TEST(HandBackSession, FlagZeroReadsTheNamedDrawing)
{
    SessionOptions options = HandedBack("PLAN\n0\n");
    // Both files are present, so only the flag decides which one is read. The name says PLAN and
    // the file is plan.dwg, so it must be found whatever its case.
    options.files["plan.dwg"] = DrawingFixture("complete.dwg");
    options.files["plotwork.fil"] = DrawingFixture("no_trailer.dwg");
    Session s = RunSession("", options);
    // The same drawing loaded by typing DL serves as the reference, so the test needs no line data
    // of its own.
    Session direct = RunSession("type DL\ntype PLAN\nkey enter\n", [] {
        SessionOptions o;
        o.files["PLAN.DWG"] = DrawingFixture("complete.dwg");
        return o;
    }());
    EXPECT_EQ(s.dump["lines"], direct.dump["lines"]);
    EXPECT_EQ(s.dump["drawing_name"], "PLAN");
    EXPECT_FALSE(Exists(s, "chaiback"));
}

// The first line of "name" is the drawing's name as it stands, full stop and case included;
// with flag 0 a name with a full stop is the file itself, and DS writes back to that file.
TEST(HandBackSession, TheNameIsKeptAsRead)
{
    const struct {
        const char* nameFile;
        const char* drawingFile;
    } cases[] = {
        {"PLAN.X\n1\n", "plotwork.fil"},
        {"PLAN.X\n0\n", "PLAN.X"},
        {"house\n0\n", "house.dwg"},
        {"Plan.Dwg\n0\n", "Plan.Dwg"},
    };
    for (const auto& c : cases) {
        SessionOptions options = HandedBack(c.nameFile);
        options.files[c.drawingFile] = DrawingFixture("complete.dwg");
        // The two left clicks and the middle click add one line, then DS with a bare enter saves
        // under the name already held.
        Session s = RunSession("click left 100 100\nclick left 200 150\nclick middle\ntype DS\nkey enter\n", options);
        const std::string name = std::string(c.nameFile).substr(0, std::string(c.nameFile).find('\n'));
        EXPECT_EQ(s.dump["drawing_name"], name) << c.nameFile;
        // The drawn line alone would give a count of 1, so more than 1 shows that the handed-back
        // drawing was loaded first.
        EXPECT_GT(s.dump["line_count"].get<int>(), 1) << c.nameFile;
        EXPECT_FALSE(s.dump["drawing_changed"].get<bool>()) << c.nameFile << ": saved";
        // With flag 1 the drawing came from plotwork.fil, not from a file of its own name, so the
        // write-back is checked only for flag 0. There the added line must make the bytes differ
        // from the fixture.
        if (std::string(c.drawingFile) != "plotwork.fil") {
            EXPECT_NE(s.ReadFile(c.drawingFile), DrawingFixture("complete.dwg")) << c.nameFile << ": written back";
        }
    }
}

TEST(HandBackSession, WhatIsMissingIsSaidAndTheMarkerGoesAllTheSame)
{
    const struct {
        const char* nameFile;   // nullptr: no "name" file
        // The message names the file that was looked for: GONE with flag 1 gives plotwork.fil,
        // with flag 0 GONE.dwg.
        const char* message;
    } cases[] = {
        {nullptr, "DrawText \"File (name) not found\" 10 418 0 14"},
        {"GONE\n1\n", "DrawText \"File (plotwork.fil) not found\" 10 418 0 14"},
        {"GONE\n0\n", "DrawText \"File (GONE.dwg) not found\" 10 418 0 14"},
    };
    for (const auto& c : cases) {
        SessionOptions options = HandedBack(c.nameFile == nullptr ? "" : c.nameFile);
        if (c.nameFile == nullptr) {
            // HandedBack always adds a "name" entry, and an empty file is not the same as an
            // absent one.
            options.files.erase("name");
        }
        Session s = RunSession("key x\n", options);
        EXPECT_TRUE(s.Traced(c.message)) << c.message;
        EXPECT_FALSE(Exists(s, "chaiback")) << c.message;
        EXPECT_EQ(s.dump["line_count"], 0) << c.message;
        EXPECT_TRUE(s.Traced("DrawText \"Enter Command\" 10 410 0 14")) << c.message;
    }
}

}  // namespace
