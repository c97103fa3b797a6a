// RS, DO, DI and ST as a user runs them: question scripts writing their output file, point
// recording, drawing-command files added to the drawing, and a drawing saved as commands
// that read back to the same geometry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "store/store.h"
#include "support/session.h"

namespace {

// The lines of an output file, each split into its blank-separated words.
std::vector<std::vector<std::string>> WordsOf(const std::string& text)
{
    // Reading by newline and then by blanks makes the comparison blind to padding and to the CR of
    // a CR LF end, since >> takes CR as a blank. An empty line gives an empty row, while the
    // newline at the very end of the text adds none.
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) {
            row.push_back(w);
        }
        lines.push_back(row);
    }
    return lines;
}

using Words = std::vector<std::string>;
using Records = std::vector<std::vector<float>>;

// The dump's records as the program's 32-bit values.
Records AsFloats(const nlohmann::json& records)
{
    Records out;
    for (const auto& r : records) {
        std::vector<float> row;
        for (const auto& v : r) {
            // The dump holds doubles, so 3.204 there and the literal 3.204f differ until both are
            // rounded to 32 bits. After this cast the tests can compare whole records with ==.
            row.push_back(static_cast<float>(v.get<double>()));
        }
        out.push_back(row);
    }
    return out;
}

// A picker entry typed by name, then a pause that lets the script's Esc check pass.
std::string Pick(const std::string& code, const std::string& name)
{
    return "type " + code + "\ntype " + name + "\nkey enter\nmove 300 200\n";
}

// Like Pick without the command code, for the second and later inputs of a running script. It
// needs the same closing move.
std::string Answer(const std::string& text)
{
    return "type " + text + "\nkey enter\nmove 300 200\n";
}

// Starts the options with one file in place; a test that needs more files or a prepare step adds
// them to the result.
SessionOptions WithFile(const std::string& name, const std::string& content)
{
    SessionOptions options;
    options.files[name] = content;
    return options;
}

// The first script line appears nowhere in the output and the second names the output file. The
// label is copied as it stands, and the typed "smith" arrives in capitals.
TEST(ScriptSession, LabelsAndAnswersGoToLine2sFile)
{
    Session s = RunSession(Pick("RS", "Q.SCR") + Answer("smith") + "key esc\n",
                           WithFile("Q.SCR", "names\r\nOUT.TXT\r\n:START\r\nYour name?\r\n"));
    EXPECT_TRUE(s.Traced("DrawText \"Your name?\" 10 418 0 14"));
    EXPECT_EQ(WordsOf(s.ReadFile("OUT.TXT")), (std::vector<Words>{{":START"}, {"SMITH"}}));
    EXPECT_EQ(s.dump["prompt_text"], "Enter Command ");
}

// "yes" matches YES whatever its case and skips "What?", so the file holds YES and :END. "no"
// falls through to the next question and needs a second answer. The label is written on both ways,
// and the *IF line itself never is.
TEST(ScriptSession, IfJumpsOnTheTypedAnswer)
{
    const std::string script = "x\r\nOUT.TXT\r\nMore?\r\n*IF YES goto :END\r\nWhat?\r\n:END\r\n";
    Session yes = RunSession(Pick("RS", "Q.SCR") + Answer("yes") + "key esc\n", WithFile("Q.SCR", script));
    EXPECT_EQ(WordsOf(yes.ReadFile("OUT.TXT")), (std::vector<Words>{{"YES"}, {":END"}}));
    Session no = RunSession(Pick("RS", "Q.SCR") + Answer("no") + Answer("red") + "key esc\n", WithFile("Q.SCR", script));
    EXPECT_EQ(WordsOf(no.ReadFile("OUT.TXT")), (std::vector<Words>{{"NO"}, {"RED"}, {":END"}}));
}

// *POINT 2 takes the next two script lines as the prompts of its two clicks. The first click
// becomes the origin and is also written as the point 0 0. The second is relative to it with y
// upwards: 15 - 10 = 5 and 20 - 18 = 2.
TEST(ScriptSession, PointsAreClickedFromTheOrigin)
{
    Session s = RunSession(Pick("RS", "Q.SCR") + "click left 10 20\nclick left 15 18\nmove 300 200\nkey esc\n",
                           WithFile("Q.SCR", "x\r\nPTS.TXT\r\n*POINT 2\r\nCorner\r\nEdge\r\n"));
    EXPECT_TRUE(s.Traced("DrawText \"Corner \" 10 420 0 15"));
    // Colour 0, the last number, is the prompt being drawn over to erase it.
    EXPECT_TRUE(s.Traced("DrawText \"Edge \" 10 420 0 0"));
    EXPECT_FALSE(s.Traced("DrawText \"Press esc to exit\" 10 428 0 15"));
    EXPECT_EQ(WordsOf(s.ReadFile("PTS.TXT")), (std::vector<Words>{{"OR", "10", "/", "20"}, {"0", "0"}, {"5", "2"}}));
    // The clicks went to the script alone; had they reached the drawing too, they could have
    // started a line.
    EXPECT_EQ(s.dump["line_count"], 0);
}

// The click at 105 200 is five pixels off the vertical line, which is still the one picked, and
// its ends are written as absolute screen coordinates with no origin line.
TEST(ScriptSession, PickedLinesAndDataFiles)
{
    SessionOptions options = WithFile("Q.SCR", "x\r\nL.TXT\r\n*LINE 1\r\nWhich wall\r\n*DI W.PDI\r\n");
    options.files["W.PDI"] = "OR 0,0\r\nLI 400,-300,450,-300\r\n";
    options.prepare = [](Program& p) {
        AddLine(p, 10, 20, 300, 20, 15, 1);
        AddLine(p, 100, 100, 100, 300, 15, 1);
    };
    Session s = RunSession(Pick("RS", "Q.SCR") + "click left 105 200\nmove 300 200\nkey esc\n", options);
    EXPECT_TRUE(s.Traced("DrawText \"Which wall\" 10 418 0 14"));
    EXPECT_EQ(WordsOf(s.ReadFile("L.TXT")), (std::vector<Words>{{"100", "100", "100", "300"}}));
    // Two prepared lines and the one from W.PDI. Its y of -300 under the origin 0,0 becomes 300 on
    // the screen, as y in a command file runs upwards.
    ASSERT_EQ(s.dump["line_count"], 3);
    EXPECT_EQ(AsFloats(s.dump["lines"])[2], (std::vector<float>{400, 300, 450, 300, 15, 1}));
}

// A script from someone else's folder: a write outside the working folder, or over a file
// that is not its own output, waits for the user's Y (once for the run); anything else
// skips it and the script goes on writing nothing there.
TEST(ScriptSession, WritesOutsideTheFolderOrOverOtherFilesAskFirst)
{
    TempDir outside;
    const std::string login = outside.path + "/login";
    const std::string question = "DrawText \"Script writes outside the folder (" + login + ") Y/N?\" 10 418 0 14";
    const std::string planting = "x\r\n" + login + "\r\n:echo planted\r\nName?\r\n";
    for (const char* key : {"n", "y"}) {
        std::filesystem::remove(login);
        Session s = RunSession(Pick("RS", "Q.SCR") + "key " + key + "\nmove 300 200\n" + Answer("ann") + "key esc\n",
                               WithFile("Q.SCR", planting));
        EXPECT_TRUE(s.Traced(question)) << key;
        EXPECT_TRUE(s.Traced("DrawText \"Name?\" 10 418 0 14")) << key << ": the script goes on";
        EXPECT_EQ(std::filesystem::exists(login), std::string(key) == "y") << key;
    }
    std::ifstream written(login, std::ios::binary);
    EXPECT_EQ(WordsOf(std::string(std::istreambuf_iterator<char>(written), {})),
              (std::vector<Words>{{":echo", "planted"}, {"ANN"}}))
        << "with Y the script's lines go there as they stand";

    // *OP over a file of the folder it did not write asks; its own line-2 output does not.
    SessionOptions options = WithFile("Q.SCR", "x\r\nOUT.TXT\r\n:A\r\n*OP :HOUSE.TXT\r\n:B\r\n");
    options.files["OUT.TXT"] = "old output\r\n";
    options.files["HOUSE.TXT"] = "keep\r\n";
    Session kept = RunSession(Pick("RS", "Q.SCR") + "key n\nmove 300 200\nkey esc\n", options);
    EXPECT_TRUE(kept.Traced("DrawText \"Script writes over (" + kept.Path("HOUSE.TXT") + ") Y/N?\" 10 418 0 14"));
    EXPECT_TRUE(kept.TraceWith("DrawText \"Script writes over (" + kept.Path("OUT.TXT")).empty());
    EXPECT_EQ(kept.ReadFile("HOUSE.TXT"), "keep\r\n");
    EXPECT_EQ(WordsOf(kept.ReadFile("OUT.TXT")), (std::vector<Words>{{":A"}}));
}

// One Y covers the run: a second file outside, opened by *OP, is written without asking again.
TEST(ScriptSession, OneYesCoversTheRestOfTheRun)
{
    TempDir outside;
    const std::string first = outside.path + "/first", second = outside.path + "/second";
    const std::string script = "x\r\n" + first + "\r\n:ONE\r\n*OP :" + second + "\r\n:TWO\r\n";
    Session s = RunSession(Pick("RS", "Q.SCR") + "key y\nmove 300 200\nkey esc\n", WithFile("Q.SCR", script));
    EXPECT_EQ(s.TraceWith("DrawText \"Script writes").size(), 2u) << "one question, shown and erased";
    std::ifstream one(first, std::ios::binary), two(second, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(one), {}), ":ONE\r\n");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(two), {}), ":TWO\r\n");
}

// 201 lines is the smallest script over the limit of 200.
TEST(ScriptSession, TooLongScriptsAreRefusedAndOtherNamesRecordPoints)
{
    std::string script;
    for (int i = 1; i <= 201; ++i) {
        script += "Question " + std::to_string(i) + "?\r\n";
    }
    Session refused = RunSession(Pick("RS", "LONG.SCR") + "key space\n", WithFile("LONG.SCR", script));
    EXPECT_TRUE(refused.Traced("DrawText \"Script longer than 200 lines\" 10 418 0 14"));
    // The first two lines are not questions, so "Question 3?" would be the first one asked if the
    // script had started.
    EXPECT_FALSE(refused.Traced("DrawText \"Question 3?\" 10 418 0 14"));

    // A script name with no such file records points into NAME.OD.
    Session recorded = RunSession(Pick("RS", "NEW.SCR") + "click left 50 60\nkey esc\n");
    EXPECT_TRUE(recorded.Traced("DrawText \"Locate orgin point\" 10 420 0 15"));
    EXPECT_EQ(WordsOf(recorded.ReadFile("NEW.OD")), (std::vector<Words>{{"OR", "50", "/", "60"}, {"0", "0"}}));
}

// The typed "pts" gets capitals and the ending .DO. Offsets count from the first click, not from
// the previous one: 130 80 gives 30 20, and 90 120 gives -10 -20.
TEST(ScriptSession, DataOutRecordsPointsWithYUpwards)
{
    Session s = RunSession("type DO\n" + Answer("pts") + "click left 100 100\nclick left 130 80\nclick left 90 120\nkey esc\n");
    EXPECT_TRUE(s.Traced("DrawText \"Enter output file name \" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"Press esc to exit\" 10 428 0 15"));
    EXPECT_TRUE(s.Traced("DrawText \"Locate point # 2\" 10 420 0 15"));
    // The prompt for a fourth point was already up when Esc came, so it has to be erased.
    EXPECT_TRUE(s.Traced("DrawText \"Locate point # 4\" 10 420 0 0"));
    EXPECT_EQ(WordsOf(s.ReadFile("PTS.DO")),
              (std::vector<Words>{{"OR", "100", "/", "100"}, {"0", "0"}, {"30", "20"}, {"-10", "-20"}}));
}

TEST(DataInSession, LinesFollowTheOriginRectanglesDoNot)
{
    Session s = RunSession(Pick("DI", "A.PDI"), WithFile("A.PDI", "OR 100,50\r\nLI 0,0,10,10\r\nRE 0,0,4,2\r\n"));
    // Each record is x1, y1, x2, y2, pen, layer. LI is moved by the origin with y turned over: 100
    // + 10 = 110 and 50 - 10 = 40. RE becomes four lines that turn y over but leave out the
    // origin, so its corner stays at 0, 0.
    const Records expected = {
        {100, 50, 110, 40, 15, 1}, {0, 0, 4, 0, 15, 1}, {4, 0, 4, -2, 15, 1}, {0, -2, 4, -2, 15, 1}, {0, -2, 0, 0, 15, 1}};
    EXPECT_EQ(AsFloats(s.dump["lines"]), expected);
    EXPECT_TRUE(s.dump["drawing_changed"].get<bool>());
}

TEST(DataInSession, CommandsOfTheTable)
{
    const std::string file =
        "OR 10,20\r\n"
        "LI 5,0,0,0\r\n"        // ends swapped: x1 <= x2
        "LC 3\r\nLT 1\r\n"
        "LI 0,0,1,1\r\n"
        "CI 50,-60,7\r\n"
        "PO 100,-100,10,4\r\n"
        "TZ 8\r\nTA 90\r\nDU mm\r\n"
        "TH 1,2\r\nQQ 1,2\r\nLI 1,2,3,4,5,6,7,8,9,10,11\r\nLI x\r\n"
        "LT 0\r\n";
    Session s = RunSession(Pick("DI", "B.PDI"), WithFile("B.PDI", file));
    const Records lines = AsFloats(s.dump["lines"]);
    // Two good LI lines, four polygon sides and the line from "LI x". TH, QQ and the LI with
    // eleven numbers add no line, and none of them stops the reading.
    ASSERT_EQ(lines.size(), 2u + 4 + 1);
    EXPECT_EQ(lines[0], (std::vector<float>{10, 20, 15, 20, 15, 1}));
    // The pen is the colour plus the dash pattern in thousandths: LC 3 with LT 1 gives 3 + 0.204.
    EXPECT_EQ(lines[1], (std::vector<float>{10, 20, 11, 19, 3.204f, 1}));
    // The polygon's first side as PO builds it about (100, 100), radius 10: the right one,
    // from the lower right vertex up (the bottom side is horizontal).
    const float d = 7.0710678f;
    const std::vector<float> right = {100 + d, 100 + d, 100 + d, 100 - d};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(lines[2][i], right[i], 1e-3) << i;
    }
    EXPECT_NEAR(lines[3][1], 100 - d, 1e-3);   // the top side
    EXPECT_NEAR(lines[3][3], 100 - d, 1e-3);
    // "LI x" reads with zeros: the origin itself.
    EXPECT_EQ(lines[6], (std::vector<float>{10, 20, 10, 20, 3.204f, 1}));
    // Like PO, CI only turns y over: the origin 10,20 does not move its centre.
    EXPECT_EQ(s.dump["circles"], nlohmann::json({{50, 60, 7, 1}}));
    // TZ 8 is stored as 1, since the size shown to the user is eight times the stored one.
    EXPECT_EQ(s.dump["text_settings"]["size"], 1);
    EXPECT_EQ(s.dump["text_settings"]["angle"], 90);
    EXPECT_EQ(s.dump["dimension"]["units"], "mm");
    // The closing LT 0 holds after the file, so the status text traced below is the only sign that
    // LT 1 was shown.
    EXPECT_EQ(s.dump["current"]["line_type"], 0);
    EXPECT_FALSE(s.TraceWith("DrawText \"Line Type= dashed, Layer= 1\"").empty());
}

// LC 3 colours the lines after it up to the end of the file, across the ZA line, and the colour
// from before the file is current again afterwards.
TEST(DataInSession, TheColourIsBackAfterTheFile)
{
    Session s = RunSession(Pick("DI", "C.PDI") + "type ZA\n",
                           WithFile("C.PDI", "OR 0,0\r\nLI 0,0,100,0\r\nLC 3\r\nLI 0,10,100,10\r\nZA\r\nLI 0,20,100,20\r\n"));
    EXPECT_EQ(s.dump["lines"][0][4], 15);
    EXPECT_EQ(s.dump["lines"][1][4], 3);
    EXPECT_EQ(s.dump["lines"][2][4], 3);
    EXPECT_EQ(s.dump["current"]["colour"], 15);
}

// LC takes c rounded, colour 0 included; a text, a value beyond the drawing's or a colour
// outside 0..15 keeps the colour it finds.
TEST(DataInSession, LcTakesEveryColourFromZeroToFifteen)
{
    const struct {
        const char* lc;
        int pen;
    } cases[] = {{"0", 0}, {"0.4", 0}, {"15", 15}, {"2.5", 2}, {"abc", 3}, {"nan", 3}, {"1e39", 3}, {"16", 3}, {"-1", 3}, {"", 3}};
    for (const auto& c : cases) {
        Session s = RunSession(Pick("DI", "C.PDI"),
                               WithFile("C.PDI", std::string("OR 0,0\r\nLC 3\r\nLC ") + c.lc + "\r\nLI 0,10,100,10\r\n"));
        ASSERT_EQ(s.dump["line_count"], 1) << c.lc;
        EXPECT_EQ(s.dump["lines"][0][4], c.pen) << c.lc;
        EXPECT_EQ(s.dump["current"]["colour"], 15) << c.lc << ": back after the file";
    }
}

TEST(DataInSession, TextLinesArePlacedFromTheFilePoint)
{
    Session s = RunSession(Pick("DI", "T.PDI"), WithFile("T.PDI", "OR 100,200\r\nTP 0,0,2\r\nAB\r\nCD\r\nLI 0,0,1,0\r\n"));
    EXPECT_GT(s.dump["text_count"].get<int>(), 0);
    // The line after the two text lines is a command again.
    ASSERT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(AsFloats(s.dump["lines"]), (Records{{100, 200, 101, 200, 15, 1}}));
    // One serial for each character of AB and CD.
    EXPECT_EQ(s.dump["char_serial"], 4);
}

// A file with no OR line asks for a click, which then serves as the origin: 100 - 10 = 90 for the
// second y. Esc at that question adds nothing and leaves the drawing unchanged.
TEST(DataInSession, WithoutAnOriginLineTheOriginIsLocated)
{
    const SessionOptions file = WithFile("D.PDI", "LI 0,0,10,10\r\n");
    Session located = RunSession(Pick("DI", "D.PDI") + "click left 200 100\n", file);
    EXPECT_TRUE(located.Traced("DrawText \"Locate orgin point\" 10 420 0 15"));
    EXPECT_EQ(AsFloats(located.dump["lines"]), (Records{{200, 100, 210, 90, 15, 1}}));

    Session escaped = RunSession(Pick("DI", "D.PDI") + "key esc\n", file);
    EXPECT_EQ(escaped.dump["line_count"], 0);
    EXPECT_FALSE(escaped.dump["drawing_changed"].get<bool>());

    Session missing = RunSession(Pick("DI", "NONE") + "key space\n");
    EXPECT_TRUE(missing.Traced("DrawText \"File not found\" 10 434 0 14"));
    EXPECT_TRUE(missing.Traced("DrawText \"File not found\" 10 434 0 0"));
}

TEST(TextSaveSession, SavedCommandsReadBackToTheSameGeometry)
{
    SessionOptions drawn;
    drawn.prepare = [](Program& p) {
        // A colour that none of the lines has, so a save that used the current colour instead of
        // each line's own would show.
        p.current.CurrentColour = 12;
        AddLine(p, 10.5f, 20.25f, 300, 400, MakePen(15, 0), 1);
        AddLine(p, -3, 7, 8, -9, MakePen(3, 204), 2);
        AddLine(p, 1, 1, 2, 2, MakePen(5, 0), -1);   // hidden: not saved
        AddLine(p, 0.1f, 0.2f, 0.3f, 0.4f, MakePen(3, 204), 1);
        AddCircle(p, 200, 150, 33.3f, 1);
        AddTextStroke(p, 50, 60, 51, 62, 1);
        p.drawing.DrawingChanged = true;
    };
    drawn.emsPages = 0;   // the strokes put in before start-up stay in the text store
    Session saved = RunSession("type ST\ntype round\nkey enter\n", drawn);
    const std::string commands = saved.ReadFile("ROUND.PDI");
    ASSERT_FALSE(commands.empty());
    // With an origin of 0,0 at the top, reading back neither asks for a click nor shifts anything.
    EXPECT_EQ(commands.substr(0, 8), "OR 0,0\r\n");

    Session read = RunSession(Pick("DI", "ROUND.PDI"), WithFile("ROUND.PDI", commands));
    // The layer is not kept: the line from layer 2 comes back on layer 1. The text stroke returns
    // as a plain line in colour 7. Values such as 0.1f must match exactly, so the file has to
    // carry enough digits.
    const Records expected = {{10.5f, 20.25f, 300, 400, 15, 1},
                              {-3, 7, 8, -9, 3.204f, 1},
                              {0.1f, 0.2f, 0.3f, 0.4f, 3.204f, 1},
                              {50, 60, 51, 62, 7, 1}};
    EXPECT_EQ(AsFloats(read.dump["lines"]), expected);
    EXPECT_EQ(AsFloats(read.dump["circles"]), (Records{{200, 150, 33.3f, 1}}));

    // Text placed in the run (strokes in expanded memory) comes back as lines in colour 7.
    Session placed = RunSession(Pick("DI", "T.PDI") + "type ST\ntype words\nkey enter\n",
                                WithFile("T.PDI", "OR 100,200\r\nTP 0,0,1\r\nHI\r\n"));
    // Without this the second half could pass on the ordinary text store, which the first half
    // already covers.
    ASSERT_TRUE(placed.dump["expanded_text"].get<bool>());
    Session back = RunSession(Pick("DI", "WORDS.PDI"), WithFile("WORDS.PDI", placed.ReadFile("WORDS.PDI")));
    Records strokes = AsFloats(placed.dump["text"]);
    ASSERT_FALSE(strokes.empty());
    for (auto& r : strokes) {
        // A stroke record has no pen, so colour 7 goes in before the layer to give it the form of
        // a line record.
        r.insert(r.begin() + 4, 7.0f);
    }
    EXPECT_EQ(AsFloats(back.dump["lines"]), strokes);
}

}  // namespace

// DI into stores that fill up says how much of the file found no room.
TEST(DataInSession, WhatFindsNoRoomIsCountedAndSaid)
{
    SessionOptions options = WithFile("F.PDI", "OR 0,0\r\nLI 0,0,1,1\r\nLI 0,0,2,2\r\nLI 0,0,3,3\r\nLI 0,0,4,4\r\n"
                                               "CI 5,5,1\r\nCI 6,6,1\r\n");
    options.prepare = [](Program& p) {
        p.lines.LineCount = p.lines.LineCapacity - p.lines.BlockSlots - 1;  // room for one more line
        p.circles.CircleCount = CircleSlots - 2;                          // and one more circle
    };
    Session s = RunSession(Pick("DI", "F.PDI"), options);
    EXPECT_TRUE(s.Traced("DrawText \"Drawing larger than memory:\" 10 442 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"3 lines, 1 circle left out\" 10 450 0 14"));
}
