// The state dump. Reals are written as the shortest text that reads back as the same 32-bit
// value; texts byte by byte, bytes above 126 as \u00XX (so each stays one character).
#include "dump.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/number_chars.h"
#include "program.h"

namespace {

// Infinity and NaN have no JSON number form, so they become null, and a list holding one keeps its
// length.
std::string Real(float value)
{
    if (!std::isfinite(value)) {
        return "null";
    }
    return ShortestText(value);
}

std::string Int(long value)
{
    return std::to_string(value);
}

std::string Bool(bool value)
{
    return value ? "true" : "false";
}

// Serves keys as well as values. The result carries its own quotes, so callers insert it as it is.
std::string Str(const std::string& text)
{
    std::string out = "\"";
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 32 || c > 126) {
            // An escape is six characters plus the terminating zero. A byte never needs more than
            // the four padded hex digits, so eight is enough.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
        } else {
            out.push_back(ch);
        }
    }
    return out + "\"";
}

// The length comes from the array type, so a record always shows all its fields, on one line.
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
    // The spaces before each key. Close takes the shallower indent of the line that holds the
    // closing brace.
    std::string indent;

    // The value goes in as it stands, so it must already be JSON text: the result of Real, Int,
    // Bool, Str, a list or another object's Close. Pairs appear in call order, and an empty text
    // marks the first pair, which gets no comma before it.
    void Add(const char* key, const std::string& value)
    {
        text += (text.empty() ? "" : ",\n") + indent + Str(key) + ": " + value;
    }
    std::string Close(const std::string& outer) const { return "{\n" + text + "\n" + outer + "}"; }
};

// The indent is that of the closing bracket; records sit two spaces deeper. Each record must
// already be finished JSON text.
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
    // The sign is tested before the size is compared as a long; a negative index must not reach
    // the subscript.
    return i >= 0 && i < static_cast<long>(array.size()) ? array[i] : 0.0f;
}

// An array saved in expanded memory holds slots 1.. as its elements 0..
float Saved(const Program& p, int handle, long slot)
{
    // A lookup that adds nothing: an unknown handle reads as 0. Slot 1 is element 0, and slot 0
    // becomes -1, which At also answers with 0.
    auto found = p.sys.ems.handles.find(handle);
    return found == p.sys.ems.handles.end() ? 0.0f : At(found->second.data, slot - 1);
}

// Tells a slot that is really there from the 0 Saved gives for a missing one. With 100 elements,
// slots 1 to 100 exist and 101 does not.
bool SavedHas(const Program& p, int handle, long slot)
{
    auto found = p.sys.ems.handles.find(handle);
    return found != p.sys.ems.handles.end() && slot >= 1 && slot <= static_cast<long>(found->second.data.size());
}

// Where each store sits. A text pass of a window operation puts the strokes in the line
// arrays and the line records in the stroke arrays (in conventional memory) or in expanded
// memory, with the counts (and in conventional memory the capacities) exchanged.
struct Stores {
    // Borrowed pointers into the program's own vectors: they hold only while those vectors are
    // neither resized nor destroyed.
    const std::vector<float>* lineFields[6];   // X1, Y1, X2, Y2, Pen, Layer; null while in expanded memory
    const std::vector<float>* textFields[5];   // X1, Y1, X2, Y2, Layer; null while in expanded memory
    long lineCount, lineCapacity, textCount, textCapacity;
};

// Works out the arrangement once, so that the record readers need only test a field pointer for
// null: non-null means read that array, null means go to the expanded memory handles.
Stores Locate(const Program& p)
{
    const LineStore& ls = p.lines;
    const TextStore& ts = p.text;
    const bool exchanged = ls.TextExchanged;
    // Only without expanded text do the two sets of arrays trade places, and only then do the
    // capacities follow.
    const bool arraysExchanged = exchanged && !ts.ExpandedText;
    Stores s{};
    // The counts are exchanged in both forms of the pass. With LineCount 40 and TextCount 12
    // during one, the dump reports 12 lines and 40 strokes.
    s.lineCount = exchanged ? ts.TextCount : ls.LineCount;
    s.textCount = exchanged ? ls.LineCount : ts.TextCount;
    s.lineCapacity = arraysExchanged ? ts.TextCapacity : ls.LineCapacity;
    s.textCapacity = arraysExchanged ? ls.LineCapacity : ts.TextCapacity;
    // The pens never leave the Pen array.
    const std::vector<float>* lineArrays[6] = {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen, &ls.Layer};
    // Pen is listed here too, so index k means the same field in both tables.
    const std::vector<float>* strokeArrays[6] = {&ts.X1, &ts.Y1, &ts.X2, &ts.Y2, &ls.Pen, &ts.Layer};
    const std::vector<float>* const* linesAt = arraysExchanged ? strokeArrays : lineArrays;
    // Strokes swapped in from expanded memory occupy the line arrays, just as they do after an
    // exchange in conventional memory.
    const std::vector<float>* const* textAt = arraysExchanged || ts.swappedIn ? lineArrays : strokeArrays;
    for (int k = 0; k < 6; ++k) {
        // Index 4 is the pen, which stays readable in place while the other five fields are away.
        s.lineFields[k] = ts.swappedIn && k != 4 ? nullptr : linesAt[k];
    }
    // Strokes have no pen, so their fifth field, the layer, skips index 4 and takes index 5 of the
    // tables.
    const int strokeField[5] = {0, 1, 2, 3, 5};
    for (int k = 0; k < 5; ++k) {
        bool inExpanded = ts.ExpandedText && !ts.swappedIn;
        s.textFields[k] = inExpanded ? nullptr : textAt[strokeField[k]];
    }
    return s;
}

// Line record i; while the strokes are swapped in, the lines wait in expanded memory
// (their pens stay in the Pen array).
std::array<float, 6> LineRecord(const Program& p, const Stores& s, long i)
{
    // One handle per field, in the order of lineFields. The entry for the pen is never used, as
    // that pointer is never null.
    const int* h = p.text.lineHandles;
    std::array<float, 6> r{};
    for (int k = 0; k < 6; ++k) {
        r[k] = s.lineFields[k] != nullptr ? At(*s.lineFields[k], i) : Saved(p, h[k], i);
    }
    return r;
}

// Text stroke i: in the text arrays, in expanded memory, or in the line arrays.
std::array<float, 5> TextRecord(const Program& p, const Stores& s, long i)
{
    // These handles follow the five stroke fields, so the layer's is at index 4, not 5 as in a
    // line record.
    const int* h = p.text.handles;
    std::array<float, 5> r{};
    for (int k = 0; k < 5; ++k) {
        r[k] = s.textFields[k] != nullptr ? At(*s.textFields[k], i) : Saved(p, h[k], i);
    }
    return r;
}

void AddLines(const Program& p, const Stores& s, Object& o)
{
    const LineStore& ls = p.lines;
    o.Add("line_count", Int(s.lineCount));
    o.Add("line_capacity", Int(s.lineCapacity));
    o.Add("block_slots", Int(ls.BlockSlots));
    o.Add("blocks_loaded", Int(ls.BlocksLoaded));
    std::vector<std::string> rows;
    // Records are numbered from 1; slot 0 is not part of the drawing and is left out.
    for (long i = 1; i <= s.lineCount; ++i) {
        rows.push_back(RealList(LineRecord(p, s, i)));
    }
    o.Add("lines", RecordList(rows, "  "));
    // The slot just past the last record, shown with whatever it holds, or null when there is no
    // such slot. With 3 lines and a capacity of 3, slot 4 is beyond the store and gives null.
    long after = s.lineCount + 1;
    // The two bounds differ by one: an array in memory has a slot 0, so size n ends at slot n - 1,
    // while a saved array of n elements ends at slot n. Only X1 is tested; a shorter field reads
    // as 0.
    bool afterExists = after <= s.lineCapacity &&
                       (s.lineFields[0] == nullptr ? SavedHas(p, p.text.lineHandles[0], after)
                                                   : after < static_cast<long>(s.lineFields[0]->size()));
    o.Add("line_after", afterExists ? RealList(LineRecord(p, s, after)) : "null");
}

void AddTextAndCircles(const Program& p, const Stores& s, Object& o)
{
    o.Add("text_count", Int(s.textCount));
    o.Add("text_capacity", Int(s.textCapacity));
    o.Add("expanded_text", Bool(p.text.ExpandedText));
    std::vector<std::string> rows;
    for (long i = 1; i <= s.textCount; ++i) {
        rows.push_back(RealList(TextRecord(p, s, i)));
    }
    o.Add("text", RecordList(rows, "  "));
    const CircleTable& ct = p.circles;
    o.Add("circle_count", Int(ct.CircleCount));
    rows.clear();
    for (long i = 1; i <= ct.CircleCount; ++i) {
        // The layer is converted to float to share a list with the other fields, with the bound At
        // would apply; i starts at 1, so only the upper end needs testing.
        float layer = i < static_cast<long>(ct.Layer.size()) ? static_cast<float>(ct.Layer[i]) : 0.0f;
        rows.push_back(RealList(std::array<float, 4>{At(ct.CentreX, i), At(ct.CentreY, i), At(ct.Radius, i), layer}));
    }
    o.Add("circles", RecordList(rows, "  "));
}

// Each block with its lines from the bottom slot up to the top one.
void AddBlocks(const Program& p, const Stores& s, Object& o)
{
    std::vector<std::string> rows;
    for (const Block& b : p.blocks.blocks) {
        std::vector<std::string> lines;
        // Only the listing is clamped; top and bottom are written below as stored. With a capacity
        // of 500, a block from 498 to 510 lists slots 498 to 500 but still shows 510. A top below
        // the bottom gives an empty list.
        long bottom = std::max(b.bottom, 1);
        long top = std::min<long>(b.top, s.lineCapacity);
        for (long i = bottom; i <= top; ++i) {
            std::array<float, 6> r = LineRecord(p, s, i);
            // The layer, r[5], is left out of block lines, so these rows have five numbers where
            // the main line list has six.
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
    // This flag lives in the loop state, not in the dimension settings it is grouped with here.
    dimension.Add("arrow_pending", Bool(p.loop.ArrowRequest));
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
    // Both values 0 is how the point dialogue tells that no typed point is waiting.
    o.Add("pending", RealList(std::array<float, 2>{p.loop.PendingX, p.loop.PendingY}));
    o.Add("char_serial", Int(p.textSettings.CharSerial));
}

void AddCalculatorAndPlatform(const Program& p, Object& o)
{
    const Calculator& c = p.calculator;
    Object calc{"", "    "};
    calc.Add("entry1", Str(c.Entry1));
    calc.Add("entry2", Str(c.Entry2));
    calc.Add("active", Int(c.ActiveEntry));
    // Written as the enumerator's number, so reordering that enum changes the dump.
    calc.Add("pending_op", Int(static_cast<int>(c.PendingOp)));
    calc.Add("display", Str(c.CalcDisplay));
    calc.Add("memory", RealList(c.Memory));
    calc.Add("store_pending", Bool(c.StorePending));
    calc.Add("recall_pending", Bool(c.RecallPending));
    o.Add("calculator", calc.Close("  "));

    const PointerDriver& d = p.sys.pointer;
    Object pointer{"", "    "};
    pointer.Add("x", Int(d.x));
    pointer.Add("y", Int(d.y));
    // Built by hand because RealList takes only floats, and these are whole numbers.
    pointer.Add("x_range", "[" + Int(d.xMin) + ", " + Int(d.xMax) + "]");
    pointer.Add("y_range", "[" + Int(d.yMin) + ", " + Int(d.yMax) + "]");
    o.Add("pointer", pointer.Close("  "));
    o.Add("video_mode", Int(p.sys.kit.videoMode));
    o.Add("tones", Int(p.sys.tones));
}

} // namespace

std::string DumpJson(const Program& p)
{
    Object o{"", "  "};
    // Located once and shared by the three store writers, so lines, strokes and blocks are read
    // under the same arrangement. The program is const throughout: dumping does not alter the
    // state.
    const Stores stores = Locate(p);
    AddLines(p, stores, o);
    AddTextAndCircles(p, stores, o);
    AddBlocks(p, stores, o);
    AddSettings(p, o);
    AddFrame(p, o);
    AddCalculatorAndPlatform(p, o);
    return o.Close("") + "\n";
}

// On failure returns false with the path and the system's reason in error; on success error is
// left untouched. The text is built in full before the file is opened.
bool WriteDump(const Program& p, const std::string& path, std::string& error)
{
    std::string text = DumpJson(p);
    // Binary mode keeps each newline a single byte on every platform; an existing file is
    // replaced.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write the dump " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close comes first in the condition, so the file is closed even after a short write.
    // Buffered bytes may reach the disk only at this point, so a failed close counts as a failed
    // dump.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        error = "cannot write the dump " + path + ": " + std::strerror(errno);
    }
    return ok;
}
