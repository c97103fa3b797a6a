// The always-on assertion's report.
#include "platform/plandor_assert.h"

#include <cstdio>
#include <cstdlib>

// Writes one line to stderr, source position first, then aborts, so no caller ever resumes.
void PlandorAssertFailed(const char* cond, const char* why, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, cond, why);
    std::abort();
}
