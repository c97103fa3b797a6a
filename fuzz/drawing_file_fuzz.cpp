// Drawing files of any bytes: the loader, the fit of the view to what was read and its
// redraw, with and without expanded memory. What was read saves to bytes that load back
// to the same bytes; bytes that hold no drawing are refused and leave the stores as they were.
#include <cstdint>
#include <memory>

#include "files/files.h"
#include "fuzz_support.h"
#include "store/store.h"
#include "view/view.h"

namespace {

enum class Expanded { Off, On };

struct Loaded {
    bool opened = false;
    std::vector<std::uint8_t> saved;
};

// Loads DRAWING.DWG of the scratch folder into a fresh program as the load command does.
Loaded LoadAndShow(Expanded expanded)
{
    fuzzing::QuietHost host;
    auto sys = std::make_unique<Platform>(host);
    sys->workDir = fuzzing::Scratch().path;
    auto p = std::make_unique<Program>(*sys);
    if (expanded == Expanded::On) {
        DetectExpandedMemory(*p);
    }
    Loaded out;
    try {
        out.opened = LoadDrawing(*p, "DRAWING.DWG");
        ZoomAll(*p, ZoomAllRedraw::Regenerate);
        out.saved = EncodeDrawing(*p);
        fuzzing::CheckDump(*p);
    } catch (const RunEnded&) {
        fuzzing::Fail("the load waited for input");
    }
    return out;
}

void CheckRoundTrip(Expanded expanded, std::string_view bytes)
{
    fuzzing::Scratch().Write("DRAWING.DWG", bytes);
    const Loaded first = LoadAndShow(expanded);
    if (!first.opened) {
        return;  // bytes from which no record can be read hold no drawing (the stores were checked)
    }
    fuzzing::Scratch().Write("DRAWING.DWG",
                             std::string_view(reinterpret_cast<const char*>(first.saved.data()), first.saved.size()));
    const Loaded second = LoadAndShow(expanded);
    if (!second.opened) {
        fuzzing::Fail("a saved drawing did not open");
    }
    if (second.saved != first.saved) {
        fuzzing::Fail("a saved drawing loads back to other bytes");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(Expanded::Off, bytes);
    CheckRoundTrip(Expanded::On, bytes);
    return 0;
}
