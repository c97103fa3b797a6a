// The headless host: input from a script, handed out one event at a time on a simulated clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

struct ScriptEvent {
    enum class Kind { Move, Press, Release, Key, Hold, Free, Wait, Clock, Screenshot, Dump };
    Kind kind = Kind::Move;
    int line = 0;              // script line the event came from
    int x = 0, y = 0;          // Move
    int button = 0;            // Press, Release: a Button bit
    std::string key;           // Key: one character, or NUL + scan code
    bool alt = false;          // Hold, Free: alt, else ctrl
    std::int64_t ms = 0;       // Wait: milliseconds; Clock: milliseconds since 1970
    std::string path;          // Screenshot, Dump: relative names already joined to the base folder
};

// Reads a script. Relative file names of screenshot and dump events are joined to baseDir
// (empty: left as they are). False with "line N: ..." in error at the first unusable line.
bool ParseScript(const std::string& text, const std::string& baseDir, std::vector<ScriptEvent>& events,
                 std::string& error);
// Reads the script file; false with a message naming the file or the line.
bool LoadScript(const std::string& path, const std::string& baseDir, std::vector<ScriptEvent>& events,
                std::string& error);

// 1990-06-15 10:30:00, where every headless clock starts.
std::int64_t ScriptStartMs();

// Delivery: the next event goes out at the start of the first input read after the previous
// one was observed (a pointer event by a pointer read, a key by its being taken from the
// buffer, the others by any read), or after 1000 reads without observation. Pointer and
// keyboard reads (shift state included) move the clock on by 1 ms; timer reads do not.
// Once the last event is observed, 30 simulated seconds of reads end the run.
class ScriptHost : public Host {
public:
    explicit ScriptHost(std::vector<ScriptEvent> script);

    void Poll(Platform& sys, InputRead kind) override;
    std::int64_t NowMs() override { return clockMs; }
    // A scripted run never starts another program: the child is taken as run and ended.
    ChildRun RunChild(const std::vector<std::string>&) override { return ChildRun::Ran; }
    bool CanRunChild() override { return true; }

    // Set by the caller: write a screenshot or a dump to path; false with a message in error.
    std::function<bool(const std::string& path, std::string& error)> writeScreenshot;
    std::function<bool(const std::string& path, std::string& error)> writeDump;

    // Why the run ended with status 1 (a failed write, a program that only reads the timer).
    std::string failure;

    std::int64_t clockMs;
    long reads = 0;            // every input read so far

    // Events not yet delivered. A long run adds more while it goes on (Append drops the
    // delivered ones, so the script never holds more than what is still to come).
    std::size_t Remaining() const { return events.size() - next; }
    void Append(std::vector<ScriptEvent> more);

private:
    void Deliver(const ScriptEvent& e);
    bool Observed() const;
    void CheckEnd();
    [[noreturn]] void Fail(const std::string& why);

    std::vector<ScriptEvent> events;
    size_t next = 0;               // the event to deliver next
    bool pending = false;          // the last delivered event is not yet observed
    ScriptEvent::Kind pendingKind = ScriptEvent::Kind::Move;
    bool pointerSeen = false;      // a pointer read came since the pending event went out
    long keysTarget = 0;           // keysTaken once the pending key is taken
    long readsSinceDelivery = 0;
    bool idle = false;             // every event delivered and settled
    std::int64_t idleSinceMs = 0;
    long timerOnlyReads = 0;       // timer reads in a row, with no pointer or keyboard read
    bool ended = false;
};
