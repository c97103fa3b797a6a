// The keyboard buffer and the shift state, read from what the host collected.
#include "platform/keyboard.h"

#include "platform/platform.h"

std::string InKey(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Keyboard);
    HostInput& in = sys.host.input;
    if (in.keys.empty()) {
        return "";
    }
    std::string key = std::move(in.keys.front());
    in.keys.pop_front();
    ++in.keysTaken;
    return key;
}

std::string InKeyWhileBusy(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Busy);
    HostInput& in = sys.host.input;
    if (in.keys.empty()) {
        return "";
    }
    std::string key = std::move(in.keys.front());
    in.keys.pop_front();
    ++in.keysTaken;
    return key;
}

bool KeyWaiting(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Keyboard);
    return !sys.host.input.keys.empty();
}

bool EscWaiting(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Keyboard);
    HostInput& in = sys.host.input;
    if (in.keys.empty() || in.keys.front() != std::string(1, KeyEsc)) {
        return false;
    }
    in.keys.pop_front();
    ++in.keysTaken;
    return true;
}

std::string WaitKey(Platform& sys)
{
    for (;;) {
        std::string key = InKey(sys);
        if (!key.empty()) {
            return key;
        }
    }
}

bool AltHeld(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Shift);
    return sys.host.input.alt;
}

bool CtrlHeld(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Shift);
    return sys.host.input.ctrl;
}
