// Writing a file without ever losing the one it replaces: the new content goes to a file of
// its own beside the old one, under a name no other write uses, and takes the old one's place
// only when it is whole.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "files/files.h"

namespace {

constexpr int FreshNameTries = 100;

// A new file beside hostPath, created exclusively (never an existing file, never through a
// link), under a name of its own: two runs saving the same file at once each write their
// own. Null with errno when none can be made.
std::FILE* CreateFresh(const std::string& hostPath, std::string& fresh)
{
    std::random_device random;
    for (int attempt = 0; attempt < FreshNameTries; ++attempt) {
        char token[32];
        std::snprintf(token, sizeof token, ".%ld-%08x.new", static_cast<long>(getpid()), random());
        fresh = hostPath + token;
        const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* file = fdopen(fd, "wb");
            if (file == nullptr) {
                const int error = errno;
                close(fd);
                unlink(fresh.c_str());
                errno = error;
            }
            return file;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

// The first error that stopped the write is the one reported.
void Note(SaveResult& result, int error)
{
    if (result.ok) {
        result.ok = false;
        result.error = error != 0 ? error : EIO;
    }
}

// Completes the new file on disk; a file that cannot be completed is removed again.
void Finish(std::FILE* file, const std::string& fresh, SaveResult& result)
{
    if (std::fflush(file) != 0) {
        Note(result, errno);
    }
    if (fsync(fileno(file)) != 0) {
        Note(result, errno);
    }
    if (std::fclose(file) != 0) {
        Note(result, errno);
    }
    if (!result.ok) {
        unlink(fresh.c_str());
    }
}

// A read-only file stays as it is, as DOS keeps it: a writable directory is not enough. A
// name with a NUL in it (the host would cut it there) or one that names a folder is no file.
SaveResult Replaceable(const std::string& hostPath)
{
    std::error_code error;
    if (hostPath.find('\0') != std::string::npos) {
        return {false, EINVAL};
    }
    if (std::filesystem::is_directory(hostPath, error)) {
        return {false, EISDIR};
    }
    if (std::filesystem::exists(hostPath, error) && access(hostPath.c_str(), W_OK) != 0) {
        return {false, errno};
    }
    return {};
}

// The complete new file takes the old one's place (and its permissions).
void Rename(const std::string& fresh, const std::string& hostPath, SaveResult& result)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(hostPath, error)) {
        fs::permissions(fresh, fs::status(hostPath, error).permissions(), error);
    }
    if (rename(fresh.c_str(), hostPath.c_str()) != 0) {
        Note(result, errno);
        unlink(fresh.c_str());
    }
}

}  // namespace

SaveResult ReplaceFile(const std::string& hostPath, std::string_view content)
{
    SaveResult result = Replaceable(hostPath);
    if (!result) {
        return result;
    }
    std::string fresh;
    std::FILE* file = CreateFresh(hostPath, fresh);
    if (file == nullptr) {
        return {false, errno};
    }
    if (std::fwrite(content.data(), 1, content.size(), file) != content.size()) {
        Note(result, errno);
    }
    Finish(file, fresh, result);
    if (result) {
        Rename(fresh, hostPath, result);
    }
    return result;
}

FileReplacement::~FileReplacement()
{
    GiveUp();
}

bool FileReplacement::Open(const std::string& hostPath)
{
    GiveUp();
    result_ = Replaceable(hostPath);
    if (!result_) {
        return false;
    }
    path_ = hostPath;
    file_ = CreateFresh(hostPath, fresh_);
    if (file_ == nullptr) {
        result_ = {false, errno};
    }
    return file_ != nullptr;
}

void FileReplacement::Write(std::string_view text)
{
    if (file_ != nullptr && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        Note(result_, errno);
    }
}

SaveResult FileReplacement::Commit()
{
    if (file_ == nullptr) {
        return result_.ok ? SaveResult{false, EIO} : result_;
    }
    Finish(file_, fresh_, result_);
    file_ = nullptr;
    if (result_) {
        Rename(fresh_, path_, result_);
    }
    return result_;
}

void FileReplacement::GiveUp()
{
    if (file_ == nullptr) {
        return;
    }
    std::fclose(file_);
    file_ = nullptr;
    unlink(fresh_.c_str());
}
