// Headless scripts of any text: the script reader, then, for a script it takes, the whole
// program run by it. Typed names cannot reach outside the scratch folder: a script that
// would type a directory separator is read but not run.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/host_script.h"

namespace {

constexpr std::size_t MostEventsRun = 400;

bool TypesSeparator(const std::vector<ScriptEvent>& events)
{
    for (const ScriptEvent& e : events) {
        if (e.kind == ScriptEvent::Kind::Key && (e.key == "/" || e.key == "\\")) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    std::string error;
    const bool read = ParseScript(text, "", events, error);
    if (read != error.empty() && !read) {
        fuzzing::Fail("a refused script gave no reason");
    }
    if (!read && !events.empty()) {
        fuzzing::Fail("a refused script left events");
    }
    if (!read || events.size() > MostEventsRun || TypesSeparator(events)) {
        return 0;
    }
    fuzzing::Scratch().Empty();
    fuzzing::RunScript(std::move(events));
    return 0;
}
