// The drawing kept when the run is ended from outside, and the notice of it at the next start.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "files/files.h"
#include "platform/dir.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"

namespace {

// In lower case because IsRecoveryName lowers the name before comparing; WriteRecovery itself
// writes ".DWG.recovered".
constexpr std::string_view RecoverySuffix = ".dwg.recovered";

bool IsRecoveryName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A name that is nothing but the suffix is refused.
    return name.size() > RecoverySuffix.size() && name.ends_with(RecoverySuffix);
}

}  // namespace

bool WriteRecovery(Program& p, std::string& path)
{
    const std::string name = p.drawing.DrawingName.empty() ? "UNTITLED" : p.drawing.DrawingName;
    // Set before the write, so the caller has the path even when false is returned.
    path = HostPath(p.sys, name + ".DWG") + ".recovered";
    const std::vector<std::uint8_t> bytes = EncodeDrawing(p);
    return ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> RecoveryFiles(Program& p)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a directory that cannot be opened yields an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(p.sys.workDir, error)) {
        const std::string name = entry.path().filename().string();
        if (IsRecoveryName(name) && entry.is_regular_file(error)) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified; sorting fixes which name NoteRecoveryFiles shows on the
    // screen.
    std::sort(names.begin(), names.end());
    return names;
}

void NoteRecoveryFiles(Program& p)
{
    const std::vector<std::string> names = RecoveryFiles(p);
    if (names.empty()) {
        return;
    }
    // Every name goes to stderr, but the screen gets only the first, cut to 33 characters. The
    // files are neither opened nor deleted here.
    for (const std::string& name : names) {
        std::fprintf(stderr, "plandor: unsaved work of an ended run was kept in %s\n",
                     (std::filesystem::path(p.sys.workDir) / name).string().c_str());
    }
    HidePointer(p.sys);
    SetTextStyle(p.sys, 1, 1, WriteReplace);
    DrawText(p.sys, "Recovered drawing kept in", 10, p.screen.PromptY + 8, 0, 15);
    DrawText(p.sys, names.front().substr(0, 33), 10, p.screen.PromptY + 16, 0, 15);
    // Drawing goes back to XOR, since replace mode was wanted for these two lines only.
    SetTextStyle(p.sys, 1, 1, WriteXor);
    ShowPointer(p.sys);
}
