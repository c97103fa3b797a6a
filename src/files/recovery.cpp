// The drawing kept when the run is ended from outside, and the offer of it at the next start.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

constexpr std::string_view RecoverySuffix = ".dwg.recovered";
constexpr std::string_view RecoveredSuffix = ".recovered";

// The name is a copy, lowered here so that upper and lower case both match. Something must stand
// before the suffix: "A.DWG.recovered" passes, ".dwg.recovered" alone does not.
bool IsRecoveryName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.size() > RecoverySuffix.size() && name.ends_with(RecoverySuffix);
}

}  // namespace

// The path is set before the write, so the caller has it even when false is returned. An unnamed
// drawing goes to UNTITLED.DWG.recovered, and a later recovery under the same name replaces the
// earlier one.
bool WriteRecovery(Program& p, std::string& path)
{
    const std::string name = p.drawing.DrawingName.empty() ? "UNTITLED" : p.drawing.DrawingName;
    path = HostPath(p.sys, name + ".DWG") + ".recovered";
    const std::vector<std::uint8_t> bytes = EncodeDrawing(p);
    return ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> RecoveryFiles(Program& p)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened sets the error and gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(p.sys.workDir, error)) {
        const std::string name = entry.path().filename().string();
        if (IsRecoveryName(name) && entry.is_regular_file(error)) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified; sorting makes the questions come in the same order at each
    // start.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// A recovered drawing comes back under the name of the drawing it was, as unsaved work: DS
// offers that name and writes the drawing's own file.
void LoadRecovered(Program& p, const std::string& name)
{
    if (!LoadDrawing(p, name)) {
        RefusalBeep(p.sys);
        ShowPromptLines(p, WrapPromptWords("Cannot read (" + name + ")"), 14, static_cast<int>(PromptRow::Question));
        return;
    }
    // The name must have passed IsRecoveryName, or the subtraction could wrap. Cutting 10
    // characters turns HOUSE.DWG.recovered into HOUSE.DWG.
    const std::string original = name.substr(0, name.size() - RecoveredSuffix.size());
    p.drawing.LoadedFile = original;
    if (!p.drawing.IncompleteFile.empty()) {
        p.drawing.IncompleteFile = original;
    }
    p.drawing.DrawingChanged = true;
    // The recovered file stays on disk after loading; this name is what ForgetRecovery later
    // deletes.
    p.drawing.RecoveredFrom = name;
    ZoomAll(p, ZoomAllRedraw::Regenerate);
    DrawEnterCommand(p);  // the regeneration cleared the prompt box
    ShowSkippedRecords(p);
}

}  // namespace

// Every name goes to stderr before the first question, so the files are on record whatever is
// answered. Y loads one drawing and ends the offer, even if that load fails; any other key moves
// on to the next name and leaves the file where it is.
void NoteRecoveryFiles(Program& p)
{
    const std::vector<std::string> names = RecoveryFiles(p);
    for (const std::string& name : names) {
        std::fprintf(stderr, "plandor: unsaved work of an ended run was kept in %s\n",
                     (std::filesystem::path(p.sys.workDir) / name).string().c_str());
    }
    for (const std::string& name : names) {
        const std::vector<std::string> question = {"Recovered drawing found", "(" + name + ").", "Load it? Y/N"};
        ShowPromptLines(p, question, 14, static_cast<int>(PromptRow::Question));
        const std::string key = UpperCase(WaitKey(p.sys));
        // The answered question is taken off before a load or the next question draws in the same
        // place.
        ShowPromptLines(p, question, 0, static_cast<int>(PromptRow::Question));
        if (key == "Y") {
            LoadRecovered(p, name);
            return;
        }
    }
}

// Does nothing unless a recovered drawing was loaded. The name is cleared even when the removal
// fails, so a second call does not try again, and a file left behind is found by RecoveryFiles at
// the next start.
void ForgetRecovery(Program& p)
{
    if (p.drawing.RecoveredFrom.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::remove(HostPath(p.sys, p.drawing.RecoveredFrom), error);
    p.drawing.RecoveredFrom.clear();
}
