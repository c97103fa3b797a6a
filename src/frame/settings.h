// The settings file "config.fil": one row per line, used by the start-up reading, CL and CS.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "frame/outcome.h"

struct Program;

// How a line's text is read and written: integers and reals as shown numbers with a
// trailing blank (" 15 "), texts as they are.
enum class SettingType { Integer, Real, Text };
// The values a setting takes; a line outside them leaves the setting as it was.
// Every number line holds one whole number; an integer is rounded (halves to even) and must
// lie in the 16-bit range; a real must fit the drawing as a 32-bit real.
enum class SettingCheck {
    Any,            // any text
    Colour,         // 0..15 (with 0 left clicks place nothing)
    TextSize,       // not negative (the size as held)
    TextFactor,     // not negative
    DecimalPlaces,  // 0..7
    Distance,       // any that fits the drawing
    Switch,         // -1 on, 0 off; 1 (an older file's on) is read as -1
};
// Who reads the line into its setting.
enum class SettingRead {
    Always,     // start-up and CL
    StartUp,    // start-up only
    Never,      // a reserved line: read and dropped
};
// What CS writes on the line.
enum class SettingWrite {
    Setting,    // the setting's value
    Kept,       // the old file's line as it was
};

using SettingRef = std::variant<int*, float*, std::string*>;

struct SettingRow {
    int line;
    SettingType type;
    SettingRef (*setting)(Program&);  // null for a reserved line
    float unit;                       // the setting holds the file's value times this
    SettingCheck check;
    SettingRead read;
    SettingWrite write;
};

inline constexpr int ConfigLines = 16;

// All rows, line 1 first.
std::span<const SettingRow> SettingRows();
// The lines of "config.fil" (the working directory's, else the shipped one), without line
// ends; fewer than 16 when the file is short, none when it is missing or unreadable.
std::vector<std::string> ReadConfigLines(Program& p);
// Sets the row's setting from its line's text when the text passes the row's check;
// false (the setting unchanged) otherwise.
bool ReadSetting(Program& p, const SettingRow& row, const std::string& text);
// The text CS writes on the row's line: the setting's value, or the old line (old holds
// the old file's lines). A line the old file lacks is written from its setting when it
// has one, else as 0 or empty.
std::string WrittenLine(Program& p, const SettingRow& row, const std::vector<std::string>& old);
// The 16 lines CS writes, each ended by a newline.
std::string ConfigFileText(Program& p, const std::vector<std::string>& old);
// Reads the file's lines into the settings the reading takes (start-up: lines 1..15 with
// the working directory; CL: all but the working directory).
enum class ConfigRead { StartUp, Reload };
void ApplyConfigLines(Program& p, const std::vector<std::string>& lines, ConfigRead reading);

// CS: writes the settings into "config.fil", keeping the reserved lines and line 15.
Outcome Cmd_CS(Program& p);
// CL: reads "config.fil" again and regenerates the screen.
Outcome Cmd_CL(Program& p);
