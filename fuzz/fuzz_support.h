// What the fuzz targets share: a scratch folder for the working directory, a host that
// gives no input, and a headless run of a script that ends soon after its last event.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "blocks/blocks.h"
#include "dump.h"
#include "frame/frame.h"
#include "platform/host_script.h"
#include "program.h"
#include "store/store.h"

namespace fuzzing {

// An input cut into `count` parts at the first count - 1 occurrences of the separator; parts
// the input does not reach are empty.
inline std::vector<std::string_view> Parts(std::string_view bytes, int count, std::string_view separator)
{
    std::vector<std::string_view> parts;
    for (int i = 0; i < count - 1; ++i) {
        const std::size_t cut = bytes.find(separator);
        parts.push_back(bytes.substr(0, cut));
        bytes = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + separator.size());
    }
    parts.push_back(bytes);
    return parts;
}

// Stops the target with a message: libFuzzer keeps the input that got here.
[[noreturn]] inline void Fail(const std::string& why)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", why.c_str());
    std::abort();
}

// One folder under the system's temporary directory for the whole fuzzing process,
// emptied before each input and removed at exit.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plandor-fuzz-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            Fail("cannot make a temporary folder");
        }
        path = buffer.data();
    }
    ~ScratchDir()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    void Empty() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
    void Write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream out(std::filesystem::path(path) / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string path;
};

inline ScratchDir& Scratch()
{
    static ScratchDir dir;
    return dir;
}

// No input ever comes; a wait that would never end ends the run instead.
class QuietHost : public Host {
public:
    void Poll(Platform&, InputRead) override
    {
        if (++polls > 100000) {
            throw RunEnded{1};
        }
    }
    std::int64_t NowMs() override { return 0; }
    long polls = 0;
};

// The script host, but the run ends a few thousand reads after the last event has gone
// out (not 30 simulated seconds later). A dump event appended to the script marks its end;
// nothing is written. A program that only reads the timer still ends the run with a failure.
class ShortScriptHost : public ScriptHost {
public:
    explicit ShortScriptHost(std::vector<ScriptEvent> script) : ScriptHost(WithEndMark(std::move(script)))
    {
        writeDump = [this](const std::string&, std::string&) {
            ended = true;
            return true;
        };
        writeScreenshot = [](const std::string&, std::string&) { return true; };
    }

    void Poll(Platform& sys, InputRead kind) override
    {
        ScriptHost::Poll(sys, kind);
        if (ended && ++readsAfterEnd > ReadsAfterEnd) {
            throw RunEnded{0};
        }
    }

private:
    static constexpr long ReadsAfterEnd = 3000;

    static std::vector<ScriptEvent> WithEndMark(std::vector<ScriptEvent> script)
    {
        ScriptEvent mark;
        mark.kind = ScriptEvent::Kind::Dump;
        script.push_back(mark);
        return script;
    }

    bool ended = false;
    long readsAfterEnd = 0;
};

// The stores keep their shape (counts within capacities, circles), the block directory its
// order and slots, every kept
// value fits the drawing (finite, within the limit), and the headless dump of any state is
// JSON whose record lists are as long as their counts.
inline void CheckDump(Program& p)
{
    if (const std::string broken = FirstBrokenInvariant(p); !broken.empty()) {
        Fail("a store invariant is broken: " + broken);
    }
    if (const std::string fault = BlockStoreFault(p); !fault.empty()) {
        Fail("the block directory is broken: " + fault);
    }
    const nlohmann::json dump = nlohmann::json::parse(DumpJson(p), nullptr, /*allow_exceptions=*/false);
    if (dump.is_discarded()) {
        Fail("the dump is not JSON");
    }
    for (const char* store : {"line", "text", "circle"}) {
        const std::string count = std::string(store) + "_count";
        const std::string list = std::string(store) == "circle" ? "circles" : std::string(store) == "line" ? "lines" : "text";
        if (!dump.contains(count) || !dump.contains(list) || dump[list].size() != dump[count].get<std::size_t>()) {
            Fail("the dump's " + list + " are not as many as its " + count);
        }
    }
}

// Runs the program from start-up through the main loop on a fresh platform whose working
// directory is the scratch folder, until the script is over or the program ends.
inline void RunScript(std::vector<ScriptEvent> events, int emsPages = 256)
{
    ShortScriptHost host(std::move(events));
    auto sys = std::make_unique<Platform>(host);
    sys->workDir = Scratch().path;
    sys->ems.present = emsPages > 0;
    sys->ems.freePages = emsPages;
    auto program = std::make_unique<Program>(*sys);
    try {
        StartUp(*program);
        MainLoop(*program);
    } catch (const RunEnded&) {
    }
    if (!host.failure.empty()) {
        Fail("the run failed: " + host.failure);
    }
    CheckDump(*program);
}

}  // namespace fuzzing
