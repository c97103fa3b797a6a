// Block files: reading one into a new block (BL) and writing a loaded block (BS).
//
// The layout, as BS writes it and BL reads it back exactly:
//     3
//     15,-10,-5,10,-5
//     15.204,10,-5,10,5
//     7,0,0,2.5,1e+20
// The first number is the count of lines; then each line's pen (colour + line type / 1000)
// and its two end points relative to the block's reference point. BL reads any numbers
// separated by commas, blanks, tabs or line ends (a DOS end-of-file mark ends the text);
// BS writes each value as the shortest decimal that reads back to the same 32-bit value.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "blocks/blocks.h"
#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/number_chars.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

constexpr int MostBlockLines = 32767;                   // the 16-bit count of the store
constexpr std::uintmax_t LargestBlockFile = 16u << 20;  // far more than 32767 lines take
constexpr char EndOfFileMark = '\x1a';

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The fields of the text: separated by blanks and line ends, or by one comma with blanks
// around it. Nothing when a comma has no field on one of its sides.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view text, std::size_t most)
{
    const std::size_t mark = text.find(EndOfFileMark);
    if (mark != std::string_view::npos) {
        text = text.substr(0, mark);
    }
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    bool fieldDue = false;  // a comma was read
    for (;;) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            return fieldDue ? std::nullopt : std::optional(fields);
        }
        if (text[i] == ',' || fields.size() == most) {
            return std::nullopt;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i]) && text[i] != ',') {
            ++i;
        }
        fields.push_back(text.substr(start, i - start));
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        fieldDue = i < text.size() && text[i] == ',';
        if (fieldDue) {
            ++i;
        }
    }
}

// A decimal number: a sign, digits with at most one decimal point, an exponent; nothing else
// (no names of infinities, no hexadecimal). Rounded once, straight to 32 bits.
std::optional<float> ReadField(std::string_view field)
{
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        ++i;
    }
    const std::string_view magnitude = field.substr(i);
    std::size_t digits = 0, points = 0, j = 0;
    for (; j < magnitude.size() && (std::isdigit(static_cast<unsigned char>(magnitude[j])) || magnitude[j] == '.'); ++j) {
        (magnitude[j] == '.' ? points : digits) += 1;
    }
    if (digits == 0 || points > 1) {
        return std::nullopt;
    }
    if (j < magnitude.size()) {
        if (magnitude[j] != 'e' && magnitude[j] != 'E') {
            return std::nullopt;
        }
        std::size_t k = j + 1;
        if (k < magnitude.size() && (magnitude[k] == '+' || magnitude[k] == '-')) {
            ++k;
        }
        if (k == magnitude.size()) {
            return std::nullopt;
        }
        for (; k < magnitude.size(); ++k) {
            if (!std::isdigit(static_cast<unsigned char>(magnitude[k]))) {
                return std::nullopt;
            }
        }
    }
    float value = 0.0f;
    const char* first = magnitude.data();
    const char* last = first + magnitude.size();
    const NumberRead read = ReadNumber(first, last, value, NumberForm::General);
    if (read.ec != std::errc() || read.ptr != last) {
        return std::nullopt;
    }
    if (field[0] == '-') {
        value = -value;
    }
    if (!FitsDrawing(value)) {
        return std::nullopt;
    }
    return value;
}

void AppendNumber(std::string& out, float value)
{
    out += ShortestText(value);
}

// The text of a host file; nothing when it is no regular file, cannot be read or is far
// larger than any block file.
std::optional<std::string> ReadText(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > LargestBlockFile ||
        error) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

// A message that waits for a key, then is erased.
void ShowUntilKey(Program& p, const std::string& message)
{
    PromptMessage(p, message, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    WaitKey(p.sys);
    PromptMessage(p, message, Colour::Black, PromptRow::Question, PointerAround::Keep);
}

}  // namespace

std::optional<std::vector<BlockLine>> ParseBlockText(std::string_view text)
{
    const std::optional<std::vector<std::string_view>> fields = SplitFields(text, 1 + 5 * MostBlockLines);
    if (!fields || fields->empty()) {
        return std::nullopt;
    }
    const std::optional<float> count = ReadField((*fields)[0]);
    if (!count || *count < 0.0f || *count > static_cast<float>(MostBlockLines) ||
        *count != static_cast<float>(static_cast<int>(*count))) {
        return std::nullopt;
    }
    const int n = static_cast<int>(*count);
    if (fields->size() != 1 + 5 * static_cast<std::size_t>(n)) {
        return std::nullopt;
    }
    std::vector<BlockLine> lines;
    lines.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float v[5];
        for (int f = 0; f < 5; ++f) {
            const std::optional<float> value = ReadField((*fields)[1 + 5 * static_cast<std::size_t>(i) + f]);
            if (!value) {
                return std::nullopt;
            }
            v[f] = *value;
        }
        lines.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    return lines;
}

std::string EncodeBlock(const Program& p, int k)
{
    const Block& block = p.blocks.blocks[static_cast<std::size_t>(k - 1)];
    const LineStore& ls = p.lines;
    std::string out = std::to_string(BlockLineCount(block)) + "\n";
    for (int i = block.bottom; i <= block.top; ++i) {
        const float values[5] = {ls.Pen[i], ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i]};
        for (int f = 0; f < 5; ++f) {
            if (f > 0) {
                out += ',';
            }
            AppendNumber(out, values[f]);
        }
        out += '\n';
    }
    return out;
}

std::string BlockNameOfFile(std::string_view fileName)
{
    const std::size_t slash = fileName.rfind('\\');
    const std::string_view last = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    return UpperCase(last.substr(0, last.find('.')));
}

// The lowest slot of the new block must lie above the drawing's lines.
bool LoadBlockLines(Program& p, const std::string& name, const std::vector<BlockLine>& lines)
{
    const long bottom = static_cast<long>(NextBlockSlot(p)) - static_cast<long>(lines.size()) + 1;
    if (p.lines.LineCount >= bottom) {
        return false;
    }
    OpenBlock(p, name);
    // The file lists the block from its bottom slot up; the block grows downwards.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        AppendBlockLine(p, line->pen, line->x1, line->y1, line->x2, line->y2);
    }
    return true;
}

// A file that names no block (".BLK") or names one already loaded is refused with a beep.
void LoadBlockFile(Program& p, const std::string& picked, bool typed)
{
    const std::string fileName = typed ? picked + ".BLK" : picked;
    const std::string path = HostPath(p.sys, fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        ShowUntilKey(p, "File (" + fileName + ")" + " not found");
        return;
    }
    if (p.lines.BlocksLoaded >= MostBlocks) {
        RefuseBlockStep(p, TooManyComponents, 2);
        return;
    }
    const std::string name = BlockNameOfFile(fileName);
    if (name.empty() || FindBlock(p, name) != 0) {
        RefusalBeep(p.sys);
        return;
    }
    const std::optional<std::string> text = ReadText(path);
    const std::optional<std::vector<BlockLine>> lines = text ? ParseBlockText(*text) : std::nullopt;
    if (!lines) {
        RefusalBeep(p.sys);
        ShowUntilKey(p, "Cannot read (" + fileName + ")");
        return;
    }
    if (!LoadBlockLines(p, name, *lines)) {
        RefuseBlockStep(p, "Not enough memory", 2);
        return;
    }
    DrawUsageStatus(p);
}

void SaveBlockAs(Program& p, const std::string& name)
{
    const int k = FindBlock(p, p.blocks.SaveChoice);
    if (name.empty() || k == 0) {
        return;
    }
    const std::string fileName = name + ".BLK";
    if (const SaveResult saved = ReplaceFile(HostPath(p.sys, fileName), EncodeBlock(p, k)); !saved) {
        ReportSaveFailure(p, fileName, saved.error);
    }
}

Outcome Cmd_BL(Program& p)
{
    return FileCommand(p, BlockLoadFiles);
}

// No block loaded: nothing to save, a beep. A typed name that is no loaded block: a beep.
Outcome Cmd_BS(Program& p)
{
    if (p.lines.BlocksLoaded == 0) {
        RefusalBeep(p.sys);
        return Outcome::Cancelled;
    }
    const PickedName picked = PickBlockName(p);
    if (picked.end != PickEnd::Chosen) {
        return Outcome::Cancelled;
    }
    if (FindBlock(p, picked.name) == 0) {
        RefusalBeep(p.sys);
        return Outcome::Cancelled;
    }
    p.blocks.SaveChoice = picked.name;
    const Outcome outcome = FileCommand(p, BlockSaveFiles);
    p.blocks.SaveChoice.clear();
    return outcome;
}
