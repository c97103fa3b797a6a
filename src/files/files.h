// Files: the drawing file, the file picker, plot import, scripts and external programs.
#pragma once

#include <cstdio>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files_state.h"
#include "files/file_use.h"
#include "frame/outcome.h"

struct Program;

// How a write went: ok, or the host's error that stopped it (ENOSPC, EFBIG, EACCES ...).
struct SaveResult {
    bool ok = true;
    int error = 0;
    operator bool() const { return ok; }
};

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

// The file dialogue of a command's row (the Files its row names): the picker and the
// reader, or the save-name question and the writer. Cancelled when the choice or the name
// was abandoned (Esc, Exit, a refused name).
Outcome FileCommand(Program& p, const Files& files);
// The name dialogue of the save-type commands; nothing when the command ends (Esc, a refused
// name). Drawing naming settles the drawing name. The name is what to write, without an extension.
std::optional<std::string> AskSaveName(Program& p, SaveNaming naming);
// The writers and readers the rows name.
void SaveDrawingAs(Program& p, const std::string& name);     // NAME.DWG; clears DrawingChanged
void SaveDxfAs(Program& p, const std::string& name);         // NAME.DXF
// The prompt box holds 33 columns: a longer message goes on the rows below, broken between
// words (a word longer than the box is cut).
inline constexpr int PromptBoxColumns = 33;
std::vector<std::string> WrapPromptWords(std::string_view text);
// The lines from PromptY + firstOffset down, 8 pixels apart, at x 10 (colour 0 erases them).
void ShowPromptLines(Program& p, const std::vector<std::string>& lines, int colour, int firstOffset);
// After a load: the records it left out (a beep and their numbers on the prompt lines, which
// stay until the prompt box is next cleared).
void ShowSkippedRecords(Program& p);
// The records the last read or DI found no room for: a beep and LeftOutText at the prompt box.
void ShowLeftOut(Program& p);
// "Drawing larger than memory: N lines left out", naming the strokes and circles too.
std::string LeftOutText(const DrawingFile::LeftOutRecords& left);
// DL: a typed name gets ".DWG"; a name with no file says so and waits for a key; a file that
// cannot be read, or holds no drawing, keeps the drawing, and DL says so without a wait.
// The drawing named on the command line, loaded as DL loads it and fitted with ZA; a missing
// or unreadable file leaves an empty drawing and says so on the prompt line.
void OpenDrawingAtStart(Program& p);
// DR: a DXF file read into an empty drawing (lines, polylines, arcs as chords, circles, text
// with the vector font), named after the file, fitted with ZA. A missing, unreadable, binary
// or damaged file is refused with a message and the drawing is kept; each kind is stored
// while its store has room, and the full stores are named ("Out of memory for lines"). The
// kinds the reader does not draw are listed ("Left out: 12 HATCH, 3 IMAGE") on the prompt
// line (and with the full stores and skipped records on standard error when asked, as for
// the file named on the command line), the records it skipped as a load's bad records. Esc stops the
// read: before the file was found whole the drawing stays, later what was read is kept.
// False when refused or stopped before anything was read.
bool ImportDxf(Program& p, const std::string& name, bool toStandardError = false);
// After a load that left records out, a beep and their number on the prompt lines.
void ShowSkippedRecords(Program& p);
// The picker's reader of DR: a typed name gets ".DXF".
void ReadPickedDxf(Program& p, const std::string& picked, bool typed);
Outcome Cmd_DR(Program& p);
void ReadPickedDrawing(Program& p, const std::string& name, bool typed);
// A file that could not be written: a beep and "Cannot save (NAME)" on the prompt line,
// waiting for a key; when the host said why (a full disk or a file size limit, a refused
// permission), the reason follows the name and the message stays without a wait.
void ReportSaveFailure(Program& p, const std::string& fileName, int error = 0);
// The message of a failed write of fileName with the host's error (0: no reason known).
std::string SaveFailureText(const std::string& fileName, int error);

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
// The pop-up picker of files (by the pattern of the Files) or of the loaded block names
// (ListsBlocks). Files that pick nothing end at once with Exit.
PickedName PickFile(Program& p, const Files& files);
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
// The same, telling in `whole` whether every record the file's counts promise was there.
bool ReadDrawing(Program& p, const std::string& fileName, bool& whole);
// The bytes of the drawing file for the current drawing (little-endian; the loader's layout).
std::vector<std::uint8_t> EncodeDrawing(Program& p);
// The drawing file under a DOS name (extension included); false when it cannot be written.
SaveResult WriteDrawing(Program& p, const std::string& fileName);

// The drawing as a DXF file of release 12 (ASCII): header extents, line types, one layer per
// layer number in use, LINE for lines and text strokes, CIRCLE for circles, y upwards.
std::string EncodeDxf(Program& p);
// The DXF index given to each of the 16 screen colours.
int DxfColour(int colour);
// The DXF file under a DOS name (extension included); false when it cannot be written.
SaveResult WriteDxf(Program& p, const std::string& fileName);

// Plot files. The items of a plot file: the text between commas and line ends (a CR LF pair
// ends one item; a semicolon does not end one).
std::vector<std::string> SplitPlotItems(std::string_view text);
// The same items read a piece at a time from an open file (or from a text), so that memory
// stays at one buffer and one item whatever the file's size: an item longer than
// PlotItemLimit is cut there and the rest of it skipped.
constexpr std::size_t PlotItemLimit = std::size_t{64} << 10;
class PlotItemReader {
public:
    explicit PlotItemReader(std::FILE* file) : file_(file) {}
    explicit PlotItemReader(std::string_view text) : text_(text) {}
    // The next item; false at the end of the file.
    bool Next(std::string& item);
    // Bytes taken from the file so far.
    std::int64_t Consumed() const { return consumed_; }
    // Asked before each further piece is read from the file: false ends the reading there
    // (Next then gives false, and `Stopped` says so).
    std::function<bool()> beforePiece;
    bool Stopped() const { return stopped_; }

private:
    bool Fill();
    bool stopped_ = false;
    std::FILE* file_ = nullptr;
    std::string_view text_;
    std::string buffer_;
    std::size_t at_ = 0;
    std::int64_t consumed_ = 0;
    char previous_ = 0;
};
// One command of an item: its two letters upper-cased (empty for a part without them) and
// its parameters, up to the next semicolon; a label's up to the label terminator
// (character 3) or the item's end.
struct PlotCommand {
    std::string mnemonic;
    std::string_view parameters;
};
std::vector<PlotCommand> SplitPlotCommands(std::string_view item);
// What the items put into the drawing, in order. Pairs after PU, PD or PA follow the pen's
// state (after PD they draw from the pen, after PU they move it); the plotter point (X, Y) is
// the drawing point (X / 20, 350 - Y / 20); SP n selects colour n, pens outside 2..15
// giving 14; SI w the text size w * 0.5 / 0.13; LB a label at the pen. Everything else is
// skipped, and ends a run of pairs.
struct PlotStep {
    enum class Kind { Line, Colour, TextSize, Label };
    Kind kind = Kind::Line;
    int item = 0;                            // the item it came from
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // Line; Label: at (x1, y1)
    int colour = 0;                          // Colour
    float size = 0;                          // TextSize
    std::string text;                        // Label
};
struct PlotReading {
    std::vector<PlotStep> steps;
    int lines = 0;
    bool compound = false;  // some item holds more than one command
};
PlotReading ReadPlotItems(const std::vector<std::string>& items);
// The work file's text: every command of every item on a line of its own, a move's
// coordinates after a blank. The second adds one item's lines to `out`.
std::string SeparatePlotCommands(const std::vector<std::string>& items);
void AppendSeparatedCommands(std::string& out, std::string_view item);
// LP's reader: replaces the drawing by the plot file's (a typed name gets ".plt"), reading
// and storing item by item until the end, an Esc or a full line store (the keyboard and the
// host are polled at the start and after every 64 KB read). A file whose first line comes
// in or after a compound item, or that gives no line, is read rewritten one command a line,
// the rewritten lines going to the work file "workplt.plt" as they are read (it replaces any
// file of its name like every written file, never through a link, and is removed after).
void ImportPlot(Program& p, const std::string& name, bool typed);
Outcome Cmd_LP(Program& p);

// The drawing as a plot file that LP reads back and plotters draw: IN, then per visible line,
// text stroke and circle (as chords) SP on a change of colour, PU to a start the pen is not
// at and PD to the end, in plotter units (20 x, 20 (350 - y)), rounded; PU and SP0 at the end.
std::string EncodePlot(Program& p);
// PL's writer: NAME.PLT.
void WritePlotAs(Program& p, const std::string& name);
Outcome Cmd_PL(Program& p);

// SH: the user's shell ($SHELL, else /bin/sh) in the terminal the run was started from; the
// screen comes back as it was, regenerated. Without a terminal the prompt line says so.
Outcome Cmd_SH(Program& p);
void RunShell(Program& p);
// RP and a script's program line: a name without a full stop gets ".EXE" when such a file
// exists; a missing file says "File not found" and waits for a key. The program is started
// directly (never through a shell) and waited for; the screen comes back, regenerated when asked.
enum class Regenerate { No, Yes };
void RunProgram(Program& p, const std::string& name, Regenerate regenerate);
// RP's reader of the picked (or typed) name.
void RunPickedProgram(Program& p, const std::string& name, bool typed);
Outcome Cmd_RP(Program& p);
// At start-up when "chaiback" exists: the drawing named in "name" (line 1 the name, line 2
// a flag), read from the working directory's "plotwork.fil" when the flag is not 0, else
// from the named drawing; zoomed to fit; "chaiback" deleted whatever the outcome.
void ReloadHandedBack(Program& p);

// Replaces a host file by new content without ever losing the old one: the content goes to
// a new file beside it (under a name of its own for this write, created exclusively), which
// is renamed into place only when completely written.
SaveResult ReplaceFile(const std::string& hostPath, std::string_view content);

// A file written a piece at a time (recorded points, a script's output) that replaces the
// old one only when it is committed: the pieces go to a new file of its own beside it, Commit
// renames that into place. Given up, or destroyed uncommitted (a run ended from outside), the
// new file is removed and the old one stays as it was.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the file cannot be replaced (read-only) or the new one cannot be made.
    bool Open(const std::string& hostPath);
    bool IsOpen() const { return file_ != nullptr; }
    void Write(std::string_view text);
    // Not ok when a write failed or the rename did; the old file is then kept.
    SaveResult Commit();
    void GiveUp();
    // Why Open or a write failed.
    SaveResult Result() const { return result_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string fresh_;
    SaveResult result_;
};

// The unsaved drawing kept when the run is ended from outside: the drawing file's bytes in
// NAME.DWG.recovered beside the drawing (UNTITLED without a name), which no file picker
// lists as a drawing. False when it cannot be written; path names the file either way.
bool WriteRecovery(Program& p, std::string& path);
// The recovered drawings in the working directory, by file name.
std::vector<std::string> RecoveryFiles(Program& p);
// At start-up: says on the terminal that a recovered drawing waits, and offers each in turn
// on the prompt lines; Y loads it under the name of its drawing, with unsaved changes.
void NoteRecoveryFiles(Program& p);
// After a save of a drawing loaded from a recovery file: that file goes.
void ForgetRecovery(Program& p);

// Question scripts (".SCR"): a script of at most 200 lines, line 1 free, line 2 the output
// file, the steps from line 3 on. Lines are numbered from 1; a line past the end reads empty.
inline constexpr int ScriptCapacity = 200;
struct QuestionScript {
    std::vector<std::string> lines;   // lines[0] unused; 1..count as read, without line ends
    int Count() const { return static_cast<int>(lines.size()) - 1; }
    std::string Line(int n) const;    // empty outside 1..count
};
enum class ScriptRead { Read, TooLong };
// The lines of a script text (LF or CR LF ends); TooLong (and nothing kept) past 200 lines.
ScriptRead ReadQuestionScript(std::string_view text, QuestionScript& script);
// What a step line does: its first character and upper-cased command word decide.
enum class ScriptStepKind { Label, Jump, JumpIf, RunProgram, DataIn, OpenOutput, Points, Lines, Question };
struct ScriptStep {
    ScriptStepKind kind = ScriptStepKind::Question;
    std::string label;      // Jump, JumpIf: the text from the ":" on
    std::string value;      // JumpIf: the compared value, upper-cased
    bool hasGoto = false;   // JumpIf: the lower-case "goto" was found
    std::string file;       // RunProgram, DataIn, OpenOutput: the named program or file
    int count = 0;          // Points, Lines: how many, read from the seventh character on
};
ScriptStep ClassifyScriptLine(std::string_view line);
// The first line equal to the label (trailing blanks aside); 0 when there is none.
int FindScriptLabel(const QuestionScript& script, std::string_view label);
// The lines a point collection and a picked line write: "OR" x "/" y for the origin, the
// offsets x - x0 and y0 - y (y counts upwards), the four ends of a line.
std::string OriginLine(float x0, float y0);
std::string OffsetLine(float x, float y, float x0, float y0);
std::string PickedLineText(float x1, float y1, float x2, float y2);

// What a running script needs from the user, the files and the other commands; the program
// gives the screen's, tests give their own. Drawing units.
struct ScriptPoint {
    float x = 0, y = 0;
};
class ScriptIo {
public:
    virtual ~ScriptIo() = default;
    virtual bool EscTyped() = 0;                                       // a key read without waiting
    virtual std::optional<std::string> Ask(const std::string& prompt) = 0;  // none on Esc
    virtual std::optional<ScriptPoint> LocatePoint(const std::string& prompt) = 0;
    // A line of the drawing: true with its ends, false on Esc; a pick of nothing writes nothing.
    virtual bool PickLine(const std::string& prompt, std::optional<std::array<float, 4>>& ends) = 0;
    virtual bool OpenOutput(const std::string& name) = 0;             // created anew
    virtual void CloseOutput() = 0;
    virtual void Write(const std::string& line) = 0;
    virtual void RunProgram(const std::string& name) = 0;
    virtual void ReadDataFile(const std::string& name) = 0;
    // Whether the program line may run the program at all (the user's word); when not, the
    // whole line is passed over and the output stays open.
    virtual bool MayRunProgram(const std::string& name) { return true; }
};
// How a script run ended.
enum class ScriptEnd { Escaped, PastLastLine, OutputFailed };
// Runs the steps from line 3 until Esc (between steps, in a question, a point or a pick) or
// until execution would pass line 200. The output file is that of line 2; it is closed at
// the end. Returns the end and leaves nothing open.
ScriptEnd RunQuestionScript(const QuestionScript& script, ScriptIo& io);

// RS: a chosen ".SCR" that exists runs as a script; any other name records points into
// that file (a name ending in ".SCR" writes NAME.OD).
void RunScript(Program& p, const std::string& name, bool typed);
// DO asks for the output file (".DO" added to a name without a full stop) and records points.
Outcome Cmd_DO(Program& p);
Outcome Cmd_RS(Program& p);
// Point recording: the first click is the origin, every click (the origin too) its offsets,
// until Esc.
void RecordPoints(Program& p, const std::string& outputName);
// The point dialogue of point recording, data in and script points: the prompt (and, for
// recording, "Press esc to exit" below it) in colour 15; a click (the right button: the
// nearest endpoint) gives a drawing point, Esc nothing. The prompts are erased either way.
enum class EscHint { Shown, Hidden };
std::optional<ScriptPoint> LocateRecordedPoint(Program& p, const std::string& prompt, EscHint hint);

// Drawing-command files (".PDI"): one command a line, its code in columns 1-2, from column 4
// numbers separated by commas. A line with more than 10 numbers is no command.
inline constexpr int DataNumbers = 10;
struct DataLine {
    std::string command;                      // columns 1-2 upper-cased; empty for a line to skip
    std::array<float, DataNumbers> numbers{}; // missing numbers and text read as 0
    int count = 0;                            // how many numbers the line gave
    std::string text;                         // the line from column 4 (DU's units)
};
DataLine ParseDataLine(std::string_view line);
// The origin of an "OR" line (x from column 3 on); none when the line is no origin line.
std::optional<ScriptPoint> ParseOriginLine(std::string_view line);
// DI: the file's commands added relative to its origin (its "OR" line or a located point).
void ReadDataFile(Program& p, const std::string& name);
// The picker's reader: a typed name without a full stop gets ".PDI".
void ReadPickedDataFile(Program& p, const std::string& name, bool typed);
Outcome Cmd_DI(Program& p);

// ST: the drawing as drawing commands (NAME.PDI) that DI at the origin reads back: "OR 0,0",
// LC and LT wherever the pen changes, each visible line as LI, each visible circle as CI,
// the visible text strokes as LI lines in colour 7.
std::string EncodeDrawingCommands(Program& p);
void SaveDrawingCommands(Program& p, const std::string& name);
Outcome Cmd_ST(Program& p);

// The file dialogues of the file commands: their rows in the command table name them, and
// their bodies hand the same values to FileCommand.
inline constexpr Files DrawingSaveFiles = Saves(SaveDrawingAs, SaveNaming::Drawing);       // DS
inline constexpr Files DrawingLoadFiles = Lists("*.dwg", ReadPickedDrawing);               // DL
inline constexpr Files DxfOutFiles = Saves(SaveDxfAs);                                     // DF
inline constexpr Files DxfReadFiles = Lists("*.dxf", ReadPickedDxf);                       // DR
inline constexpr Files TextSaveFiles = Saves(SaveDrawingCommands);                         // ST
inline constexpr Files PlotLoadFiles = Lists("*.plt", ImportPlot, Listing::Plots);         // LP
inline constexpr Files PlotFiles = Saves(WritePlotAs);                                     // PL
inline constexpr Files DataInFiles = Lists("*.PDI", ReadPickedDataFile);                   // DI
inline constexpr Files ScriptFiles = Lists("*.SCR", RunScript);                            // RS
inline constexpr Files ProgramFiles = Lists("*.EXE", RunPickedProgram, Listing::Programs); // RP
