// A host supplies input and shows the screen: the SDL2 window or the scripted headless run.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/speaker.h"

struct Platform;

// How a run of another program went: it ran and ended, there was no terminal to run it
// in, or it could not be started.
enum class ChildRun { Ran, NoTerminal, NotStarted };

// Busy: a keyboard read between the pieces of long work (a large file read): a host that
// blocks after a run of reads that find nothing does not count it.
enum class InputRead { Pointer, Keyboard, Shift, Timer, Busy };

// What the user did, as the host last saw it. The platform services read it.
struct HostInput {
    bool moved = false;         // a new pointer position from the user, taken by the driver
    int moveX = 0, moveY = 0;
    int buttons = 0;
    std::deque<std::string> keys;  // "" never; one character, or NUL + scan code
    long keysTaken = 0;            // keys taken from the buffer so far
    bool alt = false, ctrl = false;
    // Set while QU asks its questions: a request to close the window then asks for nothing more.
    bool quitAsking = false;
};

// Thrown by a host when the run is over (end of input, a termination signal, the loss of the
// display); and by QU.
struct RunEnded {
    int status = 0;
    int signal = 0;  // the termination or hang-up signal that ended the run, 0 for none
    std::string message{};  // said on the text screen as the program ends ("" none)
    bool displayLost = false;  // the window's display went away (a crash, a dropped connection)
};

class Host {
public:
    virtual ~Host() = default;
    // Called at the start of every input read. Brings new input into `input`, moves a
    // simulated clock on, presents the screen; throws RunEnded when the run is over.
    virtual void Poll(Platform& sys, InputRead kind) = 0;
    // Local civil time in milliseconds since 1970-01-01 00:00:00.
    virtual std::int64_t NowMs() = 0;
    // Sounds the speaker (the window host plays a square wave; the headless one only counts).
    virtual void Tone(int frequency, int ticks) {}
    // The video mode changed: 3 hides the graphics screen, 18 shows it.
    virtual void VideoModeChanged(int mode) {}
    // Runs a program with its arguments (argv[0] the program's path, never a command line
    // for a shell) in the terminal the run was started from, and waits for it. A host
    // without a terminal runs nothing.
    virtual ChildRun RunChild(const std::vector<std::string>& argv) { return ChildRun::NoTerminal; }
    // Whether RunChild has a terminal to run a program in.
    virtual bool CanRunChild() { return false; }
    // The window's title (the headless host has none).
    virtual void SetTitle(const std::string& title) {}

    HostInput input;
    // The time on NowMs's clock at which the program's present wait ends (an idle blank, a
    // message's pause), 0 for none: a host that blocks between polls wakes for it.
    std::int64_t wakeAtMs = 0;
};
