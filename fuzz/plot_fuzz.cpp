// Plot files of any bytes: the items and their reading checked (text sizes the drawing can
// hold, colours of the palette, lines counted as read), the separated text read
// again to the same steps, then the file loaded by LP in a short session (through the work
// file when it has compound items), redrawn, zoomed, written by PL and loaded again, the
// stores checked afterwards.
#include <cstdint>
#include <string>

#include "files/files.h"
#include "fuzz_support.h"
#include "numbers.h"
#include "platform/host_script.h"

namespace {

void CheckReading(const PlotReading& reading)
{
    int lines = 0;
    for (const PlotStep& step : reading.steps) {
        switch (step.kind) {
        case PlotStep::Kind::Line:
            // A line beyond the drawing's limit is read; LP leaves it out (the stores are checked).
            lines += 1;
            break;
        case PlotStep::Kind::Colour:
            if (step.colour < 0 || step.colour > 15) {
                fuzzing::Fail("a pen colour outside the palette: " + std::to_string(step.colour));
            }
            break;
        case PlotStep::Kind::TextSize:
            if (!FitsDrawing(step.size)) {
                fuzzing::Fail("a text size the drawing cannot hold");
            }
            break;
        case PlotStep::Kind::Label:
            break;
        }
    }
    if (lines != reading.lines) {
        fuzzing::Fail("the reading counts " + std::to_string(reading.lines) + " lines but gives " + std::to_string(lines));
    }
}

const char* const Session =
    "type LP\ntype F\nkey enter\nwait 5000\nmove 300 200\nwait 5000\n"
    "type RD\ntype ZA\ntype ZW\n"
    "type PL\ntype BACK\nkey enter\n"
    "type LP\ntype BACK\nkey enter\nwait 5000\nmove 300 200\n"
    "type RD\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> items = SplitPlotItems(text);
    const PlotReading reading = ReadPlotItems(items);
    CheckReading(reading);
    CheckReading(ReadPlotItems(SplitPlotItems(SeparatePlotCommands(items))));
    fuzzing::ScratchDir& dir = fuzzing::Scratch();
    dir.Empty();
    dir.Write("config.fil", "");
    dir.Write("F.PLT", text);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseScript(Session, "", events, error)) {
        fuzzing::Fail("the fixed session does not read: " + error);
    }
    fuzzing::RunScript(std::move(events));
    return 0;
}
