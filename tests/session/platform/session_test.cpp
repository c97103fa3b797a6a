// Whole headless sessions: what every run leaves behind, whatever the program draws.
#include <cctype>

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

// Runs whole scripted sessions and checks what they leave: the exit status, the dump, the trace,
// the files and the screen. ExpectEveryDumpKey walks the DumpKeys table through KindMatches and
// serves both the final dump and one written in mid-run. TraceArgument measures one argument; the
// test of the trace lines steps along each line by its result, and a table of cases checks the
// reader itself. The tests start their own sessions and share only constant data.
const char* const ShortSession =
    "key space\nclick left 100 100\nclick left 200 150\nclick middle\nmove 300 300\nwait 1\n";

// Every key of the dump and the kind of its value: n number, i integer, s text, b true/false,
// l list, L list or null; objects list their members.
struct DumpKey {
    const char* path;
    char kind;
};
// The check runs one way: a listed key that is missing from the dump fails, but a key the dump has
// beyond these is not looked at, so a new key is checked only once it has a row here.
const DumpKey DumpKeys[] = {
    {"line_count", 'i'}, {"line_capacity", 'i'}, {"block_slots", 'i'}, {"blocks_loaded", 'i'},
    {"lines", 'l'}, {"line_after", 'L'}, {"text_count", 'i'}, {"text_capacity", 'i'},
    {"expanded_text", 'b'}, {"text", 'l'}, {"circle_count", 'i'}, {"circles", 'l'}, {"blocks", 'l'},
    {"view/scale", 'n'}, {"view/offset_x", 'n'}, {"view/offset_y", 'n'}, {"view/saved_scale", 'n'},
    {"view/saved_offset_x", 'n'}, {"view/saved_offset_y", 'n'},
    {"current/colour", 'i'}, {"current/line_type", 'i'}, {"current/layer", 'i'},
    {"text_settings/size", 'n'}, {"text_settings/angle", 'n'}, {"text_settings/width_factor", 'n'},
    {"text_settings/line_spacing", 'n'},
    {"dimension/decimal_places", 'i'}, {"dimension/units", 's'}, {"dimension/dim_text_off", 'i'},
    {"dimension/placement", 'i'}, {"dimension/away", 'n'}, {"dimension/toward", 'n'}, {"dimension/stretch", 'i'},
    {"double_line/mode", 'b'}, {"double_line/left", 'n'}, {"double_line/right", 'n'}, {"double_line/segments", 'i'},
    {"corner_value", 'n'}, {"block_angle", 'n'}, {"drawing_name", 's'}, {"drawing_changed", 'b'},
    {"side_menu/shown", 'b'}, {"side_menu/number", 'i'}, {"drawing_right", 'i'},
    {"prompt_text", 's'}, {"command_code", 's'}, {"last_command", 's'},
    {"click_count", 'i'}, {"pending", 'l'}, {"char_serial", 'i'},
    {"calculator/entry1", 's'}, {"calculator/entry2", 's'}, {"calculator/active", 'i'},
    {"calculator/pending_op", 'i'}, {"calculator/display", 's'}, {"calculator/memory", 'l'},
    {"calculator/store_pending", 'b'}, {"calculator/recall_pending", 'b'},
    {"pointer/x", 'i'}, {"pointer/y", 'i'}, {"pointer/x_range", 'l'}, {"pointer/y_range", 'l'},
    {"video_mode", 'i'}, {"tones", 'i'},
};

// Reads one trace argument at the start of text: a quoted text with its escapes, a long
// run of hex digits, or a number. Returns its length, 0 when none is there.
size_t TraceArgument(std::string_view text)
{
    if (!text.empty() && text[0] == '"') {
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '"') {
                // The length counts both quotes: "Enter Command " gives 14 + 2 = 16. What follows
                // the closing quote is left to the caller.
                return i + 1;
            }
            if (text[i] == '\\') {
                bool simple = i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\');
                bool hex = i + 3 < text.size() && text[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
                           std::isxdigit(static_cast<unsigned char>(text[i + 3]));
                if (!simple && !hex) {
                    return 0;
                }
                // Leaves i on the last character of the escape, and the loop then moves past it,
                // so an escaped quote is not taken for the closing one.
                i += simple ? 1 : 3;
            } else if (text[i] < 32 || text[i] > 126) {
                // A raw byte above 126 is refused whether char is signed or not: as a signed char
                // it is either 127 or negative, and so below 32.
                return 0;
            }
        }
        return 0;
    }
    size_t n = 0;
    while (n < text.size() && std::isxdigit(static_cast<unsigned char>(text[n]))) {
        ++n;
    }
    // Only a run of exactly 128 digits counts as hex; a shorter one such as 12 goes on to the
    // number rule, which starts again from the beginning.
    if (n == 128 && (n == text.size() || text[n] == ' ')) {
        return n;
    }
    // A number: -?digits(.digits)?
    n = text.substr(0, 1) == "-" ? 1 : 0;
    size_t digits = n;
    while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) {
        ++n;
    }
    if (n == digits) {
        return 0;
    }
    if (n < text.size() && text[n] == '.') {
        size_t fraction = ++n;
        while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) {
            ++n;
        }
        if (n == fraction) {
            return 0;
        }
    }
    if (n < text.size() && (text[n] == 'e' || text[n] == 'E')) {
        ++n;
        if (n < text.size() && (text[n] == '-' || text[n] == '+')) {
            ++n;
        }
        size_t exponent = n;
        while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) {
            ++n;
        }
        if (n == exponent) {
            return 0;
        }
    }
    // The number must reach a space or the end: 12a stops after two digits at a letter and gives
    // 0, while 1e-07 is read whole and gives 5.
    return n == text.size() || text[n] == ' ' ? n : 0;
}

bool KindMatches(const nlohmann::json& v, char kind)
{
    switch (kind) {
    case 'n':
        // Also true for integers, which is needed because a whole real such as 7 is written
        // without a point.
        return v.is_number();
    case 'i':
        return v.is_number_integer();
    case 's':
        return v.is_string();
    case 'b':
        return v.is_boolean();
    case 'l':
        return v.is_array();
    case 'L':
        return v.is_array() || v.is_null();
    }
    return false;
}

void ExpectEveryDumpKey(const nlohmann::json& dump)
{
    ASSERT_TRUE(dump.is_object());
    for (const DumpKey& k : DumpKeys) {
        nlohmann::json::json_pointer at(std::string("/") + k.path);
        // Looks before indexing, so a missing key is reported by its path and ends the walk.
        ASSERT_TRUE(dump.contains(at)) << k.path;
        EXPECT_TRUE(KindMatches(dump[at], k.kind)) << k.path << " is " << dump[at];
    }
}

} // namespace

TEST(Session, TheDumpHoldsEveryKeyAndThePlatformState)
{
    Session s = RunSession(ShortSession);
    EXPECT_EQ(s.status, 0);
    ExpectEveryDumpKey(s.dump);
    EXPECT_EQ(s.dump["video_mode"], 18);
    EXPECT_TRUE(s.Traced("SetVideoMode 18"));
    EXPECT_EQ(s.dump["pointer"]["x"], 300);
    EXPECT_EQ(s.dump["pointer"]["y"], s.p().sys.pointer.y);
    EXPECT_EQ(s.dump["line_count"].get<int>() + 0u, s.dump["lines"].size());
}

TEST(Session, TheTraceGrammarReadsArgumentsAsDocumented)
{
    struct Case {
        const char* text;
        size_t length;
    };
    const Case cases[] = {
        {"12 3", 2}, {"-7", 2}, {"2.25", 4}, {"1e-07", 5}, {"\"Enter Command \" 10", 16},
        {"\"a\\\"b\\\\\" 1", 8}, {"\"\\xB0\"", 6}, {"\"\\q\"", 0}, {"\"open", 0},
        {"12a", 0}, {"1.", 0}, {"", 0}, {"x", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TraceArgument(c.text), c.length) << c.text;
    }
    // A run of F is no number, so only the hex rule can accept it; with 127 or 129 of them the
    // result would be 0.
    EXPECT_EQ(TraceArgument(std::string(128, 'F')), 128u);
}

TEST(Session, EveryTraceLineIsAKnownCallWithItsArguments)
{
    struct Operation {
        const char* name;
        size_t arguments;
    };
    const Operation operations[] = {
        {"SetVideoMode", 1}, {"SetTextStyle", 3}, {"DrawText", 5}, {"DrawLine", 6}, {"DrawBox", 6},
        {"DrawCircle", 5}, {"SetViewport", 4}, {"ClearArea", 2}, {"SaveBlock", 4}, {"RestoreBlock", 3},
        {"Tone", 2}, {"SetPointerShape", 3}, {"SetPointerRange", 3}, {"SetPointerSpeedThreshold", 1},
        {"MovePointer", 2}, {"DetectAdapter", 0}, {"Pause", 1},
    };
    Session s = RunSession(ShortSession);
    // An empty trace would let the loop below pass without checking anything.
    ASSERT_FALSE(s.trace.empty());
    for (const std::string& line : s.trace) {
        // A call without arguments has no space; find then gives npos and substr takes the whole
        // line.
        std::string name = line.substr(0, line.find(' '));
        const Operation* op = nullptr;
        for (const Operation& o : operations) {
            op = name == o.name ? &o : op;
        }
        ASSERT_NE(op, nullptr) << line;
        std::string_view rest = std::string_view(line).substr(name.size());
        size_t count = 0;
        // For Tone 2000 1 the rest is " 2000 1": a space and 4 characters go, then a space and 1,
        // leaving it empty with a count of 2. An unreadable argument leaves text behind, and that
        // fails the check after the loop.
        while (!rest.empty() && rest[0] == ' ') {
            size_t length = TraceArgument(rest.substr(1));
            if (length == 0) {
                break;
            }
            ++count;
            rest.remove_prefix(1 + length);
        }
        EXPECT_TRUE(rest.empty() && count == op->arguments) << line;
    }
}

TEST(Session, TheSameScriptGivesTheSameRun)
{
    Session a = RunSession(ShortSession);
    Session b = RunSession(ShortSession);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.dump, b.dump);
    EXPECT_TRUE(a.Screen().pixels == b.Screen().pixels);
}

TEST(Session, ScriptFilesLandInTheWorkingDirectory)
{
    SessionOptions options;
    // Placing this file also brings the folder sub into being, which the screenshot in the script
    // then writes into.
    options.files["sub/readme.txt"] = "placed";
    Session s = RunSession("move 250 250\ndump mid.json\nscreenshot sub/mid.png\nmove 10 300\n", options);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.ReadFile("sub/readme.txt"), "placed");
    nlohmann::json mid = s.DumpFile("mid.json");
    ExpectEveryDumpKey(mid);
    // 250 here and 10 at the end show that the dump is written at its place in the script, not
    // after the run.
    EXPECT_EQ(mid["pointer"]["x"], 250);
    EXPECT_EQ(s.dump["pointer"]["x"], 10);
    auto shot = std::make_unique<Framebuffer>();
    std::string error;
    EXPECT_TRUE(ReadPng(s.Path("sub/mid.png"), *shot, error)) << error;
}

TEST(Session, AFailedScriptWriteEndsTheRunWithStatusOne)
{
    Session s = RunSession("dump no/such/folder/d.json\n");
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.failure.find("no/such/folder/d.json"), std::string::npos) << s.failure;
}

TEST(Session, OptionsReachThePlatform)
{
    // No page count is negative, so -1 would show that the prepare hook never ran; 0 shows that it
    // ran after the page option was applied.
    int seenPages = -1;
    SessionOptions options;
    options.emsPages = 0;
    options.trace = false;
    options.prepare = [&](Program& p) { seenPages = p.sys.ems.freePages; };
    Session s = RunSession("", options);
    EXPECT_EQ(seenPages, 0);
    EXPECT_FALSE(s.sys->ems.present);
    EXPECT_TRUE(s.trace.empty());
    EXPECT_EQ(s.sys->workDir, s.dir.path);
}

// The reference is the screen a run without input leaves; when the start-up screen changes
// on purpose, check the .out.png written beside it and copy it over.
TEST(Session, TheScreenOfARunWithoutInputMatchesItsReference)
{
    Session s = RunSession("");
    EXPECT_EQ(s.status, 0);
    ExpectScreenMatches(s.Screen(), "tests/session/platform/idle_screen.png");
}
