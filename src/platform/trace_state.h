// The state of the call trace: where it is written.
#pragma once

#include <cstdio>

struct Trace {
    std::FILE* file = nullptr;  // null: nothing is written

    bool On() const { return file != nullptr; }
};
