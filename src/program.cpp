// A fresh run's state, and the always-on assertion.
#include "program.h"

#include <cstdio>
#include <cstdlib>

Program::Program(Platform& platform) : sys(platform)
{
    CreateStores(*this);
}

void PlandorAssertFailed(const char* cond, const char* why, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, cond, why);
    std::abort();
}
