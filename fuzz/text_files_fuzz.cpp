// The font file, a text file for RT and a "text1.tmp" of any bytes (one input, the three
// parts cut at "%%%"), read the way the program reads them: the font at start-up and for
// every placed character, the text file by RT; the planted "text1.tmp" must stay as it was
// (the character log Backspace reads is the run's own). A short
// fixed session places typed text (with Backspace over it), reads the text file, redraws,
// zooms and erases text again.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_support.h"
#include "platform/host_script.h"

namespace {

const char* const Session =
    "key space\n"
    "type TZ\ntype 8\nkey enter\n"
    "type TP\nclick left 100 100\ntype Az9~q\nkey backspace\nkey backspace\ntype #M\nkey enter\ntype x\nkey esc\n"
    "type RT\ntype NOTE.TXT\nkey enter\nclick left 50 200\n"
    "type TA\ntype 90\nkey enter\ntype TP\nclick left 300 300\ntype WW\nkey backspace\nkey esc\n"
    "type RD\ntype ZA\ntype ZW\n"
    "type TE\nclick left 100 100\nclick left 300 300\nclick middle\nkey esc\n"
    "type RD\n";

void CheckPlantedLogKept(const fuzzing::ScratchDir& dir, std::string_view planted)
{
    std::ifstream in(std::filesystem::path(dir.path) / "text1.tmp", std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), {}) != planted) {
        fuzzing::Fail("the run wrote into a text1.tmp it did not make");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts = fuzzing::Parts(std::string_view(reinterpret_cast<const char*>(data), size), 3, "%%%");
    fuzzing::ScratchDir& dir = fuzzing::Scratch();
    dir.Empty();
    dir.Write("text.fnt", parts[0]);
    dir.Write("NOTE.TXT", parts[1]);
    dir.Write("text1.tmp", parts[2]);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(Session, "", events, error)) {
        fuzzing::Fail("the fixed session does not read: " + error);
    }
    // With and without expanded memory: the strokes live in different places.
    fuzzing::RunScript(events, 256);
    CheckPlantedLogKept(dir, parts[2]);
    dir.Empty();
    dir.Write("text.fnt", parts[0]);
    dir.Write("NOTE.TXT", parts[1]);
    dir.Write("text1.tmp", parts[2]);
    fuzzing::RunScript(std::move(events), 0);
    CheckPlantedLogKept(dir, parts[2]);
    return 0;
}
