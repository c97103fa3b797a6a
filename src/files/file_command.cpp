// The front end of the file commands: the name dialogue of the save-type commands, the
// hand-over to their writers, and the commands DS, DL and DF.
#include "numbers.h"
#include "program.h"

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
    const int y = p.screen.PromptY + 16;
    Tone(p.sys, 2000, 1);
    DrawText(p.sys, message, 10, y, 0, 14);
    Pause(p.sys, 4);
    DrawText(p.sys, message, 10, y, 0, 0);
}

// One "File name " question; false on Esc. DS offers the drawing name it would use.
bool AskOnce(Program& p, const std::string& code, std::string& entered)
{
    const std::string offer = "Enter saves as (" + p.drawing.DrawingName + ")";
    const bool offered = code == "DS" && !p.drawing.DrawingName.empty();
    const int y = p.screen.PromptY + 20;
    if (offered) {
        DrawText(p.sys, offer, 10, y, 0, 14);
    }
    PromptAnswer answer;
    answer.question = "File name ";
    answer.valueOnly = true;
    PromptInput(p, answer);
    if (offered) {
        DrawText(p.sys, offer, 10, y, 0, 0);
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

// The save-type commands and what writes their file; later writers plug in here.
using SaveWriter = void (*)(Program& p, const std::string& name);
struct SaveCommand {
    const char* code;
    SaveWriter writer;
};
const SaveCommand SaveCommands[] = {
    {"DS", SaveDrawingAs},
    {"DF", SaveDxfAs},
    {"ST", nullptr},  // FIXME: the text export writes here once it lands.
    {"BS", nullptr},  // FIXME: the block file writer writes here once it lands.
};

const SaveCommand* FindSaveCommand(const std::string& code)
{
    for (const SaveCommand& row : SaveCommands) {
        if (code == row.code) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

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

bool AskSaveName(Program& p, const std::string& code, std::string& name)
{
    for (;;) {
        std::string entered;
        if (!AskOnce(p, code, entered)) {
            return false;
        }
        const CheckedName checked = CheckSaveName(entered);
        if (checked.result == NameCheck::TooLong) {
            RefuseName(p, NameTooLong);
            return false;
        }
        if (checked.result == NameCheck::IllegalLetter) {
            RefuseName(p, NameIllegal);
            return false;
        }
        if (!checked.entry.empty()) {
            // DOS keeps file names in capitals; so does this system on any host.
            name = UpperCase(checked.entry);
            if (code == "DS") {
                RenameDrawing(p, name);
            }
            return true;
        }
        if (!p.drawing.DrawingName.empty()) {
            name = code == "BS" ? std::string() : p.drawing.DrawingName;
            return true;
        }
    }
}

void ReportSaveFailure(Program& p, const std::string& fileName)
{
    const std::string message = "Cannot save (" + fileName + ")";
    const int y = p.screen.PromptY + 8;
    Tone(p.sys, 2000, 2);
    DrawText(p.sys, message, 10, y, 0, 14);
    WaitKey(p.sys);
    DrawText(p.sys, message, 10, y, 0, 0);
}

void FileCommand(Program& p, std::string& code)
{
    const SaveCommand* save = FindSaveCommand(code);
    if (save == nullptr) {
        std::string name;
        PickFile(p, name, code);
        return;
    }
    std::string name;
    if (!AskSaveName(p, code, name)) {
        code.clear();
        return;
    }
    if (save->writer != nullptr) {
        save->writer(p, name);
    }
}

void Cmd_DS(Program& p)
{
    std::string code = "DS";
    FileCommand(p, code);
}

void Cmd_DF(Program& p)
{
    std::string code = "DF";
    FileCommand(p, code);
}

// After a load that left records out, a beep and their number on the prompt lines; it stays
// until the prompt box is next cleared.
void ShowSkippedRecords(Program& p)
{
    if (p.drawing.SkippedRecords == 0) {
        return;
    }
    Tone(p.sys, 2000, 1);
    HidePointer(p.sys);
    DrawText(p.sys, "Bad records skipped:" + FormatNumber(static_cast<float>(p.drawing.SkippedRecords)), 10,
             p.screen.PromptY + 24, 0, 14);
    ShowPointer(p.sys);
}

// A load (or a name not found) is followed by the zoom-all fitting and a regeneration;
// an abandoned choice only erases the prompt.
void Cmd_DL(Program& p)
{
    std::string code = "DL";
    p.drawing.SkippedRecords = 0;
    FileCommand(p, code);
    if (code.empty()) {
        p.prompt.CommandCode.clear();
    } else {
        ZoomAll(p, ZoomAllRedraw::Regenerate);
        ShowSkippedRecords(p);
    }
    EndPrompt(p);
}
