// Files: the drawing file, the file picker, plot import, scripts and external programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files_state.h"
#include "frame/commands.h"
#include "frame/outcome.h"

struct Program;

// The erase commands (store/erase_commands.cpp): erase last line, unerase, erase drawing.
Outcome Cmd_ER(Program& p);
Outcome Cmd_UE(Program& p);
Outcome Cmd_ED(Program& p);
// What ED does after its "Y": stores reset, drawing area cleared, chain ended, usage text shown.
void EmptyDrawing(Program& p);

// The file commands: drawing save, drawing load (fits the view afterwards), DXF out.
Outcome Cmd_DS(Program& p);
Outcome Cmd_DL(Program& p);
Outcome Cmd_DF(Program& p);

// The file dialogue of the code's row (its Files column): the picker and the row's reader,
// or the save-name question and the row's writer. Cancelled when the choice or the name
// was abandoned (Esc, Exit, a refused name).
Outcome FileCommand(Program& p, std::string_view code);
// The name dialogue of the save-type commands; nothing when the command ends (Esc, a refused
// name). Drawing naming settles the drawing name. The name is what to write, without an extension.
std::optional<std::string> AskSaveName(Program& p, SaveNaming naming);
// The writers and readers the rows name.
void SaveDrawingAs(Program& p, const std::string& name);     // NAME.DWG; clears DrawingChanged
void SaveDxfAs(Program& p, const std::string& name);         // NAME.DXF
// DL: a typed name gets ".DWG"; a name with no file says so and waits for a key.
// The drawing named on the command line, loaded as DL loads it and fitted with ZA; a missing
// or unreadable file leaves an empty drawing and says so on the prompt line.
void OpenDrawingAtStart(Program& p);
void ReadPickedDrawing(Program& p, const std::string& name, bool typed);
// A file that could not be written: beep, the message on the prompt line, wait for a key.
void ReportSaveFailure(Program& p, const std::string& fileName);

// How an entered save name fares: the base name (after the last backslash, before the first
// full stop, upper-cased) must have at most 8 characters, each A-Z, 0-9, "_" or "-".
enum class NameCheck { Accepted, TooLong, IllegalLetter };
struct CheckedName {
    NameCheck result = NameCheck::Accepted;
    std::string entry;             // the entry, reduced to the base name when it had an extension
};
CheckedName CheckSaveName(std::string_view entered);

// How the picker closed: a name chosen (clicked or typed), the Exit row, or Esc (also the
// middle button, or Esc in a typed name).
enum class PickEnd { Chosen, Exit, Escaped };
struct PickedName {
    PickEnd end = PickEnd::Exit;
    std::string name;   // Chosen: upper-cased; a block's name without its full stop
    bool typed = false; // the name was typed, not clicked
};
// The pop-up picker of files (by the pattern of the code's row) or of the loaded block
// names (rows that list blocks). A code whose row picks nothing ends at once with Exit.
PickedName PickFile(Program& p, std::string_view code);
// The picker over the loaded block names for a command whose own row saves (BS).
PickedName PickBlockName(Program& p);
// The picker's entry list, slot 0 unused: the names (file names sorted by character code,
// block names as loaded), then empty entries up to a whole page past the last name.
enum class EntryOrder { Sorted, AsGiven };
std::vector<std::string> PickerEntries(std::vector<std::string> names, EntryOrder order);
// Pages of 18 names (0 for no names).
int PickerPages(int count);
// What a row shows of an entry: the part before its first full stop, at most 8 characters
// (a longer host name is cut), blank without one or when the name starts with it.
std::string PickerLabel(const std::string& entry);

// Loads a drawing file by its DOS name, replacing the drawing; false (nothing changed)
// when the file cannot be opened. The drawing name becomes the name before its first full
// stop, upper-cased; LoadedFile keeps the name as given.
bool LoadDrawing(Program& p, const std::string& fileName);
// The reading part of a load into stores already empty: counts, records, trailer. A damaged
// file is read as far as its records are whole; records with values the drawing cannot hold
// are left out and counted in SkippedRecords. False when the file cannot be opened.
bool ReadDrawing(Program& p, const std::string& fileName);
// The bytes of the drawing file for the current drawing (little-endian; the loader's layout).
std::vector<std::uint8_t> EncodeDrawing(Program& p);
// The drawing file under a DOS name (extension included); false when it cannot be written.
bool WriteDrawing(Program& p, const std::string& fileName);

// The drawing as a DXF file of release 12 (ASCII): header extents, line types, one layer per
// layer number in use, LINE for lines and text strokes, CIRCLE for circles, y upwards.
std::string EncodeDxf(Program& p);
// The DXF index given to each of the 16 screen colours.
int DxfColour(int colour);
// The DXF file under a DOS name (extension included); false when it cannot be written.
bool WriteDxf(Program& p, const std::string& fileName);

// Replaces a host file by new content without ever losing the old one: the content goes to
// a new file beside it, which is renamed into place only when completely written.
bool ReplaceFile(const std::string& hostPath, std::string_view content);

// The unsaved drawing kept when the run is ended from outside: the drawing file's bytes in
// NAME.DWG.recovered beside the drawing (UNTITLED without a name), which no file picker
// lists as a drawing. False when it cannot be written; path names the file either way.
bool WriteRecovery(Program& p, std::string& path);
// The recovered drawings in the working directory, by file name.
std::vector<std::string> RecoveryFiles(Program& p);
// At start-up: says on the prompt lines (and on the terminal) that a recovered drawing waits.
void NoteRecoveryFiles(Program& p);
