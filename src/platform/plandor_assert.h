// The always-on assertion for invariants: prints the condition and why, then aborts.
#pragma once

#define PLANDOR_ASSERT(cond, why) \
    do { \
        if (!(cond)) { \
            PlandorAssertFailed(#cond, why, __FILE__, __LINE__); \
        } \
    } while (0)

[[noreturn]] void PlandorAssertFailed(const char* cond, const char* why, const char* file, int line);
