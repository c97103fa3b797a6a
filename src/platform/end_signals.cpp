// Termination and hang-up signals noted for the window host's next poll, and the cut of a
// display connection that keeps the program from coming to it.
#include "platform/end_signals.h"

#include <csignal>

#include <sys/socket.h>
#include <sys/time.h>

namespace {

// The time the program has after a termination signal to come to its poll; past it, the
// program is taken to be stuck in a display that stopped answering.
constexpr long StuckAfterUs = 600000;

// A signal handler can only leave a note where the program will find it: these flags are
// the process's, not the run's, and only the handlers and the calls below write them.
volatile std::sig_atomic_t caughtSignal = 0;
volatile std::sig_atomic_t displayConnection = -1;

// A connection shut down wakes the program from a wait on the display that never ends; the
// window host then sees the display as lost and ends the run as the signal asked.
extern "C" void CutDisplay(int /*signal*/)
{
    const int connection = displayConnection;
    if (connection >= 0) {
        shutdown(connection, SHUT_RDWR);
    }
}

extern "C" void NoteEndSignal(int signal)
{
    caughtSignal = signal;
    std::signal(signal, SIG_DFL);  // a second one is not held up by a program that is stuck
    if (displayConnection >= 0) {
        itimerval stuck{};
        stuck.it_value.tv_usec = StuckAfterUs;
        setitimer(ITIMER_REAL, &stuck, nullptr);
    }
}

}  // namespace

void CatchEndSignals()
{
    std::signal(SIGTERM, NoteEndSignal);
    std::signal(SIGHUP, NoteEndSignal);
    // A display connection that breaks fails its writes instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

void WatchDisplayConnection(int connection)
{
    std::signal(SIGALRM, CutDisplay);
    displayConnection = connection;
}

void StopWatchingDisplay()
{
    displayConnection = -1;
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

int EndSignalCaught()
{
    return caughtSignal;
}
