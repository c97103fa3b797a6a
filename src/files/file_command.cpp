// The front end of the file commands: the name dialogue of the save-type commands, the
// hand-over to their writers, and the commands DS, DL and DF.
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

// A drawing saved under the name it was loaded by goes back to the very file it came from,
// even where the folder holds another file whose name differs from it only in case.
void SaveDrawingAs(Program& p, const std::string& name)
{
    std::string fileName = name + ".DWG";
    if (!p.drawing.LoadedFile.empty() && UpperCase(p.drawing.LoadedFile) == UpperCase(fileName)) {
        fileName = p.drawing.LoadedFile;
    }
    if (WriteDrawing(p, fileName)) {
        p.drawing.DrawingChanged = false;
        return;
    }
    ReportSaveFailure(p, fileName);
}

void SaveDxfAs(Program& p, const std::string& name)
{
    const std::string fileName = name + ".DXF";
    if (!WriteDxf(p, fileName)) {
        ReportSaveFailure(p, fileName);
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

void ReportSaveFailure(Program& p, const std::string& fileName)
{
    const std::string message = "Cannot save (" + fileName + ")";
    RefusalBeep(p.sys, BeepLength::Long);
    PromptMessage(p, message, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    WaitKey(p.sys);
    PromptMessage(p, message, Colour::Black, PromptRow::Question, PointerAround::Keep);
}

Outcome FileCommand(Program& p, const Files& files)
{
    PLANDOR_ASSERT(files.use != FileUse::None, "a file command has a file dialogue");
    if (files.use == FileUse::Saves) {
        const std::optional<std::string> name = AskSaveName(p, files.naming);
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

// After a load that left records out, a beep and their number on the prompt lines; it stays
// until the prompt box is next cleared.
void ShowSkippedRecords(Program& p)
{
    if (p.drawing.SkippedRecords == 0) {
        return;
    }
    RefusalBeep(p.sys);
    const HiddenPointer hidden(p.sys);
    DrawText(p.sys, "Bad records skipped:" + FormatNumber(static_cast<float>(p.drawing.SkippedRecords)), 10,
             p.screen.PromptY + 24, 0, 14);
}

void OpenDrawingAtStart(Program& p)
{
    const std::string& name = p.config.OpenAtStart;
    if (name.empty()) {
        return;
    }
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
        PromptMessage(p, "File (" + file + ")" + " not found", Colour::Yellow);
        if (CheckSaveName(drawingName).result == NameCheck::Accepted && file == name) {
            RenameDrawing(p, drawingName);
            p.drawing.LoadedFile = file;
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

// A load (or a name not found) is followed by the zoom-all fitting and a regeneration;
// an abandoned choice only erases the prompt, and the code with it.
Outcome Cmd_DL(Program& p)
{
    p.drawing.SkippedRecords = 0;
    if (FileCommand(p, DrawingLoadFiles) == Outcome::Cancelled) {
        p.prompt.CommandCode.clear();
        return Outcome::Cancelled;
    }
    ZoomAll(p, ZoomAllRedraw::Regenerate);
    ShowSkippedRecords(p);
    return Outcome::Done;
}
