// Files: the drawing file, the file picker, plot import, scripts and external programs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Program;

struct DrawingFile {
    std::string DrawingName;       // empty: UNTITLED
    bool DrawingChanged = false;
    std::string LoadedFile;        // the name the drawing was loaded by, as the folder spells it
    int SkippedRecords = 0;        // records the last read left out: values the drawing cannot hold
};

// The erase commands (store/erase_commands.cpp): erase last line, unerase, erase drawing.
void Cmd_ER(Program& p);
void Cmd_UE(Program& p);
void Cmd_ED(Program& p);
// What ED does after its "Y": stores reset, drawing area cleared, chain ended, usage text shown.
void EmptyDrawing(Program& p);

// The file commands: drawing save, drawing load (fits the view afterwards), DXF out.
void Cmd_DS(Program& p);
void Cmd_DL(Program& p);
void Cmd_DF(Program& p);

// Front end of the file commands. Load-type codes (DL LP BL RS DI RP) go to the picker;
// save-type codes (DS ST DF BS) ask for a name and run their writer. An abandoned
// command empties code.
void FileCommand(Program& p, std::string& code);
// The name dialogue of the save-type commands; false when the command ends (Esc, a refused
// name). For DS it settles the drawing name. name: what to write, without an extension.
bool AskSaveName(Program& p, const std::string& code, std::string& name);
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

// The pop-up picker of files (by the code's pattern) or of loaded block names (BP, BU).
// On return name holds the choice and the code's reader has run; an abandoned choice
// empties code (and for BP and BU an Esc sets name to "ESC%-1").
void PickFile(Program& p, std::string& name, std::string& code);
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
