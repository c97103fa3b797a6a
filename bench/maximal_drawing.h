// The largest drawing the stores hold, made the same way from a seed every time: full line
// and text stores and a full circle table, drawn at view 1 / 0 / 0 inside the drawing area.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "program.h"

inline constexpr int MaximalLines = 12000;     // 5..300 pixels; every tenth dashed
inline constexpr int MaximalHiddenLines = 60;  // the last records, on hidden layer 2
inline constexpr int MaximalStrokes = 12000;   // 2..10 pixels, in expanded memory
inline constexpr int MaximalCircles = 299;     // radius 5..150

// A host for benchmarks: no input, a clock that stands still.
class QuietHost : public Host {
public:
    void Poll(Platform&, InputRead) override {}
    std::int64_t NowMs() override { return 0; }
};

// A platform and a program with expanded memory, the stores filled by the generator.
struct MaximalSession {
    explicit MaximalSession(std::uint32_t seed = 1989);
    QuietHost host;
    Platform sys{host};
    Program p{sys};
};

// Fills an empty program's stores (expanded memory must be decided already).
void MakeMaximalDrawing(Program& p, std::uint32_t seed);
