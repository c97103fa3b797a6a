// The state of the emulated expanded memory: its pages and handles.
#pragma once

#include <map>
#include <vector>

inline constexpr int ExpandedPageBytes = 16384;

struct ExpandedMemory {
    bool present = true;
    int freePages = 256;
    int nextHandle = 1;
    struct Allocation {
        int pages = 0;
        std::vector<float> data;
    };
    std::map<int, Allocation> handles;
};
