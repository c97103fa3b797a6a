// DS and DF through their name dialogue: refused names, paths, the drawing name, failures,
// and files that load back to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/trace.h"
#include "store/store.h"
#include "support/session.h"
#include "unit/files/drawing_bytes.h"

namespace {

// Whole trace lines as the session records them: the text, its position and, as the last number,
// the colour. 14 draws a message, and the same line ending in 0 is its erasure.
const char TooLong[] = "DrawText \"Only 8 letters allowed in name\" 10 426 0 14";
const char Illegal[] = "DrawText \"Illegal letter (use A-Z 0-9)\" 10 426 0 14";

// Start-up state for a drawing of one line that counts as changed, so a successful save can be
// told by the flag going back to false. The optional step runs last and can override what was set
// here. It is captured by value because the stored callback runs after this function has returned,
// when a reference to the parameter would dangle.
SessionOptions OneLine(std::function<void(Program&)> then = {})
{
    SessionOptions options;
    options.files["DWG/README"] = "a folder for drawings";
    options.prepare = [then](Program& p) {
        AddLine(p, 10, 20, 30, 40, 15, 1);
        p.drawing.DrawingChanged = true;
        if (then) {
            then(p);
        }
    };
    return options;
}

// Files with the drawing extension anywhere in the working directory.
int DrawingFiles(const Session& s)
{
    // A file called just ".DWG" is not counted, because std::filesystem treats a leading dot as
    // part of the name and reports an empty extension. Tests that must exclude such a file look
    // for it by path.
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(s.dir.path)) {
        count += entry.path().extension() == ".DWG";
    }
    return count;
}

bool Exists(const Session& s, const std::string& name)
{
    return std::filesystem::exists(s.Path(name));
}

}  // namespace

TEST(SaveSession, NamesAreCheckedAndSettleTheDrawingName)
{
    struct Case {
        const char* typed;
        const char* file;          // written, relative to the working directory ("" none)
        const char* drawingName;
        const char* message;       // the refusal ("" none)
    };
    // The typed name sets the limits: NINECHARS has nine letters and is refused, DOOR-2_A has
    // exactly eight and passes, hyphen and underscore included. Lower case is stored as capitals.
    // An extension changes how a path is taken: C:\DWG\HOUSE.X is cut down to HOUSE in the working
    // directory, while the same path without .X keeps its folder. Each row fills either the file
    // or the message, and the loop picks its checks by which one is set.
    const Case cases[] = {
        {"NINECHARS", "", "", TooLong},
        {"A B", "", "", Illegal},
        {"DOOR-2_A", "DOOR-2_A.DWG", "DOOR-2_A", ""},
        {"door", "DOOR.DWG", "DOOR", ""},
        {"DWG\\HOUSE", "DWG/HOUSE.DWG", "DWG\\HOUSE", ""},
        {"C:\\DWG\\HOUSE.X", "HOUSE.DWG", "HOUSE", ""},
        // A path from the root of the drive is kept; the drive's root is the working directory.
        {"C:\\DWG\\HOUSE", "DWG/HOUSE.DWG", "C:\\DWG\\HOUSE", ""},
        // No name after the folder: no hidden file of the extension alone.
        {"\\", "", "", Illegal},
        {"DWG\\", "", "", Illegal},
    };
    for (const Case& c : cases) {
        Session s = RunSession(std::string("type DS\ntype ") + c.typed + "\nkey enter\n", OneLine());
        EXPECT_TRUE(s.Traced("DrawText \"File name \" 10 418 0 14")) << c.typed;
        EXPECT_EQ(s.dump["drawing_name"], c.drawingName) << c.typed;
        if (*c.file != '\0') {
            EXPECT_TRUE(Exists(s, c.file)) << c.typed;
            // The parts add up to 54 bytes, the same for each accepted name, since the drawing is
            // the same single line and the name does not affect the length.
            EXPECT_EQ(s.ReadFile(c.file).size(), 18u + 24 + 2 + 2 + 4 + 2 + 2) << c.typed;
            EXPECT_FALSE(s.dump["drawing_changed"].get<bool>()) << c.typed;
            std::string status = "DrawText ";
            // The name can contain a backslash, so the trace's own quoting builds the expected
            // text instead of plain quotation marks around it.
            TraceQuote(status, std::string("Dwg name ") + c.drawingName + ".DWG");
            EXPECT_TRUE(s.Traced(status + " 284 452 0 14")) << c.typed;
        } else if (*c.message != '\0') {
            EXPECT_TRUE(s.Traced(c.message)) << c.typed;
            EXPECT_EQ(s.dump["tones"], 1) << c.typed;
            EXPECT_TRUE(s.dump["drawing_changed"].get<bool>()) << c.typed;
            // A refusal must leave nothing behind in any folder, so the whole tree is searched and
            // not only the place the name pointed to.
            EXPECT_EQ(DrawingFiles(s), 0) << c.typed;
            EXPECT_FALSE(Exists(s, ".DWG")) << c.typed;
            EXPECT_FALSE(Exists(s, "DWG/.DWG")) << c.typed;
        }
    }
}

TEST(SaveSession, AnEmptyAnswerTakesTheDrawingNameOrAsksAgain)
{
    // With a name the offer is shown and Enter saves under it.
    Session named = RunSession("type DS\nkey enter\n", OneLine([](Program& p) { p.drawing.DrawingName = "PLAN"; }));
    EXPECT_TRUE(named.Traced("DrawText \"Enter saves as (PLAN)\" 10 430 0 14"));
    EXPECT_TRUE(named.Traced("DrawText \"Enter saves as (PLAN)\" 10 430 0 0"));
    EXPECT_TRUE(Exists(named, "PLAN.DWG"));

    // Without one the question comes again.
    Session unnamed = RunSession("type DS\nkey enter\ntype PLAN\nkey enter\n", OneLine());
    // The pattern ends in colour 14, so only drawings of the question count, not its erasures: one
    // for the empty answer and one for the repeat.
    EXPECT_EQ(unnamed.TraceWith("DrawText \"File name \" 10 418 0 14").size(), 2u);
    EXPECT_FALSE(unnamed.Traced("DrawText \"Enter saves as ()\" 10 430 0 14"));
    EXPECT_TRUE(Exists(unnamed, "PLAN.DWG"));
    EXPECT_EQ(unnamed.dump["drawing_name"], "PLAN");

    // Esc ends the command with nothing written.
    Session cancelled = RunSession("type DS\nkey esc\n", OneLine([](Program& p) { p.drawing.DrawingName = "PLAN"; }));
    EXPECT_FALSE(Exists(cancelled, "PLAN.DWG"));
    EXPECT_TRUE(cancelled.dump["drawing_changed"].get<bool>());
}

TEST(SaveSession, AFailedSaveSaysSoAndKeepsTheOldFileAndTheDrawing)
{
    // A folder in the file's place: no reason the user could act on, so the message waits.
    SessionOptions options = OneLine([](Program& p) { p.drawing.DrawingName = "PLAN"; });
    // A file inside makes PLAN.DWG a folder that is not empty, so the save cannot put a file of
    // that name there. The later "key x" answers the waiting message, which is then erased in
    // colour 0.
    options.files["PLAN.DWG/inside"] = "in the way";
    Session s = RunSession("type DS\nkey enter\nkey x\n", options);
    EXPECT_TRUE(s.Traced("DrawText \"Cannot save (PLAN.DWG)\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Cannot save (PLAN.DWG)\" 10 418 0 0"));
    EXPECT_EQ(s.ReadFile("PLAN.DWG/inside"), "in the way");
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_TRUE(s.dump["drawing_changed"].get<bool>());
    EXPECT_EQ(s.dump["tones"], 1);
}

TEST(SaveSession, LoadedFileSavesToTheSameBytes)
{
    const char* fixtures[] = {"complete.dwg", "no_trailer.dwg"};
    // Runs with and without expanded memory, since text strokes are kept in a different store in
    // each case and both must save alike.
    for (int emsPages : {256, 0}) {
        for (const char* fixture : fixtures) {
            SessionOptions options;
            options.emsPages = emsPages;
            options.files["PLAN.DWG"] = DrawingFixture(fixture);
            Session s = RunSession("type DL\ntype PLAN\nkey enter\ntype DS\ntype COPY\nkey enter\n", options);
            const std::string saved = s.ReadFile("COPY.DWG");
            // A file without trailer gains one holding the settings it kept.
            EXPECT_EQ(saved.substr(0, DrawingFixture("no_trailer.dwg").size()), DrawingFixture("no_trailer.dwg"))
                << fixture << " " << emsPages;
            // The prefix check above holds for both fixtures because complete.dwg begins with the
            // bytes of no_trailer.dwg. Only the complete one already has its trailer, so only
            // there can the whole file be compared.
            if (std::string(fixture) == "complete.dwg") {
                EXPECT_EQ(saved, DrawingFixture(fixture)) << emsPages;
            }
            EXPECT_EQ(s.dump["drawing_name"], "COPY") << fixture << " " << emsPages;
        }
    }
}

TEST(SaveSession, SavedDrawingLoadsBackAfterAnErase)
{
    // Three left clicks chain into two lines, (100,100) to (200,150) and on to (250,300), and the
    // middle click ends the chain. ED with Y empties the drawing before the load, so a count of 2
    // shows the lines came from the file.
    const std::string script = "click left 100 100\nclick left 200 150\nclick left 250 300\nclick middle\n"
                               "type DS\ntype PLAN\nkey enter\ntype ED\nkey y\n"
                               "type DL\ntype PLAN\nkey enter\n";
    Session s = RunSession(script);
    ASSERT_EQ(s.dump["line_count"], 2);
    EXPECT_EQ(s.dump["lines"][0][0], 100);
    EXPECT_EQ(s.dump["lines"][1][2], 250);
    EXPECT_EQ(s.dump["drawing_name"], "PLAN");
}

TEST(SaveSession, DxfOutWritesBesideTheDrawingWithoutRenamingIt)
{
    SessionOptions options;
    options.files["PLAN.DWG"] = DrawingFixture("complete.dwg");
    // The first DF gets a bare Enter and takes the name of the loaded drawing, the second is given
    // SITE. Neither may change the drawing name, which is still PLAN at the end.
    Session s = RunSession("type DL\ntype PLAN\nkey enter\ntype DF\nkey enter\ntype DF\ntype SITE\nkey enter\n", options);
    for (const char* name : {"PLAN.DXF", "SITE.DXF"}) {
        const std::string dxf = s.ReadFile(name);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the file's opening lines.
        EXPECT_EQ(dxf.rfind("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n", 0), 0u) << name;
        EXPECT_NE(dxf.find("\n  0\nCIRCLE\n"), std::string::npos) << name;
        EXPECT_EQ(dxf.substr(dxf.size() - 8), "  0\nEOF\n") << name;
    }
    EXPECT_FALSE(s.Traced("DrawText \"Enter saves as (PLAN)\" 10 430 0 14"));
    EXPECT_EQ(s.dump["drawing_name"], "PLAN");
}

TEST(SaveSession, QuitWithSaveFirstWritesTheDrawing)
{
    // The drawing has no name yet, so Y leads to the name question, and LAST typed there becomes
    // the file.
    Session s = RunSession("type QU\nkey y\ntype LAST\nkey enter\nkey q\n", OneLine());
    EXPECT_TRUE(Exists(s, "LAST.DWG"));
    EXPECT_EQ(s.dump["video_mode"], 3);
}
