// The run's private scratch file: mkstemp (exclusive, never through a link, mode 0600), then
// unlinked while it stays open.
#include "platform/scratch_file.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int CreateUnnamed(const std::string& dir)
{
    // Joined to an empty folder the name would be a relative path, and the file would land in the
    // current directory, so this counts as a failure.
    if (dir.empty()) {
        return -1;
    }
    std::string pattern = (std::filesystem::path(dir) / "plandor-scratch-XXXXXX").string();
    // mkstemp writes the chosen name over the X's, so it needs a writable copy ending in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd >= 0) {
        unlink(name.data());
    }
    return fd;
}

}  // namespace

ScratchFile::~ScratchFile()
{
    Close();
}

bool ScratchFile::Create(const std::string& fallbackDir)
{
    // Besides letting go of an earlier file, this leaves fd_ at -1, which the fallback test below
    // relies on when no temporary folder is found.
    Close();
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (!error) {
        fd_ = CreateUnnamed(temp.string());
    }
    if (fd_ < 0) {
        fd_ = CreateUnnamed(fallbackDir);
    }
    return fd_ >= 0;
}

bool ScratchFile::WriteAt(std::int64_t offset, const void* data, int bytes)
{
    if (fd_ < 0 || offset < 0 || bytes < 0) {
        return false;
    }
    // A short write counts as failure, though the bytes that did get out stay in the file.
    return pwrite(fd_, data, static_cast<size_t>(bytes), static_cast<off_t>(offset)) == bytes;
}

bool ScratchFile::ReadAt(std::int64_t offset, void* out, int bytes) const
{
    if (fd_ < 0 || offset < 0 || bytes < 0) {
        return false;
    }
    return pread(fd_, out, static_cast<size_t>(bytes), static_cast<off_t>(offset)) == bytes;
}

// Also 0 when no file is open or its status cannot be read.
std::int64_t ScratchFile::Size() const
{
    struct stat status {};
    if (fd_ < 0 || fstat(fd_, &status) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(status.st_size);
}

void ScratchFile::Close()
{
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}
