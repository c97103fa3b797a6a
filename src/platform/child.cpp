// Running another program: a fork and an exec of the argument list, and a wait for its end.
#include "platform/child.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/trace.h"

ChildRun RunChildProgram(Platform& sys, const std::vector<std::string>& argv)
{
    std::string line = "RunChild";
    for (const std::string& arg : argv) {
        line += ' ';
        TraceQuote(line, arg);
    }
    TraceLine(sys.trace, line);
    if (argv.empty()) {
        return ChildRun::NotStarted;
    }
    return sys.host.RunChild(argv);
}

bool TerminalAtHand()
{
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

namespace {

// Interrupt and quit are ignored while the child runs, as the shell's own wait does, and
// set back afterwards.
struct SignalsAside {
    struct sigaction interrupt {}, quit {};
    SignalsAside()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &interrupt);
        sigaction(SIGQUIT, &ignore, &quit);
    }
    ~SignalsAside()
    {
        sigaction(SIGINT, &interrupt, nullptr);
        sigaction(SIGQUIT, &quit, nullptr);
    }
    SignalsAside(const SignalsAside&) = delete;
    SignalsAside& operator=(const SignalsAside&) = delete;
};

}  // namespace

ChildRun RunInTerminal(const std::vector<std::string>& argv)
{
    if (!TerminalAtHand()) {
        return ChildRun::NoTerminal;
    }
    if (argv.empty()) {
        return ChildRun::NotStarted;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // The pipe closes on a successful exec; an exec that fails writes its errno into it.
    int report[2];
    if (pipe(report) != 0) {
        return ChildRun::NotStarted;
    }
    fcntl(report[1], F_SETFD, FD_CLOEXEC);
    const SignalsAside aside;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return ChildRun::NotStarted;
    }
    if (child == 0) {
        close(report[0]);
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
            std::signal(sig, SIG_DFL);
        }
        execvp(args[0], args.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return got > 0 ? ChildRun::NotStarted : ChildRun::Ran;
}
