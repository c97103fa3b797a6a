// Values that would break the drawing, fed to the whole program as a careless user or a
// damaged disk would: typed numbers, views far out, settings files, drawing files, names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "support/session.h"
#include "unit/files/drawing_bytes.h"
#include "store/store.h"
#include "view/view.h"

namespace {

constexpr char Beep[] = "Tone 2000 1";

long Count(const Session& s, const std::string& line)
{
    return std::count(s.trace.begin(), s.trace.end(), line);
}

void ExpectEveryValueFits(const Session& s, const std::string& what)
{
    EXPECT_EQ(FirstUnfitValue(s.p()), "") << what;
    EXPECT_TRUE(ViewFits(s.p().view)) << what;
}

// The values of the table: refused ones beep and are asked again; 1d-300 is a tiny number
// that reads as 0.
struct TypedValue {
    const char* text;
    bool refused;
};
const TypedValue TypedValues[] = {
    {"9d98", true}, {"-9d98", true}, {"1e39", true}, {"3.4e38", true}, {"1d-300", false},
};

}  // namespace

TEST(ValuesSession, TypedPointsTheDrawingCannotHoldAreAskedAgain)
{
    for (const TypedValue& v : TypedValues) {
        for (const bool inY : {false, true}) {
            const std::string point = inY ? std::string("0,") + v.text : std::string(v.text) + ",0";
            // A chain at (100, 100), the typed point, then 5,0 for the question asked again (or
            // for the next segment when the first was taken).
            Session s = RunSession("click left 100 100\ntype " + point + "\nkey enter\ntype 5,0\nkey enter\n");
            const LineStore& ls = s.p().lines;
            ExpectEveryValueFits(s, point);
            EXPECT_EQ(ls.LineCount, v.refused ? 1 : 2) << point;
            EXPECT_EQ(Count(s, Beep), v.refused ? 1 : 0) << point;
            EXPECT_FLOAT_EQ(ls.X2[ls.LineCount], 105) << point;
            if (v.refused) {
                // asked again with the question as it was before anything was typed
                EXPECT_TRUE(s.Traced("DrawText \"x,y 5,0\" 10 418 0 14")) << point;
            }
        }
    }
}

TEST(ValuesSession, RectangleCornersTheDrawingCannotHoldAreAskedAgain)
{
    for (const TypedValue& v : TypedValues) {
        Session s = RunSession(std::string("type RE\nclick left 100 100\ntype ") + v.text + ",5\nkey enter\ntype 10,5\nkey enter\n");
        ExpectEveryValueFits(s, v.text);
        EXPECT_EQ(s.p().lines.LineCount, 4) << v.text;
        EXPECT_EQ(Count(s, Beep), v.refused ? 1 : 0) << v.text;
    }
}

TEST(ValuesSession, ThicknessesTheDrawingCannotHoldAreAskedAgain)
{
    for (const TypedValue& v : TypedValues) {
        Session s = RunSession(std::string("type TH\ntype ") + v.text + "\nkey enter\ntype 2\nkey enter\ntype 3\nkey enter\n");
        ExpectEveryValueFits(s, v.text);
        EXPECT_EQ(s.dump["double_line"]["left"], v.refused ? 2 : 0) << v.text;
        EXPECT_EQ(s.dump["double_line"]["right"], v.refused ? 3 : 2) << v.text;
        EXPECT_GE(Count(s, Beep), v.refused ? 1 : 0) << v.text;
    }
    // Offsets at the limit fit, but a pair drawn with them far from the origin does not: it
    // beeps and nothing is kept, neither line of it.
    SessionOptions options;
    options.prepare = [](Program& p) { p.view.ViewOffsetY = -5e17f; };
    Session s = RunSession("type TH\ntype 1e18\nkey enter\ntype 1e18\nkey enter\n"
                           "type DD\nclick left 100 100\nclick left 200 150\n",
                           options);
    ExpectEveryValueFits(s, "pair beyond the limit");
    EXPECT_EQ(s.p().loop.DoubleLineLeft, 1e18f);
    EXPECT_EQ(s.p().lines.LineCount, 0);
    EXPECT_EQ(Count(s, Beep), 1);
}

// The typed answer keeps every key up to 80 characters, wider than the prompt box: line 2
// then shows the last 33 columns, scrolled as keys come. Keys beyond 80 beep.
TEST(ValuesSession, TheAnswerKeepsEveryKeyUpToItsLimit)
{
    Session s = RunSession("type ." + std::string(100, '2') + "\nkey enter\n");
    const std::string fits = "x,y ." + std::string(28, '2');  // 33 characters: x 10 to 273
    EXPECT_TRUE(s.Traced("DrawText \"" + fits + "\" 10 418 0 14"));
    EXPECT_TRUE(s.Traced("DrawText \"" + fits + "\" 10 418 0 0")) << "erased before the line scrolls";
    EXPECT_TRUE(s.Traced("DrawText \"" + std::string(33, '2') + "\" 10 418 0 14")) << "the line's tail";
    EXPECT_EQ(Count(s, Beep), 100 + 1 - 80);
    for (const std::string& line : s.TraceWith("DrawText ")) {
        if (!line.ends_with(" 10 418 0 14") && !line.ends_with(" 10 418 0 0")) {
            continue;
        }
        const std::size_t open = line.find('"'), close = line.rfind('"');
        EXPECT_LE(close - open - 1, 33u) << "nothing drawn past the prompt box: " << line;
    }
}

// Answers longer than the prompt box reach the command whole: the values, points, names and
// script answers a user types.
TEST(ValuesSession, LongAnswersReachTheirCommandsWhole)
{
    Session dp = RunSession("type DP\ntype 6.7\nkey enter\n");
    EXPECT_EQ(dp.dump["dimension"]["decimal_places"], 7);
    Session de = RunSession("type DE\nkey t\ntype 0.125\nkey enter\nkey esc\n");
    EXPECT_EQ(de.dump["dimension"]["toward"], 0.125);
    // A typed point of 32 characters at the command line ends the segment where it says.
    Session point = RunSession("click left 100 100\ntype 10.250000000000000000000,-3.5\nkey enter\n");
    ASSERT_EQ(point.dump["line_count"], 1);
    EXPECT_FLOAT_EQ(point.dump["lines"][0][2].get<float>() - point.dump["lines"][0][0].get<float>(), 10.25f);
    EXPECT_FLOAT_EQ(point.dump["lines"][0][3].get<float>() - point.dump["lines"][0][1].get<float>(), 3.5f);
    Session out = RunSession("type DO\ntype points12.txt\nkey enter\nclick left 100 100\nkey esc\n");
    EXPECT_NE(out.ReadFile("POINTS12.TXT"), "");
    // A script question of 41 characters, answered.
    SessionOptions options;
    options.files["Q.SCR"] = "x\r\nOUT.TXT\r\nWhat is the name of the client's company?\r\n";
    Session script = RunSession("type RS\ntype Q.SCR\nkey enter\nmove 300 200\ntype acme\nkey enter\nmove 300 200\nkey esc\n", options);
    EXPECT_EQ(script.ReadFile("OUT.TXT").substr(0, 4), "ACME");
}

// Zoomed out as far as the view goes, three pans at the corner of the drawing area and a
// line drawn: nothing infinite reaches the view or the store.
TEST(ValuesSession, FarZoomOutThenPanKeepsTheDrawingFinite)
{
    std::string script;
    for (int i = 0; i < 230; ++i) {
        script += "type ZO\nclick left 320 200\nwait 1.5\n";  // a refused zoom's message stays a second
    }
    for (int i = 0; i < 3; ++i) {
        script += "type PA\nclick left 1 15\nwait 1.5\n";
    }
    script += "click left 100 100\nclick left 200 150\nclick middle\ndump far.json\ntype ZA\ntype ZL\n";
    SessionOptions options;
    options.trace = false;
    options.prepare = [](Program& p) { AddLine(p, 0, 0, 100, 10, 15, 1); };
    Session s = RunSession(script, options);
    ExpectEveryValueFits(s, "far out, after ZA and ZL");
    const nlohmann::json far = s.DumpFile("far.json");
    EXPECT_LT(far["view"]["scale"].get<double>(), 1e-10);
    EXPECT_EQ(s.p().view.ViewScale, far["view"]["scale"].get<float>());  // ZL went back to it
    EXPECT_GT(s.sys->tones, 100);
}

TEST(ValuesSession, SegmentingALineAtTheLimitKeepsEveryPieceOnIt)
{
    SessionOptions options;
    options.prepare = [](Program& p) { AddLine(p, -1e18f, 100, 1e18f, 100, 15, 1); };
    Session s = RunSession("type SL\nclick left 300 100\ntype 4\nkey enter\n", options);
    ExpectEveryValueFits(s, "SL");
    const LineStore& ls = s.p().lines;
    ASSERT_EQ(ls.LineCount, 4);
    // Pieces 1..3 were appended from the start; the picked record is the last piece.
    const float starts[] = {-1e18f, -5e17f, 0, 5e17f};
    const int slots[] = {2, 3, 4, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(ls.X1[slots[k]], starts[k]) << k;
        EXPECT_EQ(ls.Y1[slots[k]], 100) << k;
    }
    EXPECT_EQ(ls.X2[1], 1e18f);
}

TEST(ValuesSession, ConfigLinesThatAreNoValidValueKeepTheInitialValue)
{
    struct Case {
        const char* line1;
        int colour;
    };
    const Case cases[] = {
        {" 7 ", 7},   {"text", 15}, {"\x01\x02\x7f", 15}, {"nan", 15}, {"1e30", 15}, {"999", 15},
        {"16", 15},   {"-5", 15},   {"0", 0},            {"", 15},    {" 13.6 ", 14},
    };
    for (const Case& c : cases) {
        SessionOptions options;
        options.trace = false;
        options.files["config.fil"] = std::string(c.line1) + "\n1e39\n-2\nx\n\n99\n0\n0\n0\n0\ninf\n 2 \n5\n";
        Session s = RunSession("", options);
        EXPECT_EQ(s.dump["current"]["colour"], c.colour) << c.line1;
        EXPECT_EQ(s.dump["text_settings"]["size"], 0.5) << c.line1;
        EXPECT_EQ(s.dump["text_settings"]["width_factor"], 1) << c.line1;
        EXPECT_EQ(s.dump["text_settings"]["line_spacing"], 1) << c.line1;
        EXPECT_EQ(s.dump["dimension"]["decimal_places"], 2) << c.line1;
        EXPECT_EQ(s.dump["dimension"]["away"], 1) << c.line1;
        EXPECT_EQ(s.dump["dimension"]["toward"], 2) << c.line1;
        EXPECT_EQ(s.dump["dimension"]["stretch"], 0) << c.line1;
        ExpectEveryValueFits(s, c.line1);
    }
}

TEST(ValuesSession, LoadingADamagedDrawingSaysHowManyRecordsWereSkipped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DrawingFileBytes file;
    file.lines = {{15, 10, 20, 110, 70, 1}, {15, nan, 0, 1, 1, 1}, {15, -3e38f, 5, 3e38f, 5, 1}};
    file.strokes = {{1, 2, 3, 4, nan}};
    file.trailer = true;
    file.textSize = std::numeric_limits<float>::infinity();
    SessionOptions options;
    options.files["BAD.DWG"] = file.Bytes();
    Session s = RunSession("type DL\nclick left 10 19\n", options);
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(s.dump["text_count"], 0);
    EXPECT_EQ(s.dump["text_settings"]["size"], 0.5);
    EXPECT_TRUE(s.Traced("DrawText \"Bad records skipped: 3\" 10 434 0 14"));
    EXPECT_EQ(Count(s, Beep), 1);
    ExpectEveryValueFits(s, "damaged drawing");
    for (const std::string& line : s.trace) {
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
}

// Two files whose names differ only in case: each row opens its own file, and saving the
// drawing again writes the file it came from, not its twin.
TEST(ValuesSession, ThePickerOpensExactlyTheFileItListed)
{
    DrawingFileBytes lower, upper;
    lower.lines = {{15, 1, 2, 3, 4, 1}};
    upper.lines = {{15, 5, 6, 7, 8, 1}, {15, 9, 9, 9, 9, 1}};
    SessionOptions options;
    options.files["plan.dwg"] = lower.Bytes();
    options.files["PLAN.DWG"] = upper.Bytes();
    options.files["BACK\\SLASH.DWG"] = upper.Bytes();
    // Host order puts PLAN.DWG in row 1 and plan.dwg in row 2; both show as PLAN.
    Session s = RunSession("type DL\nclick left 10 29\ntype DS\nkey enter\n", options);
    EXPECT_EQ(s.dump["line_count"], 1);
    EXPECT_EQ(s.dump["drawing_name"], "PLAN");
    EXPECT_TRUE(s.Traced("DrawText \"PLAN\" 7 16 0 7"));
    EXPECT_TRUE(s.Traced("DrawText \"PLAN\" 7 26 0 7"));
    EXPECT_FALSE(s.Traced("DrawText \"PLAN\" 7 36 0 7"));  // the backslash name is not listed
    EXPECT_EQ(s.ReadFile("PLAN.DWG"), upper.Bytes());     // the twin is untouched
    EXPECT_NE(s.ReadFile("plan.dwg"), lower.Bytes());     // the save went to the file loaded
    EXPECT_EQ(s.ReadFile("plan.dwg").substr(0, 2), lower.Bytes().substr(0, 2));
}

// Without read permission the file is there but cannot be read. Run as root, the session
// reads as an ordinary user would (effective user "nobody") so that the permission counts.
TEST(ValuesSession, AnExistingFileThatCannotBeReadSaysSo)
{
    constexpr uid_t Nobody = 65534;
    const bool root = geteuid() == 0;
    SessionOptions options;
    options.files["LOCKED.DWG"] = DrawingFileBytes{}.Bytes();
    options.prepare = [root](Program& p) {
        chmod((p.sys.workDir + "/LOCKED.DWG").c_str(), 0);
        chmod(p.sys.workDir.c_str(), 0755);
        if (root) {
            ASSERT_EQ(seteuid(Nobody), 0);
        }
    };
    Session s = RunSession("type DL\ntype LOCKED\nkey enter\nkey space\n", options);
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_TRUE(s.Traced("DrawText \"Cannot read (LOCKED.DWG)\" 10 418 0 14"));
    EXPECT_FALSE(s.Traced("DrawText \"File (LOCKED.DWG) not found\" 10 418 0 14"));
    EXPECT_EQ(s.dump["line_count"], 0);
}
