// Start-up: expanded memory, the title screen, the empty screen layout with its status
// texts, the pointer and the configuration file.
#include <cmath>
#include <fstream>
#include <optional>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/clock.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

namespace {

// A plain crosshair around the hot spot (8, 7), used when "cross.mse" is missing.
const std::array<std::uint16_t, 16> PlainCrosshair = {
    0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0000, 0xFE3F,
    0x0000, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0080, 0x0000,
};

void TitleScreen(Program& p)
{
    Platform& sys = p.sys;
    SetTextStyle(sys, 4, 4, 0);
    ClearArea(sys, 0, 7);
    DrawText(sys, "PLANDOR v2.0", 130, 100, 0, 1);
    SetTextStyle(sys, 1, 1, 0);
    DrawBox(sys, 0, 0, 639, 479, 1, 0);
    DrawBox(sys, 5, 5, 634, 474, 1, 0);
    DrawBox(sys, 125, 135, 516, 140, 1, 0);
    DrawText(sys, "Two-dimensional drafting for the", 130, 150, 0, 1);
    DrawText(sys, "640 x 480 colour screen and a mouse", 130, 168, 0, 1);
    DrawText(sys, p.text.ExpandedText ? "EMS enabled" : "EMS not present", 130, 186, 0, 4);
    DrawText(sys, "press any key to continue", 210, 400, 0, 1);
    Pause(sys, 5);  // a key that ends it is used up; one typed after the 5 seconds is not
}

void ScreenLayout(Program& p)
{
    Platform& sys = p.sys;
    Screen& s = p.screen;
    ClearArea(sys, 0, 0);
    SetTextStyle(sys, 1, 1, 0);
    DrawBox(sys, 0, 400, 280, 479, 2, 0);
    DrawBox(sys, 280, 400, s.DrawingRight, 479, 2, 0);
    DrawBox(sys, 0, 14, s.DrawingRight, 400, 15, 0);
    s.PromptY = 410;
    s.StatusTop = 399;
    SetViewport(sys, 0, 0, 639, 479);
}

// The driver must answer; without one the program cannot be used and ends.
void StartPointer(Program& p)
{
    Platform& sys = p.sys;
    if (!ResetPointer(sys)) {
        DrawText(sys, "System halted, could not find mouse driver ", 10, 100, 0, 14);
        DrawText(sys, "Load your mouse driver then try again (Press any key)", 10, 116, 0, 14);
        WaitKey(sys);
        SetVideoMode(sys, 3);
        throw RunEnded{1};
    }
    SetPointerRange(sys, AxisVertical, 14, 400);
    SetPointerSpeedThreshold(sys, 100);
    SetPointerRange(sys, AxisHorizontal, 0, 639);
    SetPointerSpeedThreshold(sys, 100);
    DrawText(sys, "Enter Command ", 10, p.screen.PromptY, 0, 14);
}

// The lines of "config.fil" start-up and CL take; the others are reserved, read and dropped.
enum class ConfigValue { Colour, TextSize, TextFactor, Units, DecimalPlaces, Distance, Switch, Text };
struct ConfigLine {
    int line;
    ConfigValue kind;
    void (*take)(Program& p, double number, const std::string& text);
};
const ConfigLine ConfigLines[] = {
    {1, ConfigValue::Colour, [](Program& p, double v, const std::string&) { p.current.CurrentColour = static_cast<int>(v); }},
    {2, ConfigValue::TextSize, [](Program& p, double v, const std::string&) { p.textSettings.TextSize = static_cast<float>(v); }},
    {3, ConfigValue::TextFactor, [](Program& p, double v, const std::string&) { p.textSettings.TextWidthFactor = static_cast<float>(v); }},
    {4, ConfigValue::TextFactor, [](Program& p, double v, const std::string&) { p.textSettings.TextLineSpacing = static_cast<float>(v); }},
    {5, ConfigValue::Units, [](Program& p, double, const std::string& t) { p.dimension.Units = t; }},
    {6, ConfigValue::DecimalPlaces, [](Program& p, double v, const std::string&) { p.dimension.DecimalPlaces = static_cast<int>(v); }},
    {11, ConfigValue::Distance, [](Program& p, double v, const std::string&) { p.dimension.Away = static_cast<float>(v); }},
    {12, ConfigValue::Distance, [](Program& p, double v, const std::string&) { p.dimension.Toward = static_cast<float>(v); }},
    {13, ConfigValue::Switch, [](Program& p, double v, const std::string&) { p.dimension.Stretch = static_cast<int>(v); }},
    {15, ConfigValue::Text, [](Program& p, double, const std::string& t) { p.config.WorkingDirectory = t; }},
};

constexpr int LowestPen = 1;   // colour 0 would draw nothing
constexpr int HighestPen = 15;

const ConfigLine* FindConfigLine(int line)
{
    for (const ConfigLine& row : ConfigLines) {
        if (row.line == line) {
            return &row;
        }
    }
    return nullptr;
}

bool IsIntegerLine(ConfigValue kind)
{
    return kind == ConfigValue::Colour || kind == ConfigValue::DecimalPlaces || kind == ConfigValue::Switch;
}

// The value of a number line in the setting's own units (the text size internal), or none
// when the line is no valid value for it. Integer settings take the number rounded (halves
// to even) when it lies in the 16-bit range.
std::optional<double> ConfigNumber(ConfigValue kind, const std::string& line)
{
    const std::optional<double> read = ReadWholeNumber(line);
    if (!read) {
        return std::nullopt;
    }
    double v = *read;
    if (IsIntegerLine(kind)) {
        if (!(std::fabs(v) < 32768.0)) {
            return std::nullopt;
        }
        v = static_cast<double>(RoundHalfEven(v));
    }
    bool valid = false;
    switch (kind) {
    case ConfigValue::Colour: valid = v >= LowestPen && v <= HighestPen; break;
    case ConfigValue::TextSize: valid = TextSizeFits(v * 0.125); break;
    case ConfigValue::TextFactor: valid = TextFactorFits(v); break;
    case ConfigValue::DecimalPlaces: valid = DecimalPlacesFit(v); break;
    case ConfigValue::Distance: valid = FitsDrawing(v); break;
    case ConfigValue::Switch: valid = v == -1 || v == 0; break;
    case ConfigValue::Units:
    case ConfigValue::Text: valid = true; break;
    }
    if (!valid) {
        return std::nullopt;
    }
    return kind == ConfigValue::TextSize ? static_cast<double>(static_cast<float>(v) * 0.125f) : v;
}

void TakeConfigLine(Program& p, const ConfigLine& row, const std::string& line)
{
    if (row.kind == ConfigValue::Units || row.kind == ConfigValue::Text) {
        row.take(p, 0, line);
        return;
    }
    if (const std::optional<double> value = ConfigNumber(row.kind, line)) {
        row.take(p, *value, line);
    }
}

}  // namespace

std::array<std::uint8_t, 64> LoadPointerShape(Program& p, const std::string& name)
{
    std::array<std::uint8_t, 64> shape;
    shape.fill(255);
    std::ifstream in(DataFilePath(p.sys, name));
    for (int k = 0; k < 16; ++k) {
        std::string line;
        std::uint16_t word = PlainCrosshair[k];
        if (in && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            word = 0;
            for (size_t j = 0; j < line.size() && j < 16; ++j) {
                if (line[line.size() - 1 - j] == '1') {
                    word = static_cast<std::uint16_t>(word | (1u << j));
                }
            }
        }
        shape[32 + 2 * k] = static_cast<std::uint8_t>(word & 0xFF);
        shape[33 + 2 * k] = static_cast<std::uint8_t>(word >> 8);
    }
    return shape;
}

// A number line that is not a valid value for its setting (no number, a number the setting
// cannot take) leaves the setting as it is; at start-up that is its initial value.
void ReadConfiguration(Program& p, int count)
{
    std::ifstream in(DataFilePath(p.sys, "config.fil"));
    std::string line;
    for (int n = 1; n <= count && in && std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (const ConfigLine* row = FindConfigLine(n); row != nullptr) {
            TakeConfigLine(p, *row, line);
        }
    }
}

void StartUp(Program& p)
{
    Platform& sys = p.sys;
    // No input read yet: the title's wait is the first, so the time a user (or a script's
    // first wait) lets pass before a key counts against the title's 5 seconds.
    p.loop.IdleSince = TimerValue(sys);
    DetectExpandedMemory(p);
    if (DetectAdapter(sys) != AdapterColourVga) {
        throw RunEnded{1};
    }
    SetVideoMode(sys, 18);
    p.screen.DrawingRight = p.menus.SideMenuShown ? 560 : 639;
    if (!FileExists(sys, "chaiback")) {
        TitleScreen(p);
    }
    ScreenLayout(p);
    StartPointer(p);
    SetPointerShape(sys, 8, 7, LoadPointerShape(p, "cross.mse"));
    ShowPointer(sys);
    DrawMenuBar(p, 0);
    DrawThicknessStatus(p, 14);
    DrawDimTextStatus(p, 14);
    DrawUsageStatus(p);
    DrawDrawingNameStatus(p, 14);
    // FIXME: the calculator keypad is drawn here once the calculator lands.
    SetTextStyle(sys, 1, 1, 2);
    ShowPointer(sys);
    ReadConfiguration(p, 15);
    DrawTextAngleStatus(p, 14);
    DrawTextSizeStatus(p, 14);
    DrawAttributeStatus(p, p.current.CurrentColour);
    if (FileExists(sys, "chaiback")) {
        ReloadHandedBack(p);
    }
    NoteRecoveryFiles(p);
    p.loop.IdleSince = Timer(sys);
}
