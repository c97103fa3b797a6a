// The soak: the whole program under the headless host, fed by a seeded stream of random
// events (pointer moves, clicks and drags of every button, printable and special keys, the
// codes of the command table, Alt and Ctrl, waits). The stores must keep their shape and
// every kept value must fit at every check, the host must never see a hang, and at the end
// the program must still answer: ZA, a save and a load of the saved file.
//
// The normal run is a few thousand events. A long run is a matter of two variables:
//     PLANDOR_SOAK_EVENTS=1000000 PLANDOR_SOAK_SEED=7 build/plandor_tests --gtest_filter='Soak.*'
// A failure names the seed and the number of events delivered, so the run can be repeated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "blocks/blocks.h"
#include "dump.h"
#include "frame/commands.h"
#include "frame/frame.h"
#include "platform/host_script.h"
#include "platform/keyboard.h"
#include "platform/pointer_state.h"
#include "program.h"
#include "store/store.h"
#include "support/session.h"

namespace {

long FromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtol(text, nullptr, 10);
}

ScriptEvent Event(ScriptEvent::Kind kind)
{
    ScriptEvent e;
    e.kind = kind;
    return e;
}

ScriptEvent Key(std::string key)
{
    ScriptEvent e = Event(ScriptEvent::Kind::Key);
    e.key = std::move(key);
    return e;
}

ScriptEvent Special(int scan)
{
    return Key(std::string{'\0', static_cast<char>(scan)});
}

ScriptEvent Move(int x, int y)
{
    ScriptEvent e = Event(ScriptEvent::Kind::Move);
    e.x = x;
    e.y = y;
    return e;
}

ScriptEvent Button(ScriptEvent::Kind kind, int button)
{
    ScriptEvent e = Event(kind);
    e.button = button;
    return e;
}

ScriptEvent Wait(std::int64_t ms)
{
    ScriptEvent e = Event(ScriptEvent::Kind::Wait);
    e.ms = ms;
    return e;
}

ScriptEvent Shift(bool hold, bool alt)
{
    ScriptEvent e = Event(hold ? ScriptEvent::Kind::Hold : ScriptEvent::Kind::Free);
    e.alt = alt;
    return e;
}

ScriptEvent DumpMark(const std::string& name)
{
    ScriptEvent e = Event(ScriptEvent::Kind::Dump);
    e.path = name;
    return e;
}

// Random events from a seed, the same on every machine (only the engine's raw output is
// used). Command codes come from a shuffled deck of the built rows, so that a run of a few
// thousand events opens every one of them several times. Typed keys never hold a directory
// separator: every file the run writes stays in its working directory.
class EventSource {
public:
    explicit EventSource(std::uint64_t seed) : random(seed)
    {
        for (const CommandRow& row : CommandTable()) {
            if (row.body != NotBuilt) {
                codes.emplace_back(row.code);
            }
        }
    }

    long made = 0;
    const std::vector<std::string>& Codes() const { return codes; }

    void Next(std::vector<ScriptEvent>& out)
    {
        ++made;
        const unsigned kind = Below(100);
        if (kind < 30) {
            Pointer(out);
        } else if (kind < 55) {
            out.push_back(Key(std::string(1, Printable())));
        } else if (kind < 67) {
            SpecialKey(out);
        } else if (kind < 82) {
            Code(out);
        } else if (kind < 87) {
            const bool alt = Below(2) == 0;
            bool& held = alt ? altHeld : ctrlHeld;
            held = !held;
            out.push_back(Shift(held, alt));
        } else if (kind < 97) {
            out.push_back(Wait(Below(300)));
        } else {
            // Long enough for the idle blank and the clock's minute to pass.
            out.push_back(Wait(1000 + Below(120000)));
        }
    }

    // Both shift keys up again, for the end of the run.
    void FreeShifts(std::vector<ScriptEvent>& out)
    {
        out.push_back(Shift(false, true));
        out.push_back(Shift(false, false));
        altHeld = ctrlHeld = false;
    }

private:
    unsigned Below(unsigned n) { return static_cast<unsigned>(random() % n); }

    char Printable()
    {
        const char c = static_cast<char>(32 + Below(95));
        return c == '/' || c == '\\' ? '.' : c;
    }

    void Pointer(std::vector<ScriptEvent>& out)
    {
        static const int Buttons[] = {ButtonLeft, ButtonLeft, ButtonRight, ButtonMiddle};
        // Now and then a point outside the screen: the pointer driver keeps its range.
        const int x = static_cast<int>(Below(660)) - 10;
        const int y = static_cast<int>(Below(500)) - 10;
        out.push_back(Move(x, y));
        const unsigned what = Below(10);
        if (what < 4) {
            return;
        }
        const int button = Buttons[Below(4)];
        out.push_back(Button(ScriptEvent::Kind::Press, button));
        if (what == 9) {
            // A drag, sometimes with a second button pressed on the way.
            out.push_back(Move(static_cast<int>(Below(640)), static_cast<int>(Below(480))));
            if (Below(2) == 0) {
                out.push_back(Button(ScriptEvent::Kind::Press, ButtonRight));
                out.push_back(Button(ScriptEvent::Kind::Release, ButtonRight));
            }
        }
        out.push_back(Button(ScriptEvent::Kind::Release, button));
    }

    void SpecialKey(std::vector<ScriptEvent>& out)
    {
        static const char Plain[] = {KeyEnter, KeyEnter, KeyEsc, KeyBackspace, KeyTab};
        static const int Scans[] = {ScanUp, ScanDown, ScanLeft, ScanRight, ScanDelete,
                                    59, 60, 68, 71, 73, 79, 81, 82};  // F1 F2 F10 Home PgUp End PgDn Ins
        const unsigned which = Below(std::size(Plain) + std::size(Scans) + 1);
        if (which < std::size(Plain)) {
            out.push_back(Key(std::string(1, Plain[which])));
        } else if (which < std::size(Plain) + std::size(Scans)) {
            out.push_back(Special(Scans[which - std::size(Plain)]));
        } else {
            out.push_back(Special(static_cast<int>(Below(256))));  // any scan code at all
        }
    }

    void Code(std::vector<ScriptEvent>& out)
    {
        if (deck.empty()) {
            deck = codes;
            for (std::size_t i = deck.size(); i > 1; --i) {
                std::swap(deck[i - 1], deck[Below(static_cast<unsigned>(i))]);
            }
        }
        const std::string code = deck.back();
        deck.pop_back();
        // Half of the codes come after an Esc, as a user leaves what runs to start another.
        if (Below(2) == 0) {
            out.push_back(Key(std::string(1, KeyEsc)));
        }
        out.push_back(Key(std::string(1, code[0])));
        out.push_back(Key(std::string(1, code[1])));
        // Often the points the command asks for follow, clicked in the drawing area.
        for (unsigned clicks = Below(4); clicks > 0; --clicks) {
            out.push_back(Move(static_cast<int>(Below(560)), static_cast<int>(20 + Below(380))));
            out.push_back(Button(ScriptEvent::Kind::Press, ButtonLeft));
            out.push_back(Button(ScriptEvent::Kind::Release, ButtonLeft));
        }
    }

    std::mt19937_64 random;
    std::vector<std::string> codes;
    std::vector<std::string> deck;
    bool altHeld = false, ctrlHeld = false;
};

// The script host, topped up from the source while the run goes on; after the last random
// event comes the closing part. It notes every command code the program runs.
class SoakHost : public ScriptHost {
public:
    SoakHost(EventSource& from, long eventCount, std::vector<ScriptEvent> closingEvents)
        : ScriptHost({}), source(from), total(eventCount), closing(std::move(closingEvents))
    {
    }

    void Poll(Platform& sys, InputRead kind) override
    {
        if (Remaining() < 16 && !closed) {
            TopUp();
        }
        NoteOpenedCommand();
        ScriptHost::Poll(sys, kind);
    }

    Program* program = nullptr;
    std::set<std::string> opened;
    bool closed = false;

private:
    // A command that waits for input runs while its name stands on the command line after
    // its code; one that ends without a read shows as a new last command that can run.
    void NoteOpenedCommand()
    {
        if (program == nullptr) {
            return;
        }
        const PromptState& ps = program->prompt;
        if (ps.CommandCode.size() == 2) {
            const CommandRow* row = FindRow(ps.CommandCode);
            if (row != nullptr && row->body != NotBuilt && ps.PromptText.find(row->name) != std::string::npos) {
                opened.insert(row->code);
            }
        }
        if (ps.LastCommand != lastSeen) {
            lastSeen = ps.LastCommand;
            if (FindCommand(*program, lastSeen) != nullptr) {
                opened.insert(lastSeen);
            }
        }
    }

    void TopUp()
    {
        std::vector<ScriptEvent> more;
        while (source.made < total && more.size() < 4096) {
            source.Next(more);
        }
        if (source.made >= total) {
            source.FreeShifts(more);
            more.insert(more.end(), closing.begin(), closing.end());
            closed = true;
        }
        Append(std::move(more));
    }

    EventSource& source;
    long total;
    std::string lastSeen;
    std::vector<ScriptEvent> closing;
};

// Back to the main loop from wherever the random part left the program, then the checks'
// own steps, each followed by a dump taken in memory.
std::vector<ScriptEvent> ClosingEvents()
{
    std::vector<ScriptEvent> out;
    for (int i = 0; i < 6; ++i) {
        out.push_back(Key(std::string(1, KeyEsc)));
        out.push_back(Wait(3000));
    }
    out.push_back(Move(300, 200));
    out.push_back(DumpMark("before"));
    for (const char* keys : {"ZA"}) {
        out.push_back(Key(std::string(1, keys[0])));
        out.push_back(Key(std::string(1, keys[1])));
    }
    out.push_back(DumpMark("zoomed"));
    for (const char* key : {"D", "S", "S", "O", "A", "K", "E", "N", "D", "\r"}) {
        out.push_back(Key(key));
    }
    out.push_back(DumpMark("saved"));
    for (const char* key : {"D", "L", "S", "O", "A", "K", "E", "N", "D", "\r"}) {
        out.push_back(Key(key));
    }
    out.push_back(DumpMark("loaded"));
    return out;
}

struct SoakRun {
    int lives = 0;                   // programs started (QU with Q ends one; the next goes on)
    long reads = 0;                  // input reads of all programs
    std::set<std::string> opened;
    std::map<std::string, nlohmann::json> dumps;
    std::string savedFile;           // the saved drawing's bytes
};

// One program from start-up until its run ends; false (with a failure added) on a broken
// invariant or a hang.
bool RunOneLife(EventSource& source, long total, const TempDir& dir, int emsPages, SoakRun& run)
{
    auto host = std::make_unique<SoakHost>(source, total, ClosingEvents());
    std::vector<ScriptEvent> title = {Key(" ")};
    host->Append(std::move(title));
    auto sys = std::make_unique<Platform>(*host);
    sys->workDir = dir.path;
    sys->ems.present = emsPages > 0;
    sys->ems.freePages = emsPages;
    auto program = std::make_unique<Program>(*sys);
    Program& p = *program;
    host->program = &p;
    host->writeDump = [&](const std::string& name, std::string&) {
        run.dumps[name] = nlohmann::json::parse(DumpJson(p));
        return true;
    };
    ++run.lives;
    try {
        StartUp(p);
        MainLoop(p);
        ADD_FAILURE() << "the main loop returned";
    } catch (const RunEnded&) {
    }
    run.opened.insert(host->opened.begin(), host->opened.end());
    run.reads += host->reads;
    const std::string where = " after " + std::to_string(source.made) + " random events";
    EXPECT_EQ(host->failure, "") << where;
    const std::string broken = FirstBrokenInvariant(p) + BlockStoreFault(p);
    EXPECT_EQ(broken, "") << where;
    const nlohmann::json dump = nlohmann::json::parse(DumpJson(p), nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << where;
    return host->failure.empty() && broken.empty() && !dump.is_discarded();
}

SoakRun Soak(std::uint64_t seed, long events, const TempDir& dir, int emsPages)
{
    SoakRun run;
    EventSource source(seed);
    do {
        if (!RunOneLife(source, events, dir, emsPages, run)) {
            break;
        }
    } while (source.made < events);
    const std::filesystem::path saved = std::filesystem::path(dir.path) / "SOAKEND.DWG";
    if (std::filesystem::exists(saved)) {
        std::ifstream in(saved, std::ios::binary);
        run.savedFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return run;
}

// Every built command was opened; the closing part reached the main loop: ZA ran, the
// drawing was saved and read back as it was.
void CheckSoak(std::uint64_t seed, long events, const SoakRun& run, bool everyCommand)
{
    const EventSource table(seed);
    for (const std::string& code : table.Codes()) {
        EXPECT_TRUE(!everyCommand || run.opened.count(code) == 1) << code << " never ran";
    }
    ASSERT_TRUE(run.dumps.count("zoomed") == 1 && run.dumps.count("loaded") == 1) << "the closing steps did not all run";
    EXPECT_FALSE(run.savedFile.empty());
    const nlohmann::json& saved = run.dumps.at("saved");
    const nlohmann::json& loaded = run.dumps.at("loaded");
    EXPECT_EQ(saved["drawing_name"], "SOAKEND");
    EXPECT_FALSE(saved["drawing_changed"].get<bool>());
    for (const char* key : {"line_count", "text_count", "circle_count", "lines", "text", "circles"}) {
        EXPECT_EQ(loaded[key], saved[key]) << key;
    }
    std::printf("soak: seed %llu, %ld random events, %d program run(s), %zu of %zu commands opened, %ld reads\n",
                static_cast<unsigned long long>(seed), events, run.lives, run.opened.size(), table.Codes().size(),
                run.reads);
}

TEST(Soak, RandomEventsKeepTheStoresSoundAndTheProgramAnswering)
{
    const long events = FromEnvironment("PLANDOR_SOAK_EVENTS", 8000);
    const auto seed = static_cast<std::uint64_t>(FromEnvironment("PLANDOR_SOAK_SEED", 28));
    // The text strokes in expanded memory (the whole run, every command opened), and in the
    // text store's own arrays (a quarter of it).
    const struct {
        int emsPages;
        long events;
    } runs[] = {{256, events}, {0, events / 4}};
    for (const auto& r : runs) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(r.events) + " events, " +
                     std::to_string(r.emsPages) + " expanded-memory pages");
        const TempDir dir;
        CheckSoak(seed, r.events, Soak(seed, r.events, dir, r.emsPages), r.events == events);
    }
}

}  // namespace
