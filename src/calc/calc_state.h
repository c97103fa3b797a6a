// The state of the keypad calculator.
#pragma once

#include <array>
#include <string>

// The operation waiting for its second operand; the dump shows it as its number 0..4.
enum class CalcOp { None = 0, Divide = 1, Multiply = 2, Subtract = 3, Add = 4 };

// Kept for the whole run; CA only resets ActiveEntry.
struct Calculator {
    std::string Entry1, Entry2;      // the operands as typed characters
    int ActiveEntry = 1;             // which entry receives digits
    CalcOp PendingOp = CalcOp::None;
    std::string CalcDisplay;         // the last result shown; the regenerated keypad shows it
    std::array<float, 10> Memory{};
    bool StorePending = false;       // STO: the next digit names the memory to store into
    bool RecallPending = false;      // RCL: the next digit names the memory to recall
};
