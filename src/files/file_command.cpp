// The front end of the file commands: the name dialogue of the save-type commands, the
// hand-over to their writers, and the commands DS, DL and DF.
#include <cerrno>
#include <filesystem>

#include "files/files.h"
#include "frame/outcome.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/clock.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/plandor_assert.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

const char NameTooLong[] = "Only 8 letters allowed in name";
const char NameIllegal[] = "Illegal letter (use A-Z 0-9)";
constexpr int LeftOutRow = 32;  // the lowest three rows of the prompt box

bool IsNameLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A refused name: a beep and the message for 4 seconds or until a key, then erased.
void RefuseName(Program& p, const char* message)
{
    RefusalBeep(p.sys);
    PromptMessage(p, message, Colour::Yellow, PromptRow::Refusal, PointerAround::Keep);
    Pause(p.sys, 4);
    PromptMessage(p, message, Colour::Black, PromptRow::Refusal, PointerAround::Keep);
}

// One "File name " question; false on Esc. The drawing save offers the name it would use.
bool AskOnce(Program& p, SaveNaming naming, std::string& entered)
{
    const std::string offer = "Enter saves as (" + p.drawing.DrawingName + ")";
    const bool offered = naming == SaveNaming::Drawing && !p.drawing.DrawingName.empty();
    if (offered) {
        PromptMessage(p, offer, Colour::Yellow, PromptRow::Offer, PointerAround::Keep);
    }
    PromptAnswer answer;
    answer.question = "File name ";
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    if (offered) {
        PromptMessage(p, offer, Colour::Black, PromptRow::Offer, PointerAround::Keep);
    }
    entered = answer.typed;
    return !answer.cancelled;
}

// The status field shows the new name; the old one is erased first.
void RenameDrawing(Program& p, const std::string& name)
{
    DrawDrawingNameStatus(p, 0);
    p.drawing.DrawingName = name;
    DrawDrawingNameStatus(p, 14);
}

}  // namespace

std::vector<std::string> WrapPromptWords(std::string_view text)
{
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        std::string word(text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
        at = blank == std::string_view::npos ? text.size() : blank + 1;
        if (word.empty()) {
            continue;
        }
        word = word.substr(0, PromptBoxColumns);
        std::string& line = lines.back();
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= static_cast<std::size_t>(PromptBoxColumns)) {
            line += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

void ShowPromptLines(Program& p, const std::vector<std::string>& lines, int colour, int firstOffset)
{
    const HiddenPointer hidden(p.sys);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawText(p.sys, std::string_view(lines[i]).substr(0, PromptBoxColumns), 10,
                 p.screen.PromptY + firstOffset + 8 * static_cast<int>(i), 0, colour);
    }
}

namespace {

// The file a drawing save under the name writes: the very file the drawing came from when
// the name is the one it was loaded by, even where the folder holds another file whose name
// differs from it only in case.
std::string DrawingFileName(const Program& p, const std::string& name)
{
    const std::string fileName = name + ".DWG";
    const std::string loaded = UpperCase(p.drawing.LoadedFile);
    if (!loaded.empty() && (loaded == UpperCase(fileName) || loaded == UpperCase(name))) {
        return p.drawing.LoadedFile;  // a handed-back name may be the file's whole name
    }
    return fileName;
}

// A drawing that was loaded without all of its file's records writes over that file only
// when the user says so: Y writes, any other key goes back to the name question.
bool IncompleteSaveAgreed(Program& p, const std::string& name)
{
    const std::string& incomplete = p.drawing.IncompleteFile;
    if (incomplete.empty() || UpperCase(DrawingFileName(p, name)) != UpperCase(incomplete)) {
        return true;
    }
    const std::vector<std::string> question = {"Drawing incomplete, save over", "(" + incomplete + ")? Y/N"};
    RefusalBeep(p.sys);
    ShowPromptLines(p, question, 14, static_cast<int>(PromptRow::Question));
    const std::string key = UpperCase(WaitKey(p.sys));
    ShowPromptLines(p, question, 0, static_cast<int>(PromptRow::Question));
    return key == "Y";
}

}  // namespace

void SaveDrawingAs(Program& p, const std::string& name)
{
    const std::string fileName = DrawingFileName(p, name);
    const SaveResult saved = WriteDrawing(p, fileName);
    if (saved) {
        p.drawing.DrawingChanged = false;
        if (UpperCase(fileName) == UpperCase(p.drawing.IncompleteFile)) {
            p.drawing.IncompleteFile.clear();  // the file is now the drawing, whole
        }
        ForgetRecovery(p);
        ShowWindowTitle(p);
        return;
    }
    ReportSaveFailure(p, fileName, saved.error);
}

void SaveDxfAs(Program& p, const std::string& name)
{
    const std::string fileName = name + ".DXF";
    if (const SaveResult saved = WriteDxf(p, fileName); !saved) {
        ReportSaveFailure(p, fileName, saved.error);
    }
}

CheckedName CheckSaveName(std::string_view entered)
{
    CheckedName checked;
    checked.entry = std::string(entered);
    const std::size_t slash = entered.rfind('\\');
    const std::string_view last = slash == std::string_view::npos ? entered : entered.substr(slash + 1);
    const std::size_t stop = last.find('.');
    const std::string base = UpperCase(last.substr(0, stop));
    if (stop != std::string_view::npos) {
        checked.entry = base;
    }
    // A folder with no name in it ("\\", "SUB\\", "\\.DWG") would make a file of the
    // extension alone.
    if (base.empty() && slash != std::string_view::npos) {
        checked.result = NameCheck::IllegalLetter;
        return checked;
    }
    if (base.size() > 8) {
        checked.result = NameCheck::TooLong;
        return checked;
    }
    for (char c : base) {
        if (!IsNameLetter(c)) {
            checked.result = NameCheck::IllegalLetter;
            return checked;
        }
    }
    return checked;
}

std::optional<std::string> AskSaveName(Program& p, SaveNaming naming)
{
    for (;;) {
        std::string entered;
        if (!AskOnce(p, naming, entered)) {
            return std::nullopt;
        }
        const CheckedName checked = CheckSaveName(entered);
        if (checked.result == NameCheck::TooLong) {
            RefuseName(p, NameTooLong);
            return std::nullopt;
        }
        if (checked.result == NameCheck::IllegalLetter) {
            RefuseName(p, NameIllegal);
            return std::nullopt;
        }
        if (!checked.entry.empty()) {
            // DOS keeps file names in capitals; so does this system on any host.
            const std::string name = UpperCase(checked.entry);
            if (naming == SaveNaming::Drawing) {
                RenameDrawing(p, name);
            }
            return name;
        }
        if (!p.drawing.DrawingName.empty()) {
            return naming == SaveNaming::Block ? std::string() : p.drawing.DrawingName;
        }
    }
}

namespace {

// What the host's error says to the user: "" where it says nothing the user can act on.
std::string_view SaveFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the size limit of the run's files: a disk full as far as the user can tell
        return ": disk full";
    case EACCES:
    case EPERM:
    case EROFS:
        return ": permission denied";
    default:
        return "";
    }
}

}  // namespace

std::string SaveFailureText(const std::string& fileName, int error)
{
    return "Cannot save (" + fileName + ")" + std::string(SaveFailureReason(error));
}

// Without a reason the message waits for a key and goes; with one it stays until the
// prompt box is next cleared, the reason on the line below the name.
void ReportSaveFailure(Program& p, const std::string& fileName, int error)
{
    const std::string message = SaveFailureText(fileName, error);
    RefusalBeep(p.sys, BeepLength::Long);
    const std::string_view reason = SaveFailureReason(error);
    if (!reason.empty()) {
        ShowPromptLines(p, {"Cannot save (" + fileName + "):", std::string(reason.substr(2))}, 14,
                        static_cast<int>(PromptRow::Question));
        return;
    }
    PromptMessage(p, message, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    WaitKey(p.sys);
    PromptMessage(p, message, Colour::Black, PromptRow::Question, PointerAround::Keep);
}

Outcome FileCommand(Program& p, const Files& files)
{
    PLANDOR_ASSERT(files.use != FileUse::None, "a file command has a file dialogue");
    if (files.use == FileUse::Saves) {
        std::optional<std::string> name = AskSaveName(p, files.naming);
        while (name && files.writer == SaveDrawingAs && !IncompleteSaveAgreed(p, *name)) {
            name = AskSaveName(p, files.naming);
        }
        if (!name) {
            return Outcome::Cancelled;
        }
        if (files.writer != nullptr) {
            files.writer(p, *name);
        }
        return Outcome::Done;
    }
    const PickedName picked = PickFile(p, files);
    if (picked.end != PickEnd::Chosen) {
        return Outcome::Cancelled;
    }
    if (files.reader != nullptr) {
        files.reader(p, picked.name, picked.typed);
    }
    return Outcome::Done;
}

Outcome Cmd_DS(Program& p)
{
    return FileCommand(p, DrawingSaveFiles);
}

Outcome Cmd_DF(Program& p)
{
    return FileCommand(p, DxfOutFiles);
}

std::string LeftOutText(const DrawingFile::LeftOutRecords& left)
{
    std::string parts;
    const auto add = [&parts](int n, const char* one, const char* many) {
        if (n > 0) {
            parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
        }
    };
    add(left.lines, "line", "lines");
    add(left.strokes, "text stroke", "text strokes");
    add(left.circles, "circle", "circles");
    return "Drawing larger than memory: " + parts + " left out";
}

void ShowLeftOut(Program& p)
{
    if (!p.drawing.LeftOut.Any()) {
        return;
    }
    RefusalBeep(p.sys);
    const std::string text = LeftOutText(p.drawing.LeftOut);
    const std::size_t colon = text.find(':');
    std::vector<std::string> lines = WrapPromptWords(text.substr(colon + 2));
    lines.insert(lines.begin(), text.substr(0, colon + 1));
    ShowPromptLines(p, lines, 14, LeftOutRow);
}

// After a load that left records out, a beep and their number on the prompt lines; it waits
// for no key and stays until the next command. The number of records the stores had no room
// for stays until the prompt box is next cleared.
void ShowSkippedRecords(Program& p)
{
    ShowLeftOut(p);
    if (p.drawing.SkippedRecords == 0) {
        return;
    }
    RefusalBeep(p.sys);
    SayNotice(p, "Bad records skipped:" + FormatNumber(static_cast<float>(p.drawing.SkippedRecords)), PromptRow::Setting);
}

namespace {

// The drawing named at start, read as a command would read it; what was said about it stays
// on the prompt lines.
void OpenNamedDrawing(Program& p)
{
    const std::string& name = p.config.OpenAtStart;
    // Named after the file itself, whatever folder it was opened from.
    const std::string file = std::filesystem::path(name).filename().string();
    const std::string drawingName = UpperCase(file.substr(0, file.find('.')));
    if (file.size() > 4 && UpperCase(file.substr(file.size() - 4)) == ".DXF") {
        if (ImportDxf(p, name, true)) {
            DrawEnterCommand(p);
        }
        return;
    }
    const bool exists = FileExists(p.sys, name);
    if (!exists) {
        // A new drawing of that name: DS offers it and writes the file as it was spelled.
        if (CheckSaveName(drawingName).result == NameCheck::Accepted && file == name) {
            RenameDrawing(p, drawingName);
            p.drawing.LoadedFile = file;
            SayNotice(p, "New drawing (" + file + ")");
        } else {
            SayNotice(p, "File (" + file + ")" + " not found");
        }
        return;
    }
    if (!LoadDrawing(p, name)) {
        PromptMessage(p, "Cannot read (" + file + ")", Colour::Yellow);
        return;
    }
    p.drawing.DrawingName = drawingName;
    ZoomAll(p, ZoomAllRedraw::Regenerate);
    DrawEnterCommand(p);  // the regeneration cleared the prompt box
    ShowSkippedRecords(p);
}

}  // namespace

void OpenDrawingAtStart(Program& p)
{
    if (p.config.OpenAtStart.empty()) {
        return;
    }
    OpenNamedDrawing(p);
    ShowPendingNotice(p);
}

// A load (or a name not found) is followed by the zoom-all fitting and a regeneration;
// an abandoned choice only erases the prompt, and the code with it.
// A file that holds no drawing keeps the drawing and its view, and says so.
Outcome Cmd_DL(Program& p)
{
    p.drawing.SkippedRecords = 0;
    p.drawing.LeftOut = {};
    p.drawing.RefusedFile.clear();
    if (FileCommand(p, DrawingLoadFiles) == Outcome::Cancelled) {
        p.prompt.CommandCode.clear();
        return Outcome::Cancelled;
    }
    if (!p.drawing.RefusedFile.empty()) {
        RefusalBeep(p.sys);
        ShowPromptLines(p, WrapPromptWords("Cannot read (" + p.drawing.RefusedFile + ")"), 14,
                        static_cast<int>(PromptRow::Question));
        p.drawing.RefusedFile.clear();
        return Outcome::Done;
    }
    ZoomAll(p, ZoomAllRedraw::Regenerate);
    ShowSkippedRecords(p);
    return Outcome::Done;
}
