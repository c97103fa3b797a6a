// Question scripts without the screen: the 200-line store, what each line does, and runs
// over a scripted counterpart that records every write and every question asked.
#include <gtest/gtest.h>

#include <deque>

#include "files/files.h"
#include "numbers.h"

namespace {

QuestionScript Script(const std::string& text)
{
    QuestionScript script;
    EXPECT_EQ(ReadQuestionScript(text, script), ScriptRead::Read);
    return script;
}

// Answers, points and lines from queues; the first empty queue answers Esc.
struct FakeIo : ScriptIo {
    std::deque<std::string> answers;
    std::deque<ScriptPoint> points;
    std::deque<std::optional<std::array<float, 4>>> lines;
    // A negative value turns this off, and Esc then comes from an empty queue.
    int escAfterSteps = -1;   // EscTyped turns true once this many steps have begun
    int steps = 0;
    bool failOpen = false;
    std::vector<std::string> written, asked, opened, ran, readFiles;
    int openFiles = 0;

    // Counts its calls: with escAfterSteps 1 the first call returns false and the second true, so
    // one step runs. The count stands still while the feature is off.
    bool EscTyped() override { return escAfterSteps >= 0 && steps++ >= escAfterSteps; }
    std::optional<std::string> Ask(const std::string& prompt) override
    {
        asked.push_back(prompt);
        if (answers.empty()) {
            return std::nullopt;
        }
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<ScriptPoint> LocatePoint(const std::string& prompt) override
    {
        asked.push_back(prompt);
        if (points.empty()) {
            return std::nullopt;
        }
        const ScriptPoint pt = points.front();
        points.pop_front();
        return pt;
    }
    // False stands for Esc. True with empty ends means that the user picked where there was no
    // line.
    bool PickLine(const std::string& prompt, std::optional<std::array<float, 4>>& ends) override
    {
        asked.push_back(prompt);
        if (lines.empty()) {
            return false;
        }
        ends = lines.front();
        lines.pop_front();
        return true;
    }
    // Records the name even when the opening fails. The check makes the runner close one output
    // file before it opens the next.
    bool OpenOutput(const std::string& name) override
    {
        EXPECT_EQ(openFiles, 0) << "an output file opened over another";
        opened.push_back(name);
        openFiles += failOpen ? 0 : 1;
        return !failOpen;
    }
    // Sets the count to zero instead of lowering it, so closing twice does no harm.
    void CloseOutput() override { openFiles = 0; }
    void Write(const std::string& line) override
    {
        EXPECT_EQ(openFiles, 1) << "written with no output file open: " << line;
        written.push_back(line);
    }
    void RunProgram(const std::string& name) override { ran.push_back(name); }
    void ReadDataFile(const std::string& name) override { readFiles.push_back(name); }
};

// Lets the tests compare written numbers without depending on the blanks that pad them.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // The added blank makes the loop store the last word too.
    for (const char c : line + " ") {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

TEST(QuestionScriptStore, ReadsUpTo200LinesAndRefusesMore)
{
    std::string text;
    for (int i = 1; i <= 200; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    QuestionScript script;
    ASSERT_EQ(ReadQuestionScript(text, script), ScriptRead::Read);
    EXPECT_EQ(script.Count(), 200);
    EXPECT_EQ(script.Line(1), "line 1");
    EXPECT_EQ(script.Line(200), "line 200");
    // Lines count from 1, and a number outside the store gives an empty line. A run relies on this
    // when it goes past the last line.
    EXPECT_EQ(script.Line(201), "");
    EXPECT_EQ(script.Line(0), "");
    // A refused text leaves the script empty, not with the 200 lines it held from the reading
    // before.
    EXPECT_EQ(ReadQuestionScript(text + "line 201", script), ScriptRead::TooLong);
    EXPECT_EQ(script.Count(), 0);
    // A last line without its end counts; an empty text is an empty script.
    EXPECT_EQ(Script("a\nb").Count(), 2);
    EXPECT_EQ(Script("").Count(), 0);
    EXPECT_EQ(Script("a\n\nb\n").Line(2), "");
}

TEST(QuestionScriptStore, ClassifiesLines)
{
    struct Case {
        const char* line;
        ScriptStepKind kind;
        const char* label;
        const char* file;
        int count;
    };
    // A jump's label keeps its colon, but the file name after *OP loses it. A count below zero
    // becomes 0 and a huge one is held at ScriptCapacity. A star with an unknown word is no error:
    // the line is asked as a question.
    const Case cases[] = {
        {":START", ScriptStepKind::Label, "", "", 0},
        {"*GO :END", ScriptStepKind::Jump, ":END", "", 0},
        {"*go to :END", ScriptStepKind::Jump, ":END", "", 0},
        {"*IF YES goto :END", ScriptStepKind::JumpIf, ":END", "", 0},
        {"*RP NOTEPAD ", ScriptStepKind::RunProgram, "", "NOTEPAD", 0},
        {"*DI HOUSE.PDI", ScriptStepKind::DataIn, "", "HOUSE.PDI", 0},
        {"*OP new file :OUT2.TXT", ScriptStepKind::OpenOutput, "", "OUT2.TXT", 0},
        {"*POINT 3", ScriptStepKind::Points, "", "", 3},
        {"*point 2", ScriptStepKind::Points, "", "", 2},
        {"*LINE 2", ScriptStepKind::Lines, "", "", 2},
        {"*POINT", ScriptStepKind::Points, "", "", 0},
        {"*POINT -4", ScriptStepKind::Points, "", "", 0},
        {"*POINT 1e30", ScriptStepKind::Points, "", "", ScriptCapacity},
        {"*XX what?", ScriptStepKind::Question, "", "", 0},
        {"Your name?", ScriptStepKind::Question, "", "", 0},
        {"", ScriptStepKind::Question, "", "", 0},
    };
    for (const Case& c : cases) {
        const ScriptStep step = ClassifyScriptLine(c.line);
        EXPECT_EQ(step.kind, c.kind) << c.line;
        EXPECT_EQ(step.label, c.label) << c.line;
        EXPECT_EQ(step.file, c.file) << c.line;
        EXPECT_EQ(step.count, c.count) << c.line;
    }
    // The value is put in upper case, as answers are, so the two can be compared directly. The
    // word goto counts in lower case alone.
    const ScriptStep ifStep = ClassifyScriptLine("*IF yes goto :END");
    EXPECT_TRUE(ifStep.hasGoto);
    EXPECT_EQ(ifStep.value, "YES");
    EXPECT_FALSE(ClassifyScriptLine("*IF YES GOTO :END").hasGoto);
}

TEST(QuestionScriptStore, FindsLabelsWithoutTrailingBlanks)
{
    const QuestionScript script = Script("x\nout\n:A\n:END  \nq\n:END\n");
    EXPECT_EQ(FindScriptLabel(script, ":END"), 4);
    EXPECT_EQ(FindScriptLabel(script, ":END "), 4);
    EXPECT_EQ(FindScriptLabel(script, ":A"), 3);
    EXPECT_EQ(FindScriptLabel(script, ":B"), 0);
    EXPECT_EQ(FindScriptLabel(script, ""), 0);
}

TEST(QuestionScriptRun, WritesTheLabelAndAnswersUpperCasedIntoLine2sFile)
{
    FakeIo io;
    io.answers = {"smith", "42"};
    const ScriptEnd end = RunQuestionScript(Script("free\nOUT.TXT\n:START\nName?\nAge?\n"), io);
    // ScriptEnd tells why the run stopped; reaching the last line of the text is no end in itself.
    EXPECT_EQ(end, ScriptEnd::Escaped);   // the empty prompt after the last line got Esc
    EXPECT_EQ(io.opened, std::vector<std::string>{"OUT.TXT"});
    EXPECT_EQ(io.written, (std::vector<std::string>{":START", "SMITH", "42"}));
    EXPECT_EQ(io.asked, (std::vector<std::string>{"Name?", "Age?", ""}));
    // The output file must be closed on the way out, also after Esc.
    EXPECT_EQ(io.openFiles, 0);
}

TEST(QuestionScriptRun, IfJumpsOnlyOnTheLastAnswer)
{
    const std::string text = "free\nOUT\nAgain?\n*IF YES goto :END\nMiddle?\n:END\n";
    struct Case {
        const char* answer;
        const char* script;
        bool jumps;
    };
    const Case cases[] = {
        {"YES", "", true},
        {"yes", "", true},
        {"NO", "", false},
        {"YES", "free\nOUT\nAgain?\n*IF YES GOTO :END\nMiddle?\n:END\n", false},
    };
    for (const Case& c : cases) {
        FakeIo io;
        io.answers = {c.answer, "m"};
        RunQuestionScript(Script(*c.script ? c.script : text), io);
        // After the last line the empty prompt takes the second answer.
        const std::vector<std::string> jumped{UpperCase(c.answer), ":END", "M"};
        const std::vector<std::string> walked{UpperCase(c.answer), "M", ":END"};
        EXPECT_EQ(io.written, c.jumps ? jumped : walked) << c.answer << " " << c.script;
    }
}

TEST(QuestionScriptRun, JumpsToLabelsAndAsksJumpsWithoutOne)
{
    FakeIo io;
    io.answers = {"a", "b"};
    RunQuestionScript(Script("free\nOUT\n*GO :LATER\nSkipped?\n:LATER\n*GO :NOWHERE\n"), io);
    EXPECT_EQ(io.written, (std::vector<std::string>{":LATER", "A", "B"}));
    // A jump to a label that does not exist is asked as a question, word for word. Its answer is
    // A, and B answers the empty prompt that follows.
    EXPECT_EQ(io.asked[0], "*GO :NOWHERE");
}

// The two lines after *POINT 2 serve as prompts, with a blank added, and are not asked again as
// questions. Esc after the first step ends the run there.
TEST(QuestionScriptRun, PointsAreWrittenFromTheOrigin)
{
    FakeIo io;
    io.points = {{10, 20}, {15, 18}};
    io.escAfterSteps = 1;
    RunQuestionScript(Script("free\nOUT\n*POINT 2\nFirst\nSecond\n"), io);
    ASSERT_EQ(io.written.size(), 3u);
    EXPECT_EQ(Words(io.written[0]), (std::vector<std::string>{"OR", "10", "/", "20"}));
    EXPECT_EQ(Words(io.written[1]), (std::vector<std::string>{"0", "0"}));
    // The first point is the origin, and y is turned to run upwards: 15 - 10 = 5 and 20 - 18 = 2.
    EXPECT_EQ(Words(io.written[2]), (std::vector<std::string>{"5", "2"}));
    EXPECT_EQ(io.asked, (std::vector<std::string>{"First ", "Second "}));
}

// Ends are written as picked, without an origin. The pick of nothing still uses up its prompt
// Door, so one line is written for two prompts.
TEST(QuestionScriptRun, LinesWriteTheirEndsAndAPickOfNothingWritesNothing)
{
    FakeIo io;
    io.lines = {std::array<float, 4>{1, 2, 3, 4}, std::nullopt};
    io.escAfterSteps = 1;
    RunQuestionScript(Script("free\nOUT\n*LINE 2\nWall\nDoor\n"), io);
    ASSERT_EQ(io.written.size(), 1u);
    EXPECT_EQ(Words(io.written[0]), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(io.asked, (std::vector<std::string>{"Wall", "Door"}));
}

// The output file has to be closed before *RP starts the program and before *OP opens another;
// FakeIo reports an opening over an open file.
TEST(QuestionScriptRun, ProgramsDataFilesAndNewOutputFiles)
{
    FakeIo io;
    io.answers = {"x"};
    RunQuestionScript(Script("free\nOUT\n*RP EDIT\n*DI PLAN.PDI\n*OP :SECOND\nQ?\n"), io);
    EXPECT_EQ(io.ran, std::vector<std::string>{"EDIT"});
    EXPECT_EQ(io.readFiles, std::vector<std::string>{"PLAN.PDI"});
    // Line 2's file is opened anew after the program, then given up for the named one.
    EXPECT_EQ(io.opened, (std::vector<std::string>{"OUT", "OUT", "SECOND"}));
    EXPECT_EQ(io.written, std::vector<std::string>{"X"});
}

TEST(QuestionScriptRun, EndsAtEscOrAtLine200)
{
    FakeIo escaped;
    escaped.escAfterSteps = 1;
    escaped.answers = {"a", "b"};
    EXPECT_EQ(RunQuestionScript(Script("free\nOUT\nQ1\nQ2\n"), escaped), ScriptEnd::Escaped);
    // The answer b stays in its queue, since Esc is tested before the second question is asked.
    EXPECT_EQ(escaped.written, std::vector<std::string>{"A"});

    // Empty prompts go on after the last line, but never past the store's end.
    FakeIo patient;
    patient.answers.assign(500, "y");
    EXPECT_EQ(RunQuestionScript(Script("free\nOUT\nQ1\n"), patient), ScriptEnd::PastLastLine);
    EXPECT_EQ(patient.asked.size(), static_cast<std::size_t>(ScriptCapacity - 2));

    // A collection whose prompts run past line 200 stops there too.
    FakeIo collecting;
    collecting.points.assign(500, ScriptPoint{1, 1});
    EXPECT_EQ(RunQuestionScript(Script("free\nOUT\n*POINT 1e9\n"), collecting), ScriptEnd::PastLastLine);
    // The count 1e9 is cut to ScriptCapacity, and that many prompts are asked before the run ends.
    EXPECT_EQ(collecting.asked.size(), static_cast<std::size_t>(ScriptCapacity));

    FakeIo unopened;
    unopened.failOpen = true;
    // Without an output file nothing may be asked, because the answers would have nowhere to go.
    // The run ends before its first step.
    EXPECT_EQ(RunQuestionScript(Script("free\n\nQ1\n"), unopened), ScriptEnd::OutputFailed);
    EXPECT_TRUE(unopened.asked.empty());
}

}  // namespace
