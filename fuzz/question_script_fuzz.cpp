// Question scripts of any bytes: read into the 200-line store and run over a counterpart
// that answers everything (its invariants checked), then run by RS in a short session with
// answers, clicks and a drawing-command file at hand, the stores checked afterwards.
#include <cstdint>
#include <string>

#include "files/files.h"
#include "fuzz_support.h"
#include "platform/host_script.h"

namespace {

// Every question answered, every point and line given, Esc after a fixed number of steps.
// Fails when an output file is written while none is open or opened over another.
struct CheckingIo : ScriptIo {
    const QuestionScript& script;
    long steps = 0;
    bool open = false;
    explicit CheckingIo(const QuestionScript& s) : script(s) {}

    bool EscTyped() override { return ++steps > 1000; }
    std::optional<std::string> Ask(const std::string& prompt) override
    {
        CheckPrompt(prompt);
        return steps % 2 == 0 ? "YES" : "no";
    }
    std::optional<ScriptPoint> LocatePoint(const std::string&) override
    {
        return ScriptPoint{static_cast<float>(steps), -static_cast<float>(steps)};
    }
    bool PickLine(const std::string&, std::optional<std::array<float, 4>>& ends) override
    {
        ends = std::array<float, 4>{1, 2, 3, 4};
        return true;
    }
    bool OpenOutput(const std::string&) override
    {
        if (open) {
            fuzzing::Fail("an output file opened over another");
        }
        open = true;
        return true;
    }
    void CloseOutput() override { open = false; }
    void Write(const std::string&) override
    {
        if (!open) {
            fuzzing::Fail("written with no output file open");
        }
    }
    void RunProgram(const std::string&) override {}
    void ReadDataFile(const std::string&) override {}

    // A question is a line of the store, or the empty line past its end.
    void CheckPrompt(const std::string& prompt) const
    {
        if (prompt.empty()) {
            return;
        }
        for (int n = 3; n <= script.Count(); ++n) {
            if (script.Line(n) == prompt) {
                return;
            }
        }
        fuzzing::Fail("a question that is no line of the script: " + prompt);
    }
};

void CheckPureRun(const std::string& text)
{
    QuestionScript script;
    const ScriptRead read = ReadQuestionScript(text, script);
    if (script.Count() > ScriptCapacity || (read == ScriptRead::TooLong && script.Count() != 0)) {
        fuzzing::Fail("the script store holds more than it may");
    }
    if (read == ScriptRead::TooLong) {
        return;
    }
    CheckingIo io(script);
    RunQuestionScript(script, io);
    if (io.open) {
        fuzzing::Fail("the output file was left open");
    }
}

const char* const Session =
    "type RS\ntype Q.SCR\nkey enter\nmove 300 200\n"
    "type yes\nkey enter\nmove 300 200\n"
    "click left 100 100\nclick right 150 120\nclick left 200 80\n"
    "type no\nkey enter\nmove 300 200\n"
    "click left 120 110\nkey 5\nkey enter\nmove 300 200\n"
    "key esc\n"
    "type ZA\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckPureRun(text);
    // Names stay in the scratch folder: no separators, so no file outside it is written.
    for (char& c : text) {
        if (c == '\\' || c == '/') {
            c = '_';
        }
    }
    fuzzing::ScratchDir& dir = fuzzing::Scratch();
    dir.Empty();
    dir.Write("config.fil", "");
    dir.Write("Q.SCR", text);
    dir.Write("P.PDI", "OR 10,10\r\nLI 0,0,50,50\r\nCI 5,5,3\r\n");
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(Session, "", events, error)) {
        fuzzing::Fail("the fixed session does not read: " + error);
    }
    fuzzing::RunScript(std::move(events));
    return 0;
}
