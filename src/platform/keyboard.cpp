// The keyboard buffer and the shift state, read from what the host collected.
#include "platform/keyboard.h"

#include "platform/platform.h"

namespace {

// The next key of the buffer after a poll of the given kind; "" when there is none.
std::string TakeKey(Platform& sys, InputRead read)
{
    sys.host.Poll(sys, read);
    HostInput& in = sys.host.input;
    if (in.keys.empty()) {
        return "";
    }
    std::string key = std::move(in.keys.front());
    in.keys.pop_front();
    ++in.keysTaken;
    return key;
}

}  // namespace

std::string InKey(Platform& sys)
{
    return TakeKey(sys, InputRead::Keyboard);
}

std::string InKeyWhileBusy(Platform& sys)
{
    return TakeKey(sys, InputRead::Busy);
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
    // No pause or timeout here: each pass polls the host again through InKey.
    for (;;) {
        std::string key = InKey(sys);
        if (!key.empty()) {
            return key;
        }
    }
}

bool AltHeld(Platform& sys)
{
    // Polled first, so the flag isn't left over from an earlier read.
    sys.host.Poll(sys, InputRead::Shift);
    return sys.host.input.alt;
}

bool CtrlHeld(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Shift);
    return sys.host.input.ctrl;
}
