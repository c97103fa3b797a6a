// Question scripts: the 200-line store, what each step line does, the run over the steps,
// and RS with the screen, the keyboard and the files as the run's counterpart.
#include <filesystem>
#include <fstream>
#include <set>

#include "files/files.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "snap/snap.h"

namespace {

const char TooLongMessage[] = "Script longer than 200 lines";

// The result is a view into the caller's text, so that text must outlive it. Only blanks and tabs
// are dropped.
std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// The file named after the command word and its blank (column 5 on), blanks around it dropped.
std::string NamedFile(std::string_view line)
{
    return std::string(TrimRight(TrimLeft(line.size() > 4 ? line.substr(4) : std::string_view())));
}

// The colon stays in the result, because label lines in the script start with one and are compared
// whole. Without a colon the result is empty, which FindScriptLabel never finds.
std::string FromColon(std::string_view line)
{
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(line.substr(colon));
}

// "*IF" value "goto" label: the value lies between the blank after the word and the blank
// before "goto", which is looked for in lower case only.
ScriptStep IfStep(std::string_view line)
{
    ScriptStep step;
    step.kind = ScriptStepKind::JumpIf;
    const std::size_t go = line.find("goto", 4);
    if (go == std::string_view::npos) {
        return step;
    }
    step.hasGoto = true;
    // In "*IF YES goto :END" goto is at 8, so the value is the three characters from 4 to 6. Just
    // one blank is dropped before goto; a second one would stay in the value. With goto directly
    // at 4 the value is empty and matches an empty answer.
    const std::size_t end = go > 4 ? go - 1 : 4;
    // Upper case, because AskQuestion keeps the last answer in upper case; the comparison in
    // RunStep is exact.
    step.value = UpperCase(line.substr(4, end - 4));
    step.label = FromColon(line.substr(go));
    return step;
}

int StepCount(std::string_view line)
{
    const double n = line.size() > 6 ? Val(line.substr(6)) : 0.0;
    // More prompts than the store holds lines could never be shown.
    if (!(n > 0)) {
        return 0;
    }
    return n > ScriptCapacity ? ScriptCapacity : static_cast<int>(RoundHalfEven(n));
}

}  // namespace

std::string QuestionScript::Line(int n) const
{
    // Numbers outside the script give an empty line instead of a failure; prompts and steps past
    // the end rely on this.
    return n >= 1 && n <= Count() ? lines[static_cast<std::size_t>(n)] : std::string();
}

ScriptRead ReadQuestionScript(std::string_view text, QuestionScript& script)
{
    // Index 0 holds a filler so that script line n is lines[n].
    script.lines.assign(1, std::string());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Tested before the line is added, so exactly ScriptCapacity lines still fit. One more
        // empties the store, and no partial script is left to run.
        if (script.Count() == ScriptCapacity) {
            script.lines.assign(1, std::string());
            return ScriptRead::TooLong;
        }
        script.lines.emplace_back(line);
        // A newline at the very end adds no further line: "A\nB\n" gives two. Blank lines in
        // between are kept, as they count in the numbering.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return ScriptRead::Read;
}

ScriptStep ClassifyScriptLine(std::string_view line)
{
    ScriptStep step;
    if (!line.empty() && line[0] == ':') {
        step.kind = ScriptStepKind::Label;
        return step;
    }
    // Only the command words are matched in upper case. Labels and file names are cut from the
    // line as written, so they keep their case. A line matching none of the words keeps the kind
    // that ScriptStep starts with.
    const std::string upper = UpperCase(line);
    if (upper.starts_with("*POINT")) {
        step.kind = ScriptStepKind::Points;
        step.count = StepCount(line);
    } else if (upper.starts_with("*LINE")) {
        step.kind = ScriptStepKind::Lines;
        step.count = StepCount(line);
    } else if (upper.starts_with("*GO")) {
        step.kind = ScriptStepKind::Jump;
        step.label = FromColon(line);
    } else if (upper.starts_with("*IF ")) {
        step = IfStep(line);
    } else if (upper.starts_with("*RP ")) {
        step.kind = ScriptStepKind::RunProgram;
        step.file = NamedFile(line);
    } else if (upper.starts_with("*DI ")) {
        step.kind = ScriptStepKind::DataIn;
        step.file = NamedFile(line);
    } else if (upper.starts_with("*OP")) {
        step.kind = ScriptStepKind::OpenOutput;
        const std::string named = FromColon(line);
        // Unlike a label, the name loses its colon: "*OP :OUT.DAT" gives "OUT.DAT". An empty name
        // makes RunStep leave the current output open.
        step.file = named.empty() ? named : std::string(TrimRight(TrimLeft(std::string_view(named).substr(1))));
    }
    return step;
}

int FindScriptLabel(const QuestionScript& script, std::string_view label)
{
    const std::string_view wanted = TrimRight(label);
    // Without this test an empty label would match the first blank line.
    if (wanted.empty()) {
        return 0;
    }
    for (int n = 1; n <= script.Count(); ++n) {
        if (TrimRight(script.lines[static_cast<std::size_t>(n)]) == wanted) {
            return n;
        }
    }
    return 0;
}

std::string OriginLine(float x0, float y0)
{
    return "OR" + FormatNumber(x0) + " /" + FormatNumber(y0);
}

std::string OffsetLine(float x, float y, float x0, float y0)
{
    // The y difference is reversed so that upwards counts as positive: from origin (100, 200) the
    // point (130, 180) gives 30 and 20.
    return FormatNumber(x - x0) + " " + FormatNumber(y0 - y);
}

std::string PickedLineText(float x1, float y1, float x2, float y2)
{
    return FormatNumber(x1) + " " + FormatNumber(y1) + " " + FormatNumber(x2) + " " + FormatNumber(y2);
}

namespace {

// The run's position and memory: the line to execute next and the last answer.
struct ScriptRun {
    const QuestionScript& script;
    ScriptIo& io;
    int next = 3;
    std::string lastAnswer;
};

enum class StepResult { Goes, Escaped };

// A jump to a found label runs the label line next; a label not found makes the line a question.
bool JumpTo(ScriptRun& run, const std::string& label)
{
    const int target = FindScriptLabel(run.script, label);
    if (target == 0) {
        return false;
    }
    run.next = target;
    return true;
}

// Writes the answer in upper case and remembers it for the next "*IF". On Esc nothing is written
// and the last answer stays as it was.
StepResult AskQuestion(ScriptRun& run, const std::string& prompt)
{
    const std::optional<std::string> answer = run.io.Ask(prompt);
    if (!answer) {
        return StepResult::Escaped;
    }
    run.lastAnswer = UpperCase(*answer);
    run.io.Write(run.lastAnswer);
    return StepResult::Goes;
}

// The n lines after the collection line are the prompts; the first point is the origin.
StepResult CollectPoints(ScriptRun& run, int line, int count)
{
    ScriptPoint origin;
    for (int k = 1; k <= count; ++k) {
        const std::optional<ScriptPoint> point = run.io.LocatePoint(run.script.Line(line + k) + " ");
        if (!point) {
            return StepResult::Escaped;
        }
        // The first point writes the OR line and then its own zero offset, so n points give n + 1
        // output lines.
        if (k == 1) {
            origin = *point;
            run.io.Write(OriginLine(origin.x, origin.y));
        }
        run.io.Write(OffsetLine(point->x, point->y, origin.x, origin.y));
    }
    return StepResult::Goes;
}

StepResult CollectLines(ScriptRun& run, int line, int count)
{
    for (int k = 1; k <= count; ++k) {
        std::optional<std::array<float, 4>> ends;
        if (!run.io.PickLine(run.script.Line(line + k), ends)) {
            return StepResult::Escaped;
        }
        // A pick that found no line uses up its prompt and writes nothing; the collection goes on
        // with the next one.
        if (ends) {
            run.io.Write(PickedLineText((*ends)[0], (*ends)[1], (*ends)[2], (*ends)[3]));
        }
    }
    return StepResult::Goes;
}

// Executes line `line` (next is already the line after it) and settles where to go on.
StepResult RunStep(ScriptRun& run, int line)
{
    const std::string text = run.script.Line(line);
    const ScriptStep step = ClassifyScriptLine(text);
    switch (step.kind) {
    case ScriptStepKind::Label:
        run.io.Write(text);
        return StepResult::Goes;
    case ScriptStepKind::Jump:
        return JumpTo(run, step.label) ? StepResult::Goes : AskQuestion(run, text);
    case ScriptStepKind::JumpIf:
        if (!step.hasGoto || step.value != run.lastAnswer) {
            return StepResult::Goes;
        }
        return JumpTo(run, step.label) ? StepResult::Goes : AskQuestion(run, text);
    case ScriptStepKind::RunProgram:
        if (!run.io.MayRunProgram(step.file)) {
            return StepResult::Goes;
        }
        run.io.CloseOutput();
        run.io.RunProgram(step.file);
        run.io.OpenOutput(run.script.Line(2));
        return StepResult::Goes;
    case ScriptStepKind::DataIn:
        run.io.ReadDataFile(step.file);
        return StepResult::Goes;
    case ScriptStepKind::OpenOutput:
        if (!step.file.empty()) {
            run.io.CloseOutput();
            run.io.OpenOutput(step.file);
        }
        return StepResult::Goes;
    case ScriptStepKind::Points:
        run.next = line + step.count + 1;
        return CollectPoints(run, line, step.count);
    case ScriptStepKind::Lines:
        run.next = line + step.count + 1;
        return CollectLines(run, line, step.count);
    case ScriptStepKind::Question:
        return AskQuestion(run, text);
    }
    return StepResult::Goes;
}

}  // namespace

ScriptEnd RunQuestionScript(const QuestionScript& script, ScriptIo& io)
{
    if (!io.OpenOutput(script.Line(2))) {
        return ScriptEnd::OutputFailed;
    }
    ScriptRun run{script, io, 3, {}};
    ScriptEnd end = ScriptEnd::PastLastLine;
    // Past the last line the steps are empty questions; the store ends at line 200.
    while (run.next <= ScriptCapacity) {
        // Looked for before each step, so that a script jumping in a circle can still be ended.
        if (io.EscTyped()) {
            end = ScriptEnd::Escaped;
            break;
        }
        const int line = run.next;
        // Set before the step runs, because jumps and collections overwrite it.
        run.next = line + 1;
        if (RunStep(run, line) == StepResult::Escaped) {
            end = ScriptEnd::Escaped;
            break;
        }
    }
    // Reached after Esc as well, so the answers written up to then are kept.
    io.CloseOutput();
    return end;
}

namespace {

// A script may come from someone else: before it writes outside the working folder or over
// a file that is neither its own output (line 2) nor one it wrote itself, the user is asked
// once for the run, and before each program it runs; Y goes on, any other key skips the step.
bool AskYes(Program& p, const std::string& question)
{
    PromptMessage(p, question, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    const std::string key = UpperCase(WaitKey(p.sys));
    PromptMessage(p, question, Colour::Black, PromptRow::Question, PointerAround::Keep);
    return key == "Y";
}

bool InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    const std::filesystem::path parent = std::filesystem::weakly_canonical(path.parent_path(), error);
    const std::filesystem::path relative = parent.lexically_relative(base);
    return !error && !relative.empty() && *relative.begin() != "..";
}

std::string ShownPath(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::weakly_canonical(path.parent_path(), error);
    return error ? path.string() : (parent / path.filename()).string();
}

// The run's counterpart on the screen: prompt-line questions, clicked points, picked lines
// and the output file on the host.
class ScreenScriptIo : public ScriptIo {
public:
    ScreenScriptIo(Program& p, const std::string& ownOutput) : p_(p), ownOutput_(HostPath(p.sys, ownOutput)) {}

    bool EscTyped() override { return InKey(p_.sys) == std::string(1, KeyEsc); }

    std::optional<std::string> Ask(const std::string& prompt) override
    {
        PromptAnswer answer;
        answer.question = prompt;
        answer.kind = AnswerKind::Value;
        PromptInput(p_, answer);
        if (answer.cancelled) {
            return std::nullopt;
        }
        return answer.typed;
    }

    std::optional<ScriptPoint> LocatePoint(const std::string& prompt) override
    {
        return LocateRecordedPoint(p_, prompt, EscHint::Hidden);
    }

    bool PickLine(const std::string& prompt, std::optional<std::array<float, 4>>& ends) override
    {
        float x = 0, y = 0;
        bool cancelled = false;
        SetPointerRange(p_.sys, AxisHorizontal, 0, p_.screen.DrawingRight);
        const int i = ::PickLine(p_, prompt, 0, x, y, cancelled);
        SetPointerRange(p_.sys, AxisHorizontal, 0, ScreenRight);
        if (cancelled) {
            return false;
        }
        if (i > 0) {
            const LineStore& ls = p_.lines;
            ends = std::array<float, 4>{ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]};
        }
        return true;
    }

    // The output replaces a file of its name only when it is closed complete. A write the
    // user refuses opens nothing: the script goes on and its lines go nowhere.
    bool OpenOutput(const std::string& name) override
    {
        CloseOutput();
        if (name.empty()) {
            return false;
        }
        outName_ = name;
        const std::string path = HostPath(p_.sys, name);
        if (!WriteAllowed(path)) {
            return true;
        }
        written_.insert(path);
        return out_.Open(path);
    }

    bool MayRunProgram(const std::string& name) override
    {
        return AskYes(p_, "Script runs program (" + name + ") Y/N?");
    }

    void CloseOutput() override
    {
        if (out_.IsOpen()) {
            if (const SaveResult saved = out_.Commit(); !saved) {
                ReportSaveFailure(p_, outName_, saved.error);
            }
        }
    }

    void Write(const std::string& line) override { out_.Write(line + "\r\n"); }

    void RunProgram(const std::string& name) override { ::RunProgram(p_, name, Regenerate::No); }

    void ReadDataFile(const std::string& name) override { ::ReadDataFile(p_, name); }

    // Why the output could not be opened.
    int OutputError() const { return out_.Result().error; }

private:
    bool WriteAllowed(const std::string& path)
    {
        if (writesAllowed_) {
            return true;
        }
        std::error_code error;
        const bool outside = !InsideFolder(p_.sys.workDir, path);
        const bool over = path != ownOutput_ && !written_.contains(path) &&
                          std::filesystem::exists(std::filesystem::symlink_status(path, error));
        if (!outside && !over) {
            return true;
        }
        const std::string where = outside ? "outside the folder" : "over";
        writesAllowed_ = AskYes(p_, "Script writes " + where + " (" + ShownPath(path) + ") Y/N?");
        return writesAllowed_;
    }

    Program& p_;
    FileReplacement out_;
    std::string outName_;
    std::string ownOutput_;               // line 2's file: the script's own output
    std::set<std::string> written_;       // the files this run has opened for writing
    bool writesAllowed_ = false;          // the user said Y once for this run
};

bool IsScriptFile(Program& p, const std::string& name)
{
    // The name must already be in upper case, as RunScript passes it.
    return name.ends_with(".SCR") && FileExists(p.sys, name);
}

std::string ReadWholeFile(Program& p, const std::string& name)
{
    std::ifstream in(HostPath(p.sys, name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// 1 the name decides, 2 the lines read into the store, 3 the steps run, 4 the prompt box cleared.
void RunScript(Program& p, const std::string& name, bool /*typed*/)
{
    const std::string upper = UpperCase(name);
    if (!IsScriptFile(p, upper)) {
        const bool scr = upper.size() >= 4 && upper.ends_with(".SCR");
        RecordPoints(p, scr ? upper.substr(0, upper.size() - 3) + "OD" : upper);
        return;
    }
    QuestionScript script;
    if (ReadQuestionScript(ReadWholeFile(p, upper), script) == ScriptRead::TooLong) {
        SayNotice(p, TooLongMessage);
        return;
    }
    ScreenScriptIo io(p, script.Line(2));
    if (RunQuestionScript(script, io) == ScriptEnd::OutputFailed) {
        ReportSaveFailure(p, script.Line(2), io.OutputError());
    }
}

Outcome Cmd_RS(Program& p)
{
    return FileCommand(p, ScriptFiles);
}
