// Whole sessions made from bytes: each step is a pointer move or click, a key, a command
// code, a shift key or a wait, so that every input is a run of the program. Keys never
// include a directory separator, so typed names stay in the scratch folder.
#include <cstdint>

#include "frame/prompt_line.h"
#include "fuzz_support.h"
#include "platform/host_script.h"
#include "platform/keyboard.h"

namespace {

// Bounds the steps, not the events: a click adds three events (move, press, release), so a run
// holds at most 901 with the opening space.
constexpr std::size_t MostSteps = 300;

// AddStep types the first two characters of an entry, so each needs both. The length of the table
// is the divisor there: adding a code changes which one a given byte picks.
const char* const Codes[] = {
    "QU", "ED", "RD", "RG", "ER", "OE", "OG", "UE", "OC", "DS", "DL", "DF", "ST", "LP", "BS", "BL", "MX", "MY",
    "MD", "MA", "AD", "AR", "ZI", "ZO", "ZA", "ZW", "TP", "TZ", "TA", "BA", "TW", "TL", "PA", "NP", "RE", "FL",
    "XT", "SM", "DX", "DY", "DA", "DT", "PL", "DZ", "SI", "ZL", "WE", "TE", "EW", "DD", "TH", "OM", "WC", "WR",
    "WZ", "BC", "WM", "WO", "WS", "WG", "RC", "WX", "S=", "S+", "MS", "LH", "LS", "CI", "SC", "TR", "LT", "LC",
    "PO", "MF", "BP", "BU", "AP", "DU", "SL", "RT",
};

// A key without a character is a zero followed by its scan code. The braced list keeps that zero
// as a character, where a plain C string would end at it.
const std::string NamedKeys[] = {
    std::string(1, KeyEnter), std::string(1, KeyEsc), std::string(1, KeyBackspace), std::string(1, KeyTab),
    std::string{'\0', static_cast<char>(ScanUp)}, std::string{'\0', static_cast<char>(ScanDown)},
    std::string{'\0', static_cast<char>(ScanLeft)}, std::string{'\0', static_cast<char>(ScanRight)},
    std::string{'\0', static_cast<char>(ScanDelete)},
};

// The input's bytes one at a time; zeros once they are used up.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool More() const { return at < size; }
    // Past the end it gives 0 and stays put, so a step begun on the last byte still completes: the
    // single byte 8 makes a left click at 0,0.
    int Next() { return at < size ? data[at++] : 0; }
};

void AddKey(std::vector<ScriptEvent>& events, const std::string& key)
{
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Key;
    e.key = key;
    events.push_back(e);
}

void AddPointer(std::vector<ScriptEvent>& events, int x, int y, int button)
{
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Move;
    e.x = x;
    e.y = y;
    events.push_back(e);
    if (button != 0) {
        e.kind = ScriptEvent::Kind::Press;
        e.button = button;
        events.push_back(e);
        e.kind = ScriptEvent::Kind::Release;
        events.push_back(e);
    }
}

// Maps a byte onto the codes 32 to 126: 0 gives a space, 95 a space again. Byte 15 would give 47,
// the slash, and becomes a full stop.
char PrintableKey(int byte)
{
    const char c = static_cast<char>(32 + byte % 95);
    return c == '/' || c == '\\' ? '.' : c;
}

void AddStep(std::vector<ScriptEvent>& events, Bytes& in)
{
    static const int Buttons[] = {0, ButtonLeft, ButtonRight, ButtonMiddle};
    // The remainder by 8 picks the kind of step and the quotient its variant: 17 leaves 1, a
    // pointer step, and 17 / 8 = 2 picks the right button.
    const int op = in.Next();
    switch (op % 8) {
    case 0:
    case 1: {
        // Scales a byte to the 640 by 480 screen: 255 gives x = 637, and y = 478 below.
        const int x = in.Next() * 640 / 256;
        const int y = in.Next() * 480 / 256;
        AddPointer(events, x, y, Buttons[(op / 8) % 4]);
        break;
    }
    case 2:
    case 3:
        AddKey(events, std::string(1, PrintableKey(in.Next())));
        break;
    case 4:
        AddKey(events, NamedKeys[in.Next() % std::size(NamedKeys)]);
        break;
    case 5: {
        const char* code = Codes[in.Next() % std::size(Codes)];
        AddKey(events, std::string(1, code[0]));
        AddKey(events, std::string(1, code[1]));
        break;
    }
    case 6: {
        ScriptEvent e;
        // Op 6 holds with alt set, 14 frees with alt set, 22 holds with alt clear. Nothing pairs a
        // hold with a later release.
        e.kind = (op / 8) % 2 == 0 ? ScriptEvent::Kind::Hold : ScriptEvent::Kind::Free;
        e.alt = (op / 16) % 2 == 0;
        events.push_back(e);
        break;
    }
    default: {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::Wait;
        e.ms = static_cast<std::int64_t>(in.Next()) * 1000;
        events.push_back(e);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in{data, size};
    std::vector<ScriptEvent> events;
    AddKey(events, " ");  // past the title screen
    for (std::size_t step = 0; step < MostSteps && in.More(); ++step) {
        AddStep(events, in);
    }
    // Emptied before the run, so that files saved by an earlier input cannot change what this one
    // does.
    fuzzing::Scratch().Empty();
    fuzzing::RunScript(std::move(events));
    return 0;
}
