// A file size limit on the test process (ulimit -f) for the life of the object, with the
// signal a write past it sends ignored, as the program itself does: a write past the limit
// then fails as on a full disk, whoever runs the tests (root included).
#pragma once

#include <signal.h>
#include <sys/resource.h>

struct FileSizeLimit {
    FileSizeLimit() = default;
    explicit FileSizeLimit(rlim_t bytes) { Set(bytes); }
    ~FileSizeLimit()
    {
        if (set) {
            setrlimit(RLIMIT_FSIZE, &saved);
            signal(SIGXFSZ, previous);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void Set(rlim_t bytes)
    {
        if (!set) {
            getrlimit(RLIMIT_FSIZE, &saved);
            previous = signal(SIGXFSZ, SIG_IGN);
            set = true;
        }
        rlimit small = saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }

    bool set = false;
    rlimit saved{};
    sighandler_t previous = SIG_DFL;
};
