// A do-nothing host for store tests, and the trace written while a capture lives.
#pragma once

#include <cstdio>
#include <string>

#include "program.h"
#include "support/test_host.h"


// Redirects a platform's trace into a temporary file while the object lives and reads it back as a
// string; the destructor closes the file and clears the pointer, so the Platform must outlive it.
struct CapturedTrace {
    explicit CapturedTrace(Platform& platform) : sys(platform) { sys.trace.file = std::tmpfile(); }
    ~CapturedTrace()
    {
        std::fclose(sys.trace.file);
        sys.trace.file = nullptr;
    }
    CapturedTrace(const CapturedTrace&) = delete;
    CapturedTrace& operator=(const CapturedTrace&) = delete;
    std::string Text()
    {
        std::fflush(sys.trace.file);
        // Reading starts at the beginning, so the text covers everything since construction.
        std::rewind(sys.trace.file);
        std::string text;
        for (int c = std::fgetc(sys.trace.file); c != EOF; c = std::fgetc(sys.trace.file)) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }
    Platform& sys;
};
