// Writing a file without ever losing the one it replaces.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "files/files.h"

namespace {

// A file that was begun but not completed is removed again.
bool WriteWhole(const std::string& path, std::string_view content)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(path.c_str());
    }
    return written;
}

}  // namespace

// A read-only file stays as it is, as DOS keeps it: a writable directory is not enough.
bool ReplaceFile(const std::string& hostPath, std::string_view content)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const bool exists = fs::exists(hostPath, error);
    if (exists && access(hostPath.c_str(), W_OK) != 0) {
        return false;
    }
    // One left by a run that was killed while saving goes first, whatever it became since.
    const std::string fresh = hostPath + ".new";
    fs::remove(fresh, error);
    if (!WriteWhole(fresh, content)) {
        return false;
    }
    if (exists) {
        fs::permissions(fresh, fs::status(hostPath, error).permissions(), error);
    }
    fs::rename(fresh, hostPath, error);
    if (error) {
        fs::remove(fresh, error);
        return false;
    }
    return true;
}
