// The file dialogue a command runs (FileCommand): what the picker lists or what the
// save-name question settles, and the reader or writer of the chosen name. The command
// table's rows name these values; the bodies hand the same values to FileCommand.
#pragma once

#include <string>

struct Program;

// The file dialogue of the command (FileCommand runs it): none, the picker over files of a
// pattern or over the loaded block names, or the save-name question.
enum class FileUse { None, Picks, PicksBlock, Saves };
// How the picker shows the files it lists: as they are, as plots (LP), or as programs, a
// name without an extension shown as "NAME." (RP).
enum class Listing { Plain, Plots, Programs };
// Reads the chosen file: its DOS name as listed, or as typed (typed true, no extension added).
using FileReader = void (*)(Program& p, const std::string& name, bool typed);
// Writes the file of an accepted save name (without an extension).
using FileWriter = void (*)(Program& p, const std::string& name);
// What the save-name question offers and settles: Drawing offers the drawing's name and
// renames the drawing; Block takes an empty entry as no name; Plain takes it as the drawing's.
enum class SaveNaming { Plain, Drawing, Block };
struct Files {
    FileUse use = FileUse::None;
    const char* pattern = "";         // what the picker lists (Picks only)
    FileReader reader = nullptr;      // Picks: null hands the name back unread
    FileWriter writer = nullptr;      // Saves: null only asks for the name
    SaveNaming naming = SaveNaming::Plain;
    Listing listing = Listing::Plain;   // Picks only
};
constexpr Files NoFiles{};
constexpr Files ListsBlocks{FileUse::PicksBlock};
constexpr Files Lists(const char* pattern, FileReader reader = nullptr, Listing listing = Listing::Plain)
{
    return {FileUse::Picks, pattern, reader, nullptr, SaveNaming::Plain, listing};
}
constexpr Files Saves(FileWriter writer = nullptr, SaveNaming naming = SaveNaming::Plain)
{
    return {FileUse::Saves, "", nullptr, writer, naming};
}
