// Termination and hang-up signals noted for the window host's next poll.
#include "platform/end_signals.h"

#include <csignal>

namespace {

// A signal handler can only leave a note where the program will find it: this one flag is
// the process's, not the run's, and nothing but the handler writes it.
volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void NoteEndSignal(int signal)
{
    caughtSignal = signal;
    std::signal(signal, SIG_DFL);  // a second one is not held up by a program that is stuck
}

}  // namespace

void CatchEndSignals()
{
    std::signal(SIGTERM, NoteEndSignal);
    std::signal(SIGHUP, NoteEndSignal);
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

int EndSignalCaught()
{
    return caughtSignal;
}
