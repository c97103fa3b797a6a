// A private scratch file for the run: made fresh and exclusively, with no name left in any
// folder, so nothing another user planted is followed and nothing stays behind.
#pragma once

#include <cstdint>
#include <string>

class ScratchFile {
public:
    ScratchFile() = default;
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Makes a new empty file in the system's temporary folder, or else in `fallbackDir`,
    // and removes its name at once: the open file is the run's alone and goes with it.
    // False (and no file) when neither folder takes one.
    bool Create(const std::string& fallbackDir);
    bool IsOpen() const { return fd_ >= 0; }
    // Whole writes and reads at a byte offset; a read past the end gives false.
    bool WriteAt(std::int64_t offset, const void* data, int bytes);
    bool ReadAt(std::int64_t offset, void* out, int bytes) const;
    std::int64_t Size() const;
    void Close();

private:
    int fd_ = -1;
};
