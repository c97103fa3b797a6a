// Drawing-command files of any bytes: every line through the line reader (its invariants
// checked), then the file read by DI in a short session, saved by ST and read back, the
// stores checked afterwards.
#include <cstdint>
#include <string>

#include "files/files.h"
#include "fuzz_support.h"
#include "numbers.h"
#include "platform/host_script.h"

namespace {

// Feeds the text line by line to both parsers and aborts at the first broken rule; an empty text
// checks nothing.
void CheckLines(std::string_view text)
{
    while (!text.empty()) {
        // With no newline left, end is npos and substr takes the whole rest; a '\r' before the
        // newline stays in the line.
        const std::size_t end = text.find('\n');
        const DataLine d = ParseDataLine(text.substr(0, end));
        if (!d.command.empty() && d.command.size() != 2) {
            fuzzing::Fail("a command code that is not two characters");
        }
        // A line without a command must also carry no numbers.
        if (d.count < 0 || d.count > DataNumbers || (d.command.empty() && d.count != 0)) {
            fuzzing::Fail("a line with an impossible number count");
        }
        // Goes over the whole array, so slots past d.count must fit too.
        for (const float v : d.numbers) {
            if (!FitsDrawing(v)) {
                fuzzing::Fail("a number the drawing cannot hold was read");
            }
        }
        if (const std::optional<ScriptPoint> o = ParseOriginLine(text.substr(0, end)); o && !AllFitDrawing({o->x, o->y})) {
            fuzzing::Fail("an origin the drawing cannot hold was read");
        }
        // "A\nB\n" gives two lines: the newline at the end leaves nothing, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

const char* const Session =
    "type DI\ntype F.PDI\nkey enter\nclick left 200 100\n"
    "type ST\ntype BACK\nkey enter\n"
    "type DI\ntype BACK.PDI\nkey enter\n"
    "type RD\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckLines(text);
    fuzzing::ScratchDir& dir = fuzzing::Scratch();
    // Must precede the writes, as it deletes everything, including a BACK.PDI saved during an
    // earlier input.
    dir.Empty();
    dir.Write("config.fil", "");
    dir.Write("F.PDI", text);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(Session, "", events, error)) {
        fuzzing::Fail("the fixed session does not read: " + error);
    }
    fuzzing::RunScript(std::move(events));
    return 0;
}
