// The one host of the tests that do not run a script. The test queues input (keys, pointer
// readings) or puts it into `input` itself; the clock is the test's, or moves at every poll;
// tones and video modes are kept. Every host wait has a poll budget: a test that keeps
// waiting for input that never comes fails, naming the kind of read, and the run ends with
// RunEnded{1} instead of hanging.
//
//     TestHost host;                       // no input: a read that waits fails the test
//     host.keys = {"y", "\r"};             // typed one at a time into an empty buffer
//     host.scriptedPointer = true;         // then every pointer read takes the next reading:
//     host.pointer.push_back({100, 50, ButtonLeft});  // (none left: it stays, no button)
//     host.msPerPoll = 1;                  // the clock moves on by 1 ms at every poll
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

class TestHost : public Host {
public:
    struct PointerRead {
        int x, y, buttons;
    };

    void Poll(Platform& sys, InputRead kind) override;
    std::int64_t NowMs() override { return clockMs; }
    void Tone(int frequency, int ticks) override { tones.push_back({frequency, ticks}); }
    void VideoModeChanged(int mode) override { modes.push_back(mode); }

    std::deque<std::string> keys;          // typed one at a time when the buffer is empty
    bool scriptedPointer = false;          // pointer reads answer from `pointer`
    std::deque<PointerRead> pointer;
    std::function<void()> onPointerRead;   // runs before each pointer read is answered
    std::int64_t clockMs = 0;
    int msPerPoll = 0;
    long pollBudget = 100000;              // polls in a row without new input
    long polls[5] = {0, 0, 0, 0, 0};       // by InputRead
    std::vector<std::pair<int, int>> tones;
    std::vector<int> modes;

private:
    long idlePolls_ = 0;
};
