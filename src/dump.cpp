// The state dump. Reals are written as the shortest text that reads back as the same 32-bit
// value; texts byte by byte, bytes above 126 as \u00XX (so each stays one character).
#include "dump.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "program.h"

namespace {

std::string Real(float value)
{
    if (!std::isfinite(value)) {
        return "null";
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Int(long value)
{
    return std::to_string(value);
}

std::string Bool(bool value)
{
    return value ? "true" : "false";
}

std::string Str(const std::string& text)
{
    std::string out = "\"";
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 32 || c > 126) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
        } else {
            out.push_back(ch);
        }
    }
    return out + "\"";
}

template <size_t N>
std::string RealList(const std::array<float, N>& values)
{
    std::string out = "[";
    for (size_t i = 0; i < N; ++i) {
        out += (i ? ", " : "") + Real(values[i]);
    }
    return out + "]";
}

// Builds `"key": value` pairs into one object.
struct Object {
    std::string text;
    std::string indent;

    void Add(const char* key, const std::string& value)
    {
        text += (text.empty() ? "" : ",\n") + indent + Str(key) + ": " + value;
    }
    std::string Close(const std::string& outer) const { return "{\n" + text + "\n" + outer + "}"; }
};

std::string RecordList(const std::vector<std::string>& records, const std::string& indent)
{
    if (records.empty()) {
        return "[]";
    }
    std::string out = "[\n";
    for (size_t i = 0; i < records.size(); ++i) {
        out += indent + "  " + records[i] + (i + 1 < records.size() ? ",\n" : "\n");
    }
    return out + indent + "]";
}

// A slot of an array, 0 when the array does not reach it.
float At(const std::vector<float>& array, long i)
{
    return i >= 0 && i < static_cast<long>(array.size()) ? array[i] : 0.0f;
}

// An array saved in expanded memory holds slots 1.. as its elements 0..
float Saved(const Program& p, int handle, long slot)
{
    auto found = p.sys.ems.handles.find(handle);
    return found == p.sys.ems.handles.end() ? 0.0f : At(found->second.data, slot - 1);
}

bool SavedHas(const Program& p, int handle, long slot)
{
    auto found = p.sys.ems.handles.find(handle);
    return found != p.sys.ems.handles.end() && slot >= 1 && slot <= static_cast<long>(found->second.data.size());
}

// Line record i; while the strokes are swapped in, the lines wait in expanded memory
// (their pens stay in the Pen array).
std::array<float, 6> LineRecord(const Program& p, long i)
{
    const LineStore& ls = p.lines;
    if (p.text.swappedIn) {
        const int* h = p.text.lineHandles;
        return {Saved(p, h[0], i), Saved(p, h[1], i), Saved(p, h[2], i), Saved(p, h[3], i), At(ls.Pen, i),
                Saved(p, h[5], i)};
    }
    return {At(ls.X1, i), At(ls.Y1, i), At(ls.X2, i), At(ls.Y2, i), At(ls.Pen, i), At(ls.Layer, i)};
}

// Text stroke i: in the text arrays, in expanded memory, or in the line arrays while swapped in.
std::array<float, 5> TextRecord(const Program& p, long i)
{
    const TextStore& ts = p.text;
    const LineStore& ls = p.lines;
    if (ts.swappedIn) {
        return {At(ls.X1, i), At(ls.Y1, i), At(ls.X2, i), At(ls.Y2, i), At(ls.Layer, i)};
    }
    if (ts.ExpandedText) {
        const int* h = ts.handles;
        return {Saved(p, h[0], i), Saved(p, h[1], i), Saved(p, h[2], i), Saved(p, h[3], i), Saved(p, h[4], i)};
    }
    return {At(ts.X1, i), At(ts.Y1, i), At(ts.X2, i), At(ts.Y2, i), At(ts.Layer, i)};
}

void AddLines(const Program& p, Object& o)
{
    const LineStore& ls = p.lines;
    o.Add("line_count", Int(ls.LineCount));
    o.Add("line_capacity", Int(ls.LineCapacity));
    o.Add("block_slots", Int(ls.BlockSlots));
    o.Add("blocks_loaded", Int(ls.BlocksLoaded));
    std::vector<std::string> rows;
    for (long i = 1; i <= ls.LineCount; ++i) {
        rows.push_back(RealList(LineRecord(p, i)));
    }
    o.Add("lines", RecordList(rows, "  "));
    long after = static_cast<long>(ls.LineCount) + 1;
    bool afterExists = after <= ls.LineCapacity &&
                       (p.text.swappedIn ? SavedHas(p, p.text.lineHandles[0], after)
                                         : after < static_cast<long>(ls.X1.size()));
    o.Add("line_after", afterExists ? RealList(LineRecord(p, after)) : "null");
}

void AddTextAndCircles(const Program& p, Object& o)
{
    const TextStore& ts = p.text;
    o.Add("text_count", Int(ts.TextCount));
    o.Add("text_capacity", Int(ts.TextCapacity));
    o.Add("expanded_text", Bool(ts.ExpandedText));
    std::vector<std::string> rows;
    for (long i = 1; i <= ts.TextCount; ++i) {
        rows.push_back(RealList(TextRecord(p, i)));
    }
    o.Add("text", RecordList(rows, "  "));
    const CircleTable& ct = p.circles;
    o.Add("circle_count", Int(ct.CircleCount));
    rows.clear();
    for (long i = 1; i <= ct.CircleCount; ++i) {
        float layer = i < static_cast<long>(ct.Layer.size()) ? static_cast<float>(ct.Layer[i]) : 0.0f;
        rows.push_back(RealList(std::array<float, 4>{At(ct.CentreX, i), At(ct.CentreY, i), At(ct.Radius, i), layer}));
    }
    o.Add("circles", RecordList(rows, "  "));
}

// Each block with its lines from the bottom slot up to the top one.
void AddBlocks(const Program& p, Object& o)
{
    std::vector<std::string> rows;
    for (const Block& b : p.blocks.blocks) {
        std::vector<std::string> lines;
        long bottom = std::max(b.bottom, 1);
        long top = std::min(b.top, p.lines.LineCapacity);
        for (long i = bottom; i <= top; ++i) {
            std::array<float, 6> r = LineRecord(p, i);
            lines.push_back(RealList(std::array<float, 5>{r[0], r[1], r[2], r[3], r[4]}));
        }
        Object block{"", "      "};
        block.Add("name", Str(b.name));
        block.Add("top", Int(b.top));
        block.Add("bottom", Int(b.bottom));
        block.Add("lines", RecordList(lines, "      "));
        rows.push_back(block.Close("    "));
    }
    o.Add("blocks", RecordList(rows, "  "));
}

void AddSettings(const Program& p, Object& o)
{
    const View& v = p.view;
    Object view{"", "    "};
    view.Add("scale", Real(v.ViewScale));
    view.Add("offset_x", Real(v.ViewOffsetX));
    view.Add("offset_y", Real(v.ViewOffsetY));
    view.Add("saved_scale", Real(v.SavedScale));
    view.Add("saved_offset_x", Real(v.SavedOffsetX));
    view.Add("saved_offset_y", Real(v.SavedOffsetY));
    o.Add("view", view.Close("  "));

    Object current{"", "    "};
    current.Add("colour", Int(p.current.CurrentColour));
    current.Add("line_type", Int(p.current.CurrentLineType));
    current.Add("layer", Int(p.current.CurrentLayer));
    o.Add("current", current.Close("  "));

    const TextSettings& t = p.textSettings;
    Object text{"", "    "};
    text.Add("size", Real(t.TextSize));
    text.Add("angle", Real(t.TextAngle));
    text.Add("width_factor", Real(t.TextWidthFactor));
    text.Add("line_spacing", Real(t.TextLineSpacing));
    o.Add("text_settings", text.Close("  "));

    const DimensionSettings& d = p.dimension;
    Object dimension{"", "    "};
    dimension.Add("decimal_places", Int(d.DecimalPlaces));
    dimension.Add("units", Str(d.Units));
    dimension.Add("dim_text_off", Int(d.DimTextOff));
    dimension.Add("placement", Int(d.Placement));
    dimension.Add("away", Real(d.Away));
    dimension.Add("toward", Real(d.Toward));
    dimension.Add("stretch", Int(d.Stretch));
    o.Add("dimension", dimension.Close("  "));

    const LoopState& l = p.loop;
    Object doubleLine{"", "    "};
    doubleLine.Add("mode", Bool(l.DoubleLineMode));
    doubleLine.Add("left", Real(l.DoubleLineLeft));
    doubleLine.Add("right", Real(l.DoubleLineRight));
    doubleLine.Add("segments", Int(l.DoubleSegments));
    o.Add("double_line", doubleLine.Close("  "));

    o.Add("corner_value", Real(p.draw.CornerValue));
    o.Add("block_angle", Real(p.blocks.BlockAngle));
}

void AddFrame(const Program& p, Object& o)
{
    o.Add("drawing_name", Str(p.drawing.DrawingName));
    o.Add("drawing_changed", Bool(p.drawing.DrawingChanged));
    Object side{"", "    "};
    side.Add("shown", Bool(p.menus.SideMenuShown));
    side.Add("number", Int(p.menus.SideMenuNumber));
    o.Add("side_menu", side.Close("  "));
    o.Add("drawing_right", Int(p.screen.DrawingRight));
    o.Add("prompt_text", Str(p.prompt.PromptText));
    o.Add("command_code", Str(p.prompt.CommandCode));
    o.Add("last_command", Str(p.prompt.LastCommand));
    o.Add("click_count", Int(p.loop.ClickCount));
    o.Add("pending", RealList(std::array<float, 2>{p.loop.PendingX, p.loop.PendingY}));
    o.Add("char_serial", Int(p.textSettings.CharSerial));
}

void AddCalculatorAndPlatform(const Program& p, Object& o)
{
    const Calculator& c = p.calculator;
    Object calc{"", "    "};
    calc.Add("entry1", Str(c.entry1));
    calc.Add("entry2", Str(c.entry2));
    calc.Add("active", Int(c.active));
    calc.Add("pending_op", Int(c.pendingOp));
    calc.Add("display", Str(c.display));
    calc.Add("memory", RealList(c.memory));
    calc.Add("store_pending", Bool(c.storePending));
    calc.Add("recall_pending", Bool(c.recallPending));
    o.Add("calculator", calc.Close("  "));

    const PointerDriver& d = p.sys.pointer;
    Object pointer{"", "    "};
    pointer.Add("x", Int(d.x));
    pointer.Add("y", Int(d.y));
    pointer.Add("x_range", "[" + Int(d.xMin) + ", " + Int(d.xMax) + "]");
    pointer.Add("y_range", "[" + Int(d.yMin) + ", " + Int(d.yMax) + "]");
    o.Add("pointer", pointer.Close("  "));
    o.Add("video_mode", Int(p.sys.kit.videoMode));
    o.Add("tones", Int(p.sys.tones));
}

} // namespace

// FIXME: while a window operation has exchanged the text strokes into the line arrays (its
// counts and capacities swapped), the stores are shown as they sit in the arrays.
std::string DumpJson(const Program& p)
{
    Object o{"", "  "};
    AddLines(p, o);
    AddTextAndCircles(p, o);
    AddBlocks(p, o);
    AddSettings(p, o);
    AddFrame(p, o);
    AddCalculatorAndPlatform(p, o);
    return o.Close("") + "\n";
}

bool WriteDump(const Program& p, const std::string& path, std::string& error)
{
    std::string text = DumpJson(p);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write the dump " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        error = "cannot write the dump " + path + ": " + std::strerror(errno);
    }
    return ok;
}
