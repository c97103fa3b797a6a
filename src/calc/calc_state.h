// The state of the keypad calculator.
#pragma once

#include <array>
#include <string>

struct Calculator {
    std::string entry1, entry2;
    int active = 1;
    int pendingOp = 0;
    std::string display;
    std::array<float, 10> memory{};
    bool storePending = false;
    bool recallPending = false;
};
