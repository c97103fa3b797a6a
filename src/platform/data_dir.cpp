// Where the shipped data files are, found from the program's own location: an installed
// program keeps them in ../share/plandor beside its bin folder, a build in share/plandor
// inside the build folder.
#include <filesystem>
#include <system_error>

#include "platform/dir.h"

namespace fs = std::filesystem;

namespace {

// The folder of the running executable; empty when the system does not say.
fs::path ExecutableFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

}  // namespace

std::string ShippedDataDir()
{
    const fs::path folder = ExecutableFolder();
    if (folder.empty()) {
        return "data";
    }
    const fs::path candidates[] = {
        folder / ".." / "share" / "plandor",  // installed
        folder / "share" / "plandor",         // a build folder
        folder / ".." / "data",               // a build folder inside the source tree
    };
    std::error_code error;
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate, error)) {
            return fs::weakly_canonical(candidate, error).string();
        }
    }
    return (folder / "share" / "plandor").string();
}
