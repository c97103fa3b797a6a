// Whole headless sessions: what every run leaves behind, whatever the program draws.
#include <regex>

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

const char* const ShortSession =
    "key space\nclick left 100 100\nclick left 200 150\nclick middle\nmove 300 300\nwait 1\n";

// Every key of the dump and the kind of its value: n number, i integer, s text, b true/false,
// l list, L list or null; objects list their members.
struct DumpKey {
    const char* path;
    char kind;
};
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

bool KindMatches(const nlohmann::json& v, char kind)
{
    switch (kind) {
    case 'n':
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
    EXPECT_EQ(s.dump["pointer"]["x"], 300);
    EXPECT_EQ(s.dump["pointer"]["y"], s.p().sys.pointer.y);
    EXPECT_EQ(s.dump["line_count"].get<int>() + 0u, s.dump["lines"].size());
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
    const std::regex argument(R"( ("(?:[^"\\]|\\["\\]|\\x[0-9A-F]{2})*"|[0-9A-F]{128}|-?\d+(?:\.\d+)?(?:e[-+]?\d+)?))");
    Session s = RunSession(ShortSession);
    ASSERT_FALSE(s.trace.empty());
    for (const std::string& line : s.trace) {
        std::string name = line.substr(0, line.find(' '));
        const Operation* op = nullptr;
        for (const Operation& o : operations) {
            op = name == o.name ? &o : op;
        }
        ASSERT_NE(op, nullptr) << line;
        std::string rest = line.substr(name.size());
        size_t count = 0;
        std::smatch m;
        while (std::regex_search(rest, m, argument, std::regex_constants::match_continuous)) {
            ++count;
            rest = m.suffix();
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
    options.files["sub/readme.txt"] = "placed";
    Session s = RunSession("move 250 250\ndump mid.json\nscreenshot sub/mid.png\nmove 10 300\n", options);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.ReadFile("sub/readme.txt"), "placed");
    nlohmann::json mid = s.DumpFile("mid.json");
    ExpectEveryDumpKey(mid);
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
