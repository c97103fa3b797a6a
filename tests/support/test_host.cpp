// The test host: queued input, the clock, and the poll budget.
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

const char* ReadName(InputRead kind)
{
    switch (kind) {
    case InputRead::Pointer:
        return "the pointer";
    case InputRead::Keyboard:
        return "the keyboard";
    case InputRead::Shift:
        return "the shift keys";
    case InputRead::Timer:
        return "the timer";
    case InputRead::Busy:
        return "the keyboard between pieces of work";
    }
    return "input";
}

}  // namespace

// The pointer is answered the way the driver reads it: position and buttons straight into
// the driver, and the buttons also as the host's input.
void TestHost::Poll(Platform& sys, InputRead kind)
{
    ++polls[static_cast<int>(kind)];
    clockMs += msPerPoll;
    bool delivered = false;
    if (kind == InputRead::Pointer && scriptedPointer) {
        if (onPointerRead) {
            onPointerRead();
        }
        sys.pointer.buttons = 0;
        if (!pointer.empty()) {
            sys.pointer.x = pointer.front().x;
            sys.pointer.y = pointer.front().y;
            sys.pointer.buttons = pointer.front().buttons;
            pointer.pop_front();
            delivered = true;
        }
        input.buttons = sys.pointer.buttons;
    }
    if (input.keys.empty() && !keys.empty()) {
        input.keys.push_back(keys.front());
        keys.pop_front();
        delivered = true;
    }
    idlePolls_ = delivered ? 0 : idlePolls_ + 1;
    if (idlePolls_ > pollBudget) {
        ADD_FAILURE() << "the test waited " << pollBudget << " polls for input that never came (last read: "
                      << ReadName(kind) << ")";
        throw RunEnded{1};
    }
}
