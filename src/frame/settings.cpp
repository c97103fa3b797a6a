// The settings file: its rows, and reading and writing a line of it.
#include "frame/settings.h"

#include <cmath>
#include <fstream>
#include <optional>

#include "numbers.h"
#include "platform/dir.h"
#include "platform/plandor_assert.h"
#include "program.h"
#include "text/text.h"

namespace {

using Read = SettingRead;
using Write = SettingWrite;
using Type = SettingType;
using Check = SettingCheck;

// One row per line of the file. A setting keeps its value until a line gives it a valid one.
const SettingRow Rows[] = {
    //line type           setting                                                                  unit    check                  read           write
    { 1,  Type::Integer, [](Program& p) -> SettingRef { return &p.current.CurrentColour; },        1.0f,   Check::Colour,         Read::Always,  Write::Setting },
    { 2,  Type::Real,    [](Program& p) -> SettingRef { return &p.textSettings.TextSize; },        0.125f, Check::TextSize,       Read::Always,  Write::Setting },
    { 3,  Type::Real,    [](Program& p) -> SettingRef { return &p.textSettings.TextWidthFactor; }, 1.0f,   Check::TextFactor,     Read::Always,  Write::Setting },
    { 4,  Type::Real,    [](Program& p) -> SettingRef { return &p.textSettings.TextLineSpacing; }, 1.0f,   Check::TextFactor,     Read::Always,  Write::Setting },
    { 5,  Type::Text,    [](Program& p) -> SettingRef { return &p.dimension.Units; },              1.0f,   Check::Any,            Read::Always,  Write::Setting },
    { 6,  Type::Integer, [](Program& p) -> SettingRef { return &p.dimension.DecimalPlaces; },      1.0f,   Check::DecimalPlaces,  Read::Always,  Write::Setting },
    { 7,  Type::Integer, nullptr,                                                                  1.0f,   Check::Any,            Read::Never,   Write::Kept    },
    { 8,  Type::Real,    nullptr,                                                                  1.0f,   Check::Any,            Read::Never,   Write::Kept    },
    { 9,  Type::Real,    nullptr,                                                                  1.0f,   Check::Any,            Read::Never,   Write::Kept    },
    { 10, Type::Integer, nullptr,                                                                  1.0f,   Check::Any,            Read::Never,   Write::Kept    },
    { 11, Type::Real,    [](Program& p) -> SettingRef { return &p.dimension.Away; },               1.0f,   Check::Distance,       Read::Always,  Write::Setting },
    { 12, Type::Real,    [](Program& p) -> SettingRef { return &p.dimension.Toward; },             1.0f,   Check::Distance,       Read::Always,  Write::Setting },
    { 13, Type::Integer, [](Program& p) -> SettingRef { return &p.dimension.Stretch; },            1.0f,   Check::Switch,         Read::Always,  Write::Setting },
    { 14, Type::Text,    nullptr,                                                                  1.0f,   Check::Any,            Read::Never,   Write::Kept    },
    { 15, Type::Text,    [](Program& p) -> SettingRef { return &p.config.WorkingDirectory; },      1.0f,   Check::Any,            Read::StartUp, Write::Kept    },
    { 16, Type::Text,    nullptr,                                                                  1.0f,   Check::Any,            Read::Never,   Write::Kept    },
};

constexpr int LowestPen = 0;   // colour 0: left clicks place nothing
constexpr int HighestPen = 15;

// Judges the value as it will be stored, after CheckedValue has rounded or scaled it. Text rows
// never come here, because ReadSetting stores their text before any check. The switch has no
// default: the return after it refuses a value that matches no listed check.
bool TakesValue(Check check, double held)
{
    switch (check) {
    case Check::Any: return true;
    case Check::Colour: return held >= LowestPen && held <= HighestPen;
    case Check::TextSize: return TextSizeFits(held);
    case Check::TextFactor: return TextFactorFits(held);
    case Check::DecimalPlaces: return DecimalPlacesFit(held);
    case Check::Distance: return FitsDrawing(held);
    // Exact comparison works on this double because the switch row is an Integer row, so its value
    // was rounded first.
    case Check::Switch: return held == -1 || held == 0 || held == 1;
    }
    return false;
}

// The value the line gives the row's setting (as held: the text size internal), or false
// when the row refuses it.
bool CheckedValue(const SettingRow& row, const std::string& text, double& value)
{
    // Text that gives no number is refused here, before value is touched.
    const std::optional<double> read = ReadWholeNumber(text);
    if (!read) {
        return false;
    }
    value = *read;
    if (row.type == Type::Integer) {
        // Written as a negated less-than so that a NaN, which fails every comparison, is refused
        // too. 32768 and -32768 are both out.
        if (!(std::fabs(value) < 32768.0)) {
            return false;
        }
        // Rounding comes before the row's check, so the check sees what would be stored: for the
        // colour row 14.5 becomes 14 and passes, while 15.5 becomes 16 and is refused.
        value = static_cast<double>(RoundHalfEven(value));
        return TakesValue(row.check, value);
    }
    // The file's number turns into the held one before the checks: a text size line of 8 with unit
    // 0.125 is tested and stored as 1.
    value *= row.unit;
    return FitsDrawing(value) && TakesValue(row.check, value);
}

}  // namespace

// The span views the static table, so it stays valid for the whole run and copies nothing.
std::span<const SettingRow> SettingRows()
{
    return Rows;
}

std::vector<std::string> ReadConfigLines(Program& p)
{
    std::vector<std::string> lines;
    std::ifstream in(DataFilePath(p.sys, "config.fil"));
    std::string line;
    while (lines.size() < ConfigLines && in && std::getline(in, line)) {
        // getline drops only the newline. A carriage return left from a CR LF line end would
        // otherwise become part of a text setting such as Units.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The pointer type held by the SettingRef decides how the value is stored, while row.type decides
// how it is parsed, so the two must agree in each row of the table.
bool ReadSetting(Program& p, const SettingRow& row, const std::string& text)
{
    PLANDOR_ASSERT(row.setting != nullptr, "a reserved line has no setting to read into");
    const SettingRef ref = row.setting(p);
    // A text row takes its line unchecked; an empty line empties the setting.
    if (std::string* const* s = std::get_if<std::string*>(&ref)) {
        **s = text;
        return true;
    }
    double value = 0;
    if (!CheckedValue(row, text, value)) {
        return false;
    }
    if (row.check == Check::Switch && value != 0) {
        value = -1;  // on is -1; an older file's 1 counts as on
    }
    // The cast to int loses nothing, since an Integer row's value is already rounded and within
    // range.
    if (int* const* i = std::get_if<int*>(&ref)) {
        **i = static_cast<int>(value);
    } else {
        *std::get<float*>(ref) = static_cast<float>(value);
    }
    return true;
}

std::string WrittenLine(Program& p, const SettingRow& row, const std::vector<std::string>& old)
{
    const bool kept = row.write == Write::Kept && static_cast<size_t>(row.line) <= old.size();
    if (kept) {
        return old[row.line - 1];
    }
    // Reached by a reserved row only when the old file is too short to hold its line.
    if (row.setting == nullptr) {
        return row.type == Type::Text ? "" : " 0 ";
    }
    const SettingRef ref = row.setting(p);
    if (std::string* const* s = std::get_if<std::string*>(&ref)) {
        return **s;
    }
    if (int* const* i = std::get_if<int*>(&ref)) {
        return FormatNumber(static_cast<float>(**i)) + " ";
    }
    // Dividing by the unit undoes the scaling done on reading: a held text size of 1 is written as
    // 8.
    return FormatNumber(*std::get<float*>(ref) / row.unit) + " ";
}

std::string ConfigFileText(Program& p, const std::vector<std::string>& old)
{
    std::string text;
    for (const SettingRow& row : Rows) {
        text += WrittenLine(p, row, old) + "\n";
    }
    return text;
}

// Reserved rows are marked Never and so are skipped, which keeps ReadSetting's assertion
// satisfied.
void ApplyConfigLines(Program& p, const std::vector<std::string>& lines, ConfigRead reading)
{
    for (const SettingRow& row : Rows) {
        const bool reads = row.read == Read::Always || (row.read == Read::StartUp && reading == ConfigRead::StartUp);
        // Settings whose lines lie beyond the end of a short file keep their values.
        if (reads && static_cast<size_t>(row.line) <= lines.size()) {
            // The result is ignored on purpose of the row rule: a refused line leaves its own
            // setting alone and the remaining rows are still read.
            ReadSetting(p, row, lines[row.line - 1]);
        }
    }
}
