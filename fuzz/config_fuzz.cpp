// The settings file, the pointer shape file and the first side-menu file of any bytes
// (one input, the three parts cut at NUL bytes), read at start-up and then used by a short
// fixed session: the side menu shown and its rows visited, a line, a redraw, a zoom, the
// settings loaded, saved and loaded again, and the calculator.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/host_script.h"

namespace {

const char* const Session =
    "key space\n"
    "type MF\n"
    "move 600 25\nmove 600 45\nmove 600 95\nmove 600 155\nmove 600 255\nmove 600 335\nmove 600 385\n"
    "click left 600 35\n"
    "click left 100 100\nclick left 200 150\nclick middle\n"
    "type TP\ntype AB\nkey enter\nclick left 150 200\n"
    "type RD\ntype ZA\ntype MF\n"
    "type CL\nkey y\ntype CS\nkey y\ntype CL\nkey y\n"
    "type CA\ntype 12+3=\nclick left 600 430\nkey esc\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts = fuzzing::Parts(std::string_view(reinterpret_cast<const char*>(data), size), 3, std::string_view("\0", 1));
    fuzzing::ScratchDir& dir = fuzzing::Scratch();
    dir.Empty();
    dir.Write("config.fil", parts[0]);
    dir.Write("cross.mse", parts[1]);
    dir.Write("menu1.cme", parts[2]);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(Session, "", events, error)) {
        fuzzing::Fail("the fixed session does not read: " + error);
    }
    fuzzing::RunScript(std::move(events));
    return 0;
}
