// The state of the keypad calculator.
#pragma once

#include <array>
#include <string>

// Kept for the whole run; CA only resets ActiveEntry.
struct Calculator {
    std::string Entry1, Entry2;      // the operands as typed characters
    int ActiveEntry = 1;             // which entry receives digits
    int PendingOp = 0;               // 0 none, 1 divide, 2 multiply, 3 subtract, 4 add
    std::string CalcDisplay;         // the last result shown; the regenerated keypad shows it
    std::array<float, 10> Memory{};
    bool StorePending = false;       // STO: the next digit names the memory to store into
    bool RecallPending = false;      // RCL: the next digit names the memory to recall
};
