// The headless host: the input script, its delivery rules and the simulated clock.
#include "platform/host_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace {

// A script goes on after this many reads even if the program never looks at the delivered event,
// so one ignored key cannot stall the rest.
constexpr long ReadsBeforeGivingUp = 1000;
// Measured on the simulated clock, which pointer and keyboard reads move, not on real time.
constexpr std::int64_t IdleMsBeforeEnd = 30000;
// Timer reads leave the clock still, so a loop that reads nothing else would never reach the idle
// end; this limit breaks it.
constexpr long TimerOnlyReadsLimit = 1000000;

struct NamedKey {
    const char* name;
    // A std::string rather than a C string, because an extended key starts with a NUL, which would
    // end a C string at once.
    std::string key;
};

// Names are in lower case because ParseKeyName lowers the script's word before comparing. F1 to
// F10 count up from ScanF1, while F11 and F12 have constants of their own.
const NamedKey NamedKeys[] = {
    {"esc", std::string(1, KeyEsc)},
    {"enter", std::string(1, KeyEnter)},
    {"backspace", std::string(1, KeyBackspace)},
    {"tab", std::string(1, KeyTab)},
    {"space", " "},
    {"del", std::string{'\0', static_cast<char>(ScanDelete)}},
    {"up", std::string{'\0', static_cast<char>(ScanUp)}},
    {"down", std::string{'\0', static_cast<char>(ScanDown)}},
    {"left", std::string{'\0', static_cast<char>(ScanLeft)}},
    {"right", std::string{'\0', static_cast<char>(ScanRight)}},
    {"f1", std::string{'\0', static_cast<char>(ScanF1)}},
    {"f2", std::string{'\0', static_cast<char>(ScanF1 + 1)}},
    {"f3", std::string{'\0', static_cast<char>(ScanF1 + 2)}},
    {"f4", std::string{'\0', static_cast<char>(ScanF1 + 3)}},
    {"f5", std::string{'\0', static_cast<char>(ScanF1 + 4)}},
    {"f6", std::string{'\0', static_cast<char>(ScanF1 + 5)}},
    {"f7", std::string{'\0', static_cast<char>(ScanF1 + 6)}},
    {"f8", std::string{'\0', static_cast<char>(ScanF1 + 7)}},
    {"f9", std::string{'\0', static_cast<char>(ScanF1 + 8)}},
    {"f10", std::string{'\0', static_cast<char>(ScanF1 + 9)}},
    {"f11", std::string{'\0', static_cast<char>(ScanF11)}},
    {"f12", std::string{'\0', static_cast<char>(ScanF12)}},
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // The cast to unsigned char is needed: tolower has undefined behaviour for negative
        // values, which a byte above 127 becomes where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// A word of the script as a message quotes it: a very long one is cut after 40 characters.
std::string Quoted(std::string_view word)
{
    constexpr std::size_t Longest = 40;
    return "\"" + std::string(word.substr(0, Longest)) + (word.size() > Longest ? "...\"" : "\"");
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The words are views into text, so they must not outlive it. Runs of blanks count as one
// separator, and a blank text gives an empty list.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        // Trailing blanks leave start at the end of the text, and this test keeps them from adding
        // an empty word.
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

bool IsPrintable(char c)
{
    // Bytes outside ASCII fail whether char is signed (negative) or unsigned (above 126).
    return c >= 32 && c <= 126;
}

// On failure value may already have been overwritten with a number out of range, so callers must
// drop it when this returns false.
bool ParseInt(std::string_view word, int min, int max, int& value)
{
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (first != last && *first == '+') {
        ++first;
    }
    auto result = std::from_chars(first, last, value);
    // The end check refuses a number with something after it: "12x" parses as 12 but stops before
    // the x. An empty word fails with an error code.
    return result.ec == std::errc() && result.ptr == last && value >= min && value <= max;
}

// A plain decimal number of seconds ("2", "0.25", ".5"); no sign, no exponent.
bool ParseSeconds(std::string_view word, std::int64_t& ms)
{
    bool digit = false;
    int points = 0;
    for (char c : word) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    // Requiring a digit refuses "." and the empty word, on which stod would throw.
    if (!digit || points > 1 || word.size() > 20) {
        return false;
    }
    double seconds = std::stod(std::string(word));
    // At most 1e9 seconds, thus 1e12 milliseconds, which fits easily in 64 bits.
    if (seconds > 1e9) {
        return false;
    }
    // Rounded to the nearest millisecond: "0.25" gives 250, and "0.0004" gives 0.
    ms = std::llround(seconds * 1000.0);
    return true;
}

bool ParseButton(std::string_view word, int& button)
{
    std::string name = Lower(word);
    if (name == "left") {
        button = ButtonLeft;
    } else if (name == "right") {
        button = ButtonRight;
    } else if (name == "middle") {
        button = ButtonMiddle;
    } else {
        return false;
    }
    return true;
}

bool ParseKeyName(std::string_view text, std::string& key)
{
    // This comes before the name table so that a single character keeps its case: "A" stays "A",
    // while "ESC" is lowered and looked up.
    if (text.size() == 1 && IsPrintable(text[0])) {
        key = std::string(text);
        return true;
    }
    std::string name = Lower(text);
    for (const NamedKey& k : NamedKeys) {
        if (name == k.name) {
            key = k.key;
            return true;
        }
    }
    return false;
}

// The month must already be 1 to 12, as it indexes the table; ParseClock checks that first.
bool DaysInMonthOk(int year, int month, int day)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year and 1900 is not, so 1900-02-29 is refused.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = days[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= last;
}

// "YYYY-MM-DD HH:MM:SS" as two words.
bool ParseClock(std::string_view date, std::string_view time, std::int64_t& ms)
{
    // The sizes are tested before the separators, so the fixed positions used here and in the
    // substr calls below exist.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8 || time[2] != ':' ||
        time[5] != ':') {
        return false;
    }
    CivilTime t;
    bool ok = ParseInt(date.substr(0, 4), 1, 9999, t.year) && ParseInt(date.substr(5, 2), 1, 12, t.month) &&
              ParseInt(date.substr(8, 2), 1, 31, t.day) && ParseInt(time.substr(0, 2), 0, 23, t.hour) &&
              ParseInt(time.substr(3, 2), 0, 59, t.minute) && ParseInt(time.substr(6, 2), 0, 59, t.second);
    if (!ok || !DaysInMonthOk(t.year, t.month, t.day)) {
        return false;
    }
    ms = CivilToMs(t);
    return true;
}

// With base "/run", "a.png" becomes "/run/a.png", while "/tmp/a.png" stays as it is.
std::string JoinPath(const std::string& baseDir, std::string_view file)
{
    std::filesystem::path path(file);
    if (baseDir.empty() || path.is_absolute()) {
        return path.string();
    }
    return (std::filesystem::path(baseDir) / path).string();
}

// The events of one line (a click gives up to three, a type one per character).
// An empty message means the line was usable.
std::string ParseLine(std::string_view line, const std::string& baseDir, std::vector<ScriptEvent>& out)
{
    using Kind = ScriptEvent::Kind;
    size_t cut = 0;
    while (cut < line.size() && !IsBlank(line[cut])) {
        ++cut;
    }
    std::string word = Lower(line.substr(0, cut));
    // Just one blank is dropped after the event word, because further ones belong to the text:
    // "type", two blanks and "a" types a blank and then "a".
    std::string_view rest = cut < line.size() ? line.substr(cut + 1) : std::string_view();
    std::vector<std::string_view> args = Words(rest);
    ScriptEvent e;

    if (word == "move") {
        if (args.size() != 2 || !ParseInt(args[0], -32768, 32767, e.x) || !ParseInt(args[1], -32768, 32767, e.y)) {
            return "move needs two whole numbers X Y";
        }
        e.kind = Kind::Move;
        out.push_back(e);
    } else if (word == "press" || word == "release") {
        if (args.size() != 1 || !ParseButton(args[0], e.button)) {
            return word + " needs a button: left, right or middle";
        }
        e.kind = word == "press" ? Kind::Press : Kind::Release;
        out.push_back(e);
    } else if (word == "click") {
        if ((args.size() != 1 && args.size() != 3) || !ParseButton(args[0], e.button)) {
            return "click needs a button (left, right or middle) and optionally X Y";
        }
        // The move goes out as an event of its own before the press, so the program can read the
        // new position before the button goes down.
        if (args.size() == 3) {
            ScriptEvent move;
            if (!ParseInt(args[1], -32768, 32767, move.x) || !ParseInt(args[2], -32768, 32767, move.y)) {
                return "click needs whole numbers X Y after the button";
            }
            move.kind = Kind::Move;
            out.push_back(move);
        }
        e.kind = Kind::Press;
        out.push_back(e);
        // Press and release are separate events as well. The release waits until a pointer read
        // has seen the press, or the read limit is reached, so a click is not lost between two
        // reads.
        e.kind = Kind::Release;
        out.push_back(e);
    } else if (word == "key") {
        // A lone blank after "key " is the space bar.
        std::string_view name = rest == " " ? rest : TrimBlanks(rest);
        if (!ParseKeyName(name, e.key)) {
            return "key needs one printable character or a key name (esc, enter, backspace, tab, space, "
                   "del, up, down, left, right), not " + Quoted(name);
        }
        e.kind = Kind::Key;
        out.push_back(e);
    } else if (word == "type") {
        if (rest.empty()) {
            return "type needs a text";
        }
        // The whole text is checked before the first event is added; a tab is refused here too.
        for (char c : rest) {
            if (!IsPrintable(c)) {
                return "type takes printable characters only";
            }
        }
        e.kind = Kind::Key;
        for (char c : rest) {
            e.key = std::string(1, c);
            out.push_back(e);
        }
    } else if (word == "hold" || word == "free") {
        // A missing or extra word leaves this empty, which then fails the test below.
        std::string which = args.size() == 1 ? Lower(args[0]) : "";
        if (which != "alt" && which != "ctrl") {
            return word + " needs alt or ctrl";
        }
        e.kind = word == "hold" ? Kind::Hold : Kind::Free;
        e.alt = which == "alt";
        out.push_back(e);
    } else if (word == "wait") {
        if (args.size() != 1 || !ParseSeconds(args[0], e.ms)) {
            return "wait needs a number of seconds such as 2 or 0.5";
        }
        e.kind = Kind::Wait;
        out.push_back(e);
    } else if (word == "clock") {
        if (args.size() != 2 || !ParseClock(args[0], args[1], e.ms)) {
            return "clock needs a date and time as YYYY-MM-DD HH:MM:SS";
        }
        e.kind = Kind::Clock;
        out.push_back(e);
    } else if (word == "screenshot" || word == "dump") {
        std::string_view file = TrimBlanks(rest);
        if (file.empty()) {
            return word + " needs a file name";
        }
        e.kind = word == "dump" ? Kind::Dump : Kind::Screenshot;
        e.path = JoinPath(baseDir, file);
        out.push_back(e);
    } else {
        return "unknown event " + Quoted(line.substr(0, cut));
    }
    return "";
}

} // namespace

bool ParseScript(const std::string& text, const std::string& baseDir, std::vector<ScriptEvent>& events,
                 std::string& error)
{
    events.clear();
    std::istringstream in(text);
    std::string raw;
    // Blank lines and comments are counted too, so the number in a message matches the line in an
    // editor.
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string_view line = raw;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Only leading blanks are removed; trailing ones stay, since they can be part of a typed
        // text or the space bar of a key event.
        while (!line.empty() && IsBlank(line.front())) {
            line.remove_prefix(1);
        }
        if (TrimBlanks(line).empty() || line.front() == '#') {
            continue;
        }
        size_t first = events.size();
        std::string message = ParseLine(line, baseDir, events);
        if (!message.empty()) {
            error = "line " + std::to_string(number) + ": " + message;
            // Events from the earlier lines are dropped as well, so a failed script leaves nothing
            // to run.
            events.clear();
            return false;
        }
        // ParseLine does not know the line number, so it is filled in here for the events that
        // line added.
        for (size_t i = first; i < events.size(); ++i) {
            events[i].line = number;
        }
    }
    return true;
}

bool LoadScript(const std::string& path, const std::string& baseDir, std::vector<ScriptEvent>& events,
                std::string& error)
{
    std::error_code ec;
    std::ifstream file(path, std::ios::binary);
    // Opening a directory as a stream can succeed on some systems, hence the separate check. The
    // error_code form keeps is_directory from throwing.
    if (!file || std::filesystem::is_directory(path, ec)) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!ParseScript(text.str(), baseDir, events, error)) {
        error = path + " " + error;
        return false;
    }
    return true;
}

std::int64_t ScriptStartMs()
{
    return CivilToMs(CivilTime{});
}

ScriptHost::ScriptHost(std::vector<ScriptEvent> script) : clockMs(ScriptStartMs()), events(std::move(script)) {}

// One read of the program's input: count it, settle the pending event, hand out at most one new
// event, then see whether the run is over. The order matters, since the event must be settled
// before the next one may go out.
void ScriptHost::Poll(Platform& sys, InputRead kind)
{
    if (ended) {
        // A program that catches the exception and reads again gets it again, with status 1 if a
        // failure was recorded.
        throw RunEnded{failure.empty() ? 0 : 1};
    }
    ++reads;
    if (kind == InputRead::Timer) {
        if (++timerOnlyReads > TimerOnlyReadsLimit) {
            Fail("the program read the timer " + std::to_string(TimerOnlyReadsLimit) +
                 " times without reading the pointer or the keyboard");
        }
    } else {
        // Any read other than a timer read breaks the run of timer reads and moves the clock on.
        timerOnlyReads = 0;
        ++clockMs;
    }
    if (pending) {
        // Timer reads count towards this limit as well.
        ++readsSinceDelivery;
        if (Observed() || readsSinceDelivery >= ReadsBeforeGivingUp) {
            pending = false;
        }
    }
    if (!pending && next < events.size()) {
        Deliver(events[next++]);
    }
    // This follows the delivery, which resets pointerSeen, so a pointer read that brings out a
    // move or button event also observes it. The next read of any kind can then deliver the
    // following event.
    if (pending && kind == InputRead::Pointer) {
        pointerSeen = true;
    }
    CheckEnd();
}

// Whether the pending event has been seen by the reads so far.
bool ScriptHost::Observed() const
{
    using Kind = ScriptEvent::Kind;
    switch (pendingKind) {
    case Kind::Move:
    case Kind::Press:
    case Kind::Release:
        return pointerSeen;
    case Kind::Key:
        // Keys that were waiting ahead of this one must be taken as well before it counts as seen.
        return input.keysTaken >= keysTarget;
    default:
        // The other kinds take effect in Deliver itself, so the next read settles them.
        return true;
    }
}

void ScriptHost::Deliver(const ScriptEvent& e)
{
    using Kind = ScriptEvent::Kind;
    pending = true;
    pendingKind = e.kind;
    pointerSeen = false;
    readsSinceDelivery = 0;
    std::string error;
    switch (e.kind) {
    case Kind::Move:
        input.moved = true;
        input.moveX = e.x;
        input.moveY = e.y;
        break;
    case Kind::Press:
        input.buttons |= e.button;
        break;
    case Kind::Release:
        input.buttons &= ~e.button;
        break;
    case Kind::Key:
        input.keys.push_back(e.key);
        // With 5 keys taken so far and 2 in the buffer, this one included, the target is 7.
        keysTarget = input.keysTaken + static_cast<long>(input.keys.size());
        break;
    case Kind::Hold:
    case Kind::Free:
        (e.alt ? input.alt : input.ctrl) = e.kind == Kind::Hold;
        break;
    case Kind::Wait:
        // The wait passes in one jump of the clock, without any real delay.
        clockMs += e.ms;
        break;
    case Kind::Clock:
        // An absolute time, so it may also set the clock back.
        clockMs = e.ms;
        break;
    case Kind::Screenshot:
        // An unset writer makes the event do nothing; a failed write ends the run through Fail.
        if (writeScreenshot && !writeScreenshot(e.path, error)) {
            Fail(error);
        }
        break;
    case Kind::Dump:
        if (writeDump && !writeDump(e.path, error)) {
            Fail(error);
        }
        break;
    }
}

// Once every event is out and settled, 30 simulated seconds of reads end the run.
void ScriptHost::Append(std::vector<ScriptEvent> more)
{
    // The delivered events are erased and next goes back to 0 with them; a pending event is kept
    // by its own fields, so the added events still wait for it.
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(next));
    next = 0;
    events.insert(events.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    // The idle time starts afresh once the added events are settled.
    idle = false;
}

void ScriptHost::CheckEnd()
{
    if (pending || next < events.size()) {
        return;
    }
    // The start is noted once, on the first read that finds nothing left. If the clock then shows
    // 5000, the run ends when it reaches 35000.
    if (!idle) {
        idle = true;
        idleSinceMs = clockMs;
    }
    if (clockMs - idleSinceMs >= IdleMsBeforeEnd) {
        ended = true;
        throw RunEnded{0};
    }
}

void ScriptHost::Fail(const std::string& why)
{
    failure = why;
    // Set before the throw, so that a later Poll ends the run again instead of going on with the
    // script.
    ended = true;
    throw RunEnded{1};
}
