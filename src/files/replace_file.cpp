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


// A read-only file stays as it is, as DOS keeps it: a writable directory is not enough. A
// name with a NUL in it (the host would cut it there) or one that names a folder is no file.
bool Replaceable(const std::string& hostPath)
{
    std::error_code error;
    if (hostPath.find('\0') != std::string::npos || std::filesystem::is_directory(hostPath, error)) {
        return false;
    }
    return !std::filesystem::exists(hostPath, error) || access(hostPath.c_str(), W_OK) == 0;
}

// The complete new file takes the old one's place (and its permissions).
bool Rename(const std::string& fresh, const std::string& hostPath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(hostPath, error)) {
        fs::permissions(fresh, fs::status(hostPath, error).permissions(), error);
    }
    error.clear();
    fs::rename(fresh, hostPath, error);
    if (error) {
        fs::remove(fresh, error);
        return false;
    }
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& hostPath, std::string_view content)
{
    if (!Replaceable(hostPath)) {
        return false;
    }
    // One left by a run that was killed while saving goes first, whatever it became since.
    const std::string fresh = hostPath + ".new";
    std::error_code error;
    std::filesystem::remove(fresh, error);
    if (!WriteWhole(fresh, content)) {
        return false;
    }
    return Rename(fresh, hostPath);
}

FileReplacement::~FileReplacement()
{
    GiveUp();
}

bool FileReplacement::Open(const std::string& hostPath)
{
    GiveUp();
    if (!Replaceable(hostPath)) {
        return false;
    }
    path_ = hostPath;
    failed_ = false;
    const std::string fresh = hostPath + ".new";
    std::error_code error;
    std::filesystem::remove(fresh, error);
    file_ = std::fopen(fresh.c_str(), "wb");
    return file_ != nullptr;
}

void FileReplacement::Write(std::string_view text)
{
    if (file_ != nullptr && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        failed_ = true;
    }
}

bool FileReplacement::Commit()
{
    if (file_ == nullptr) {
        return false;
    }
    bool written = !failed_ && std::fflush(file_) == 0;
    written = fsync(fileno(file_)) == 0 && written;
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    const std::string fresh = path_ + ".new";
    if (!written) {
        std::remove(fresh.c_str());
        return false;
    }
    return Rename(fresh, path_);
}

void FileReplacement::GiveUp()
{
    if (file_ == nullptr) {
        return;
    }
    std::fclose(file_);
    file_ = nullptr;
    std::remove((path_ + ".new").c_str());
}
