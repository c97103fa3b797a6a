// The dispatcher: accumulating codes, Esc, Space, typed points, the table's rows and ends.
#include <gtest/gtest.h>

#include <set>

#include "draw/draw.h"
#include "frame/commands.h"
#include "frame/frame.h"
#include "frame/outcome.h"
#include "frame/prompt_line.h"
#include "key_host.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"

namespace {

// Each string is one call of Dispatch, so "ms" arrives as a single key of two letters. The pointer
// is passed where the loop last had it, so typing does not look like a movement.
void TypeKeys(Program& p, std::initializer_list<std::string> keys)
{
    for (const std::string& key : keys) {
        Dispatch(p, key, p.loop.LastX, p.loop.LastY);
    }
}

// Bodies that leave marks the common ends would wipe, and end as they are named.
Outcome MarkingBody(Program& p)
{
    p.loop.Buttons = 7;
    p.loop.SnapActive = true;
    return Outcome::Done;
}

Outcome CancelledMarkingBody(Program& p)
{
    MarkingBody(p);
    return Outcome::Cancelled;
}

const CommandRow& Row(std::string_view code)
{
    // The first match wins. An unknown code is recorded as a failure and the first row returned,
    // so the caller still has a valid reference and the test runs on.
    for (const CommandRow& row : CommandTable()) {
        if (code == row.code) {
            return row;
        }
    }
    ADD_FAILURE() << "no row " << code;
    return CommandTable()[0];
}

}  // namespace

TEST(Dispatch, AccumulatesTwoLetterCodes)
{
    struct Case {
        const char* name;
        // The strings behind this list live as long as the case array, because the list is
        // initialised in place there. Copying a Case elsewhere would copy only the view and not
        // the strings.
        std::initializer_list<std::string> keys;
        std::string code;
        std::string last;
        const char* promptText;  // null: not checked (a linked-in body adds its name)
    };
    // LastCommand changes only when a code reaches two letters, so a lone Z or a cancelled one
    // leaves it alone. A finished code stays in CommandCode until the next key, which then starts
    // a new one. Typed keys are shown in their own case, but Space shows the stored code: q, q
    // reads "qq" until Space turns it into "QQ".
    const Case cases[] = {
        {"codes are upper-cased", {"z", "a"}, "ZA", "ZA", nullptr},
        {"one letter waits for the second", {"Z"}, "Z", "", "Enter Command Z"},
        {"Esc cancels the code", {"Z", Esc}, "", "", "Enter Command Z"},
        {"a third key restarts the code", {"Z", "A", "X"}, "X", "ZA", "Enter Command X"},
        {"a code outside the table stays until the next key", {"Q", "Q"}, "QQ", "QQ", "Enter Command QQ"},
        {"and the next code starts afresh", {"Q", "Q", "X", "Y"}, "XY", "XY", "Enter Command XY"},
        {"the command line shows the keys as typed", {"x", "y"}, "XY", "XY", "Enter Command xy"},
        {"Space before any command runs nothing", {" "}, "", "", "Enter Command "},
        {"Space repeats the last code and shows it", {"q", "q", " "}, "QQ", "QQ", "Enter Command QQ"},
        {"a menu's code arrives whole", {"ms"}, "MS", "MS", "Enter Command ms"},
        {"a comma is a letter", {","}, ",", "", "Enter Command ,"},
        {"so is a colon", {":"}, ":", "", "Enter Command :"},
        {"an extended key other than an arrow is no code", {"Z", Extended(ScanDelete)}, "Z", "", "Enter Command Z"},
        {"nor is Enter", {"Z", "\r", "A"}, "ZA", "ZA", nullptr},
    };
    for (const Case& c : cases) {
        // A new program for each case keeps codes and the last command from leaking into the next
        // one.
        KeyRun run;
        TypeKeys(run.p, c.keys);
        const PromptState& ps = run.p.prompt;
        EXPECT_EQ(ps.CommandCode, c.code) << c.name;
        EXPECT_EQ(ps.LastCommand, c.last) << c.name;
        if (c.promptText != nullptr) {
            EXPECT_EQ(ps.PromptText, c.promptText) << c.name;
        }
    }
}

TEST(Dispatch, KeepsTheRawKeyAndPointerOfTheCall)
{
    KeyRun run;
    // The position differs from the loop's own here, so the test shows that the arguments are what
    // is kept.
    Dispatch(run.p, "ms", 17, 23);
    EXPECT_EQ(run.p.prompt.key, "ms");
    EXPECT_EQ(run.p.prompt.callX, 17);
    EXPECT_EQ(run.p.prompt.callY, 23);
}

TEST(Dispatch, EscEndsTheChainDoubleLinesAndSnaps)
{
    KeyRun run;
    Program& p = run.p;
    LoopState& loop = p.loop;
    // Copied before anything is set, so the comparison at the end also covers fields this test
    // does not name. A field added to LoopState and its comparison is checked here as long as the
    // test gives it a value other than its fresh one.
    const LoopState fresh = loop;
    loop.ClickCount = 1;
    loop.RubberBandShown = true;
    loop.DoubleLineMode = true;
    loop.DoubleSegments = 2;
    loop.PendingX = 5;
    loop.PendingY = 6;
    loop.SnapActive = true;
    loop.ClickState = ClickButton::Left;
    loop.Buttons = 1;
    loop.KeyText = "x";
    TypeKeys(p, {"Z", Esc});
    EXPECT_TRUE(loop == fresh) << "the loop's interaction state is as fresh again";
    EXPECT_EQ(p.prompt.CommandCode, "");
}

TEST(Dispatch, TheRightButtonRunsTheNearestPointSnap)
{
    KeyRun run;
    Program& p = run.p;
    // QQ becomes the last command and Z is left half typed, so the test can see that the click
    // replaces the pending letter and does not touch what Space would repeat.
    TypeKeys(p, {"q", "q", "Z"});
    p.loop.ClickState = ClickButton::Right;
    Dispatch(p, "NP", 0, 0);
    EXPECT_EQ(p.prompt.CommandCode, "NP");
    EXPECT_EQ(p.prompt.LastCommand, "QQ") << "the button is no typed code";

    // A key typed after a right click that ended nothing is still read as a key.
    Dispatch(p, "Z", 0, 0);
    // ClickState is not reset by the test between the calls. Were the second key still joined to
    // the click's code or taken for a button, the code would not be a plain Z.
    EXPECT_EQ(p.prompt.CommandCode, "Z");
}

TEST(Dispatch, PointKeysOpenTypedPointEntry)
{
    // The offsets are relative to segment point 1 at 100,200. Typed y runs upwards and screen y
    // downwards, so 3,4 ends at 103,196 and the up arrow with 5 at 100,195.
    struct Case {
        std::string first;
        std::initializer_list<std::string> keys;
        float dx, dy;
    };
    const Case cases[] = {
        {"5", {Enter}, 5, 0},
        {"3", {",", "4", Enter}, 3, 4},
        {"-", {"2", Enter}, -2, 0},
        {".", {"5", Enter}, 0.5f, 0},
        {"/", {Enter}, 0, 0},
        {Extended(ScanRight), {"5", Enter}, 5, 0},
        {Extended(ScanUp), {"5", Enter}, 0, 5},
        {Extended(ScanLeft), {"2", Enter}, -2, 0},
        {Extended(ScanDown), {"2", Enter}, 0, -2},
    };
    for (const Case& c : cases) {
        KeyRun run;
        Program& p = run.p;
        p.loop.SegmentX[1] = 100;
        p.loop.SegmentY[1] = 200;
        TypeKeys(p, {"q", "q", "Z"});
        // The remaining keys are queued before the call, because point entry reads them from the
        // host itself and returns only after Enter.
        run.Keys(c.keys);
        Dispatch(p, c.first, 0, 0);
        EXPECT_FLOAT_EQ(p.loop.SegmentX[2], 100 + c.dx) << c.first;
        EXPECT_FLOAT_EQ(p.loop.SegmentY[2], 200 - c.dy) << c.first;
        EXPECT_EQ(p.loop.Buttons, 1) << c.first;
        // An empty queue shows that the entry took every key including Enter and left nothing to
        // be read as a command.
        EXPECT_TRUE(run.host.keys.empty()) << c.first;
        // An extended key is a string of two characters and the other first keys have one, so the
        // length tells them apart. A digit, sign, point or slash leaves the half-typed Z in place.
        const bool arrow = c.first.size() == 2;
        EXPECT_EQ(p.prompt.CommandCode, arrow ? "" : "Z") << "an arrow key clears the code";
        EXPECT_EQ(p.prompt.LastCommand, "QQ");
    }
}

TEST(Dispatch, QuitAnsweredNoThenContinueKeepsTheDrawing)
{
    KeyRun run;
    Program& p = run.p;
    // Records start at slot 1, so a count of 1 means that slot 1 is in use.
    p.lines.LineCount = 1;
    p.lines.X1[1] = 4;
    p.lines.X2[1] = 9;
    p.sys.kit.videoMode = 18;
    // The first answer declines the save and the second declines to leave. Both must be queued
    // before QU is typed, since its body asks within Dispatch.
    run.Keys({"n", "c"});
    TypeKeys(p, {"Q", "U"});
    EXPECT_EQ(p.prompt.CommandCode, "QU");
    EXPECT_EQ(p.prompt.PromptText, "Enter Command QU-Quit");
    EXPECT_EQ(p.lines.LineCount, 1);
    EXPECT_EQ(p.lines.X1[1], 4);
    EXPECT_EQ(p.lines.X2[1], 9);
    EXPECT_EQ(p.sys.kit.videoMode, 18) << "still the graphics screen";

    // Space runs QU again and asks both questions again.
    run.Keys({"N", "x"});
    Dispatch(p, " ", 0, 0);
    // Both new answers are used up, so both questions were asked again. The second, x, is neither
    // c nor q and still does not end the run; an ended run would have thrown RunEnded out of the
    // test.
    EXPECT_TRUE(run.host.keys.empty());
    EXPECT_EQ(p.prompt.PromptText, "Enter Command QU-Quit");
    EXPECT_EQ(p.prompt.CommandCode, "QU");
}

TEST(Dispatch, QuitEndsTheRunInTextModeAndReleasesExpandedText)
{
    // "Y" first runs the drawing save with its own dialogue; the session tests of saving cover it.
    for (const char* first : {"n"}) {
        KeyRun run;
        Program& p = run.p;
        p.sys.kit.videoMode = 18;
        p.text.ExpandedText = true;
        for (int i = 0; i < 5; ++i) {
            // The handles get values other than zero, so that the zeros checked at the end can
            // only come from the release.
            p.text.handles[i] = i + 1;
        }
        run.Keys({first, "q"});
        // The run ends by an exception that passes out through Dispatch. The program is declared
        // outside the try block so that its state can still be examined afterwards.
        try {
            TypeKeys(p, {"Q", "U"});
            ADD_FAILURE() << "QU answered Q returned";
        } catch (const RunEnded& ended) {
            EXPECT_EQ(ended.status, 0);
        }
        // Mode 18 was set above, so 3 shows that the screen was switched back before the exception
        // left QU.
        EXPECT_EQ(p.sys.kit.videoMode, 3);
        for (int handle : p.text.handles) {
            EXPECT_EQ(handle, 0);
        }
    }
}

TEST(CommandTable, CodesAreTwoCharactersAndUnique)
{
    std::set<std::string> seen;
    for (const CommandRow& row : CommandTable()) {
        // A typed code is complete at its second letter, so a row with a longer or shorter code
        // could not be reached from the keyboard.
        EXPECT_EQ(std::string(row.code).size(), 2u) << row.code;
        EXPECT_TRUE(seen.insert(row.code).second) << row.code << " twice: the later row would never run";
        // The name is appended directly to the code on the prompt line, as in "QU" and "-Quit", so
        // it has to bring its own dash or be empty.
        EXPECT_TRUE(row.name[0] == 0 || row.name[0] == '-') << row.code;
    }
}

TEST(CommandTable, ConditionalRowsRunOnlyWhenWhatTheyNeedExists)
{
    struct Case {
        const char* code;
        int lines, circles;
        bool runs;
    };
    // The wrong kind of record does not help: ER with five circles and no line stays off, and so
    // does SC with nine lines and no circle. RE and UE run even on an empty drawing.
    const Case cases[] = {
        {"ER", 0, 5, false}, {"ER", 1, 0, true},  {"OE", 0, 0, false}, {"OE", 3, 0, true},
        {"OG", 0, 1, false}, {"OG", 1, 0, true},  {"SC", 9, 0, false}, {"SC", 0, 1, true},
        {"RE", 0, 0, true},  {"UE", 0, 0, true},
    };
    for (const Case& c : cases) {
        KeyRun run;
        run.p.lines.LineCount = c.lines;
        run.p.circles.CircleCount = c.circles;
        // A copy, so that changing the body does not alter the command table for other tests.
        CommandRow row = Row(c.code);
        // Any body other than NotBuilt will do, since RowRuns only decides and the result then
        // depends on the counts alone.
        row.body = MarkingBody;
        EXPECT_EQ(RowRuns(run.p, row), c.runs) << c.code << " lines " << c.lines << " circles " << c.circles;
        // NotBuilt overrides the counts: even the cases that ran a moment ago are refused.
        row.body = NotBuilt;
        EXPECT_FALSE(RowRuns(run.p, row)) << c.code << " without a body";
    }
}

TEST(CommandTable, QuitIsLinkedInAndUnknownCodesAreNot)
{
    KeyRun run;
    ASSERT_NE(FindCommand(run.p, "QU"), nullptr);
    EXPECT_EQ(FindCommand(run.p, "QU")->body, &Cmd_QU);
    EXPECT_EQ(FindCommand(run.p, "QQ"), nullptr);
    // The lookup itself does not fold case, so a caller must upper-case the code first, as
    // Dispatch does with typed letters.
    EXPECT_EQ(FindCommand(run.p, "qu"), nullptr) << "the table holds upper-case codes";
}

// The commands that are built. A row marked NotBuilt by mistake (or a body that is dropped)
// turns its code into one outside the table without any other test noticing; add each new
// command here when its row gets its body.
TEST(CommandTable, EveryBuiltCommandHasItsBody)
{
    const char* const built[] = {
        "QU", "ED", "RD", "RG", "ER", "UE", "DS", "DL", "DF", "DR", "ZI", "ZO", "ZA", "ZW", "PA",
        "NP", "RE", "SM", "SI", "ZL", "DD", "TH", "S=", "S+", "MS", "SC", "MF", "AP", "SL",
        "OE", "OG", "OC", "OM", "LH", "LS", "LT", "LC",
        "CA", "CS", "CL",
        "CI", "PO", "AR", "CV",
        "UN", "UR",
        "WE", "EW", "WC", "WR", "WZ", "WM", "WO", "WS", "RC", "WX", "WG",
        "TP", "TZ", "TA", "TW", "TL", "TE", "RT", "TD", "TT",
        "RS", "DO", "DI", "ST",
        "FR", "CH", "FL", "XT", "TR",
        "BC", "BL", "BS", "BP", "BU", "BA",
        "MD", "MX", "MY", "MA", "AD", "DX", "DY", "DA", "DT", "PT", "DE", "DP", "DU", "DZ",
        "LP", "PL", "SH", "RP", "PF",
    };
    std::set<std::string> listed;
    for (const char* code : built) {
        // This loop goes from the list to the table and finds a lost row or body; the loop after
        // it goes from the table to the list and finds a built command nobody added here.
        const CommandRow* row = FindRow(code);
        // Stops the test at a missing row, since the next check reads through the pointer.
        ASSERT_NE(row, nullptr) << code;
        EXPECT_NE(row->body, NotBuilt) << code << " has lost its body";
        listed.insert(code);
    }
    for (const CommandRow& row : CommandTable()) {
        EXPECT_TRUE(row.body == NotBuilt || listed.contains(row.code)) << row.code << " is built: list it above";
    }
}

TEST(RunCommandRow, AppendsTheNameAndEndsAsTheRowSaysForTheOutcome)
{
    struct Case {
        End end;
        Chain chain;
        CommandBody body;
        const char* promptText;
        int buttons;
        bool snapActive;
        const char* code;
    };
    // An erased prompt keeps the name and the chain state; the common finish clears both.
    const Case cases[] = {
        {End::Prompt, Chain::Keeps, MarkingBody, "Enter Command XX-Test Row", 7, true, "XX"},
        {End::Prompt, Chain::Ends, MarkingBody, "Enter Command XX-Test Row", 7, true, "XX"},
        {End::Prompt, Chain::Keeps, CancelledMarkingBody, "Enter Command XX", 0, false, ""},
        {End::PromptOnly, Chain::Keeps, MarkingBody, "Enter Command XX-Test Row", 7, true, "XX"},
        {End::PromptOnly, Chain::Keeps, CancelledMarkingBody, "Enter Command XX-Test Row", 7, true, "XX"},
        {End::Finish, Chain::Keeps, MarkingBody, "Enter Command XX", 0, false, ""},
        {End::Finish, Chain::BodyEnds, CancelledMarkingBody, "Enter Command XX", 0, false, ""},
    };
    for (const Case& c : cases) {
        KeyRun run;
        Program& p = run.p;
        p.prompt.CommandCode = "XX";
        p.prompt.PromptText = "Enter Command XX";
        // The row is made up here and handed over directly, so no lookup takes place and the real
        // table plays no part. It needs nothing, so the empty drawing is no hindrance.
        const CommandRow row = {"XX", "Test", "-Test Row", c.chain, c.end, c.body, Needs::Nothing, Resume::No, NoFiles};
        RunCommandRow(p, row, 0, 0);
        EXPECT_EQ(p.prompt.PromptText, c.promptText);
        EXPECT_EQ(p.loop.Buttons, c.buttons);
        EXPECT_EQ(p.loop.SnapActive, c.snapActive);
        EXPECT_EQ(p.prompt.CommandCode, c.code);
    }
}

TEST(FinishCommand, PutsTheDoubleLinesOfTheChainInLeftToRightOrder)
{
    KeyRun run;
    Program& p = run.p;
    LineStore& ls = p.lines;
    const float lines[][4] = {{9, 1, 2, 3}, {8, 1, 2, 3}, {1, 2, 7, 4}, {6, 5, 3, 4}, {5, 0, 1, 0}};
    ls.LineCount = 5;
    for (int i = 1; i <= 5; ++i) {
        // The store counts from 1 and the array from 0, hence the shift by one.
        ls.X1[i] = lines[i - 1][0];
        ls.Y1[i] = lines[i - 1][1];
        ls.X2[i] = lines[i - 1][2];
        ls.Y2[i] = lines[i - 1][3];
    }
    p.loop.DoubleLineMode = true;
    p.loop.DoubleSegments = 2;
    // Called after the lines and their count are in place, and before the finish that relies on
    // it.
    RememberPairsEnd(p);
    FinishCommand(p, 0, 0);
    const float expected[][4] = {{9, 1, 2, 3}, {2, 3, 8, 1}, {1, 2, 7, 4}, {3, 4, 6, 5}, {1, 0, 5, 0}};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(ls.X1[i], expected[i - 1][0]) << i;
        EXPECT_EQ(ls.Y1[i], expected[i - 1][1]) << i;
        EXPECT_EQ(ls.X2[i], expected[i - 1][2]) << i;
        EXPECT_EQ(ls.Y2[i], expected[i - 1][3]) << i;
    }
    EXPECT_EQ(ls.X1[6], 0) << "nothing past the count";
}

TEST(FinishCommand, MoreDoubleSegmentsThanStoredLinesStopAtSlotOne)
{
    KeyRun run;
    Program& p = run.p;
    p.lines.LineCount = 1;
    p.lines.X1[1] = 5;
    p.lines.X2[1] = 1;
    p.lines.X1[0] = 9;  // slot 0 holds no record and stays as it is
    p.loop.DoubleSegments = 3;
    RememberPairsEnd(p);
    FinishCommand(p, 0, 0);
    EXPECT_EQ(p.lines.X1[1], 1);
    EXPECT_EQ(p.lines.X1[0], 9);
}

TEST(FinishCommand, ErasesTheBandAndClearsThePromptBox)
{
    KeyRun run;
    Program& p = run.p;
    Platform& sys = p.sys;
    // The band relies on XOR: drawing the same line a second time restores the pixels beneath it.
    // The mode must therefore be set before the line is drawn.
    SetTextStyle(sys, 1, 1, WriteXor);
    p.loop.ClickCount = 1;
    p.loop.RubberBandShown = true;
    p.loop.BandStartX = 100;
    p.loop.BandStartY = 100;
    DrawLine(sys, 100, 100, 200, 150, 7, 0);
    p.loop.RubberBandShown = true;
    p.prompt.CommandCode = "DZ";
    p.prompt.PromptText = "Enter Command DZ-Drawing Resize";
    DrawText(sys, p.prompt.PromptText, 10, p.screen.PromptY, 0, 14);
    DrawText(sys, "Input actual distance", 10, p.screen.PromptY + 8, 0, 14);
    DrawBox(sys, 0, 400, 280, 479, 2, 0);
    // The pointer is given as 200,150, the end the band was drawn to. Another position would make
    // the erasing line differ from the drawn one and leave pixels of both.
    FinishCommand(p, 200, 150);
    int lit = 0, frame = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const int colour = sys.screen.At(x, y);
            const bool onFrame = colour == 2 && (x == 0 || x == 280 || y == 400 || y == 479);
            frame += onFrame ? 1 : 0;
            // Counts what is left over the whole screen apart from the frame, but ignores the area
            // right of the prompt box, from x 284 and y 400 on.
            lit += colour != 0 && !onFrame && (y < 400 || x < 284) ? 1 : 0;
        }
    }
    EXPECT_EQ(lit, 0) << "band and prompt lines are gone";
    // The top and bottom edges have 281 pixels each, x 0 to 280 inclusive. The sides add rows 401
    // to 478, 78 each, so the corners are counted once: 718 in all.
    EXPECT_EQ(frame, 2 * 281 + 2 * 78) << "the prompt box frame stays";
}

TEST(EndPrompt, FreesThePointerUnlessDoubleLinesAreDrawn)
{
    for (bool doubleLines : {false, true}) {
        KeyRun run;
        Program& p = run.p;
        // A limit narrower than the screen, so that a freed pointer, 639, can be told from one
        // left alone, 560.
        SetPointerRange(p.sys, AxisHorizontal, 0, 560);
        p.loop.DoubleLineMode = doubleLines;
        EndPrompt(p);
        EXPECT_EQ(p.sys.pointer.xMax, doubleLines ? 560 : 639) << doubleLines;
        FinishCommand(p, 0, 0);
        // The pass with double lines is the telling one, since there EndPrompt has left the limit
        // at 560 and only the finish can lift it.
        EXPECT_EQ(p.sys.pointer.xMax, 639) << "a finish always frees it";
        EXPECT_EQ(p.sys.kit.viewport.x2, 639);
        EXPECT_EQ(p.sys.kit.viewport.y1, 0);
    }
}
