// The drawing another program hands back: at start-up the marker file "chaiback" makes the
// system read the drawing named in "name", and is deleted afterwards.
#include <filesystem>
#include <fstream>

#include "files/files.h"
#include "frame/interaction.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "view/view.h"

namespace {

const char Working[] = "Working... please wait";

bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// The work file of the working directory; without a working directory, the current one's.
std::string WorkFile(Program& p)
{
    std::string dir = p.config.WorkingDirectory;
    while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\\' || dir.back() == '/')) {
        dir.pop_back();
    }
    return dir.empty() ? "plotwork.fil" : dir + "\\plotwork.fil";
}

void SayMissing(Program& p, const std::string& name)
{
    const std::string message = "File (" + name + ")" + " not found";
    PromptMessage(p, message, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    WaitKey(p.sys);
    PromptMessage(p, message, Colour::Black, PromptRow::Question, PointerAround::Keep);
}

}  // namespace

void ReloadHandedBack(Program& p)
{
    Platform& sys = p.sys;
    PromptMessage(p, Working, Colour::White, PromptRow::Refusal, PointerAround::Keep);
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "wait.mse"));
    MovePointer(sys, 300, 200);

    std::ifstream nameFile(HostPath(sys, "name"));
    std::string name, flag;
    const bool named = nameFile && ReadLine(nameFile, name);
    if (named) {
        ReadLine(nameFile, flag);
    }
    nameFile.close();
    if (!named) {
        PromptMessage(p, Working, Colour::Black, PromptRow::Refusal, PointerAround::Keep);
        SayMissing(p, "name");
    } else {
        const bool workFile = Val(flag) != 0.0;
        const std::string drawing = workFile               ? WorkFile(p)
                                    : name.find('.') == std::string::npos ? name + ".dwg"
                                                                          : name;
        // The stores are fresh at start-up: the drawing is read into them as they are.
        const bool read = ReadDrawing(p, drawing);
        p.drawing.DrawingChanged = false;
        PromptMessage(p, Working, Colour::Black, PromptRow::Refusal, PointerAround::Keep);
        if (read) {
            DrawDrawingNameStatus(p, 0);
            p.drawing.DrawingName = name;  // the first line of "name" as it stands
            // A drawing read as itself is saved back to its own file.
            p.drawing.LoadedFile = workFile ? std::string() : drawing;
            DrawDrawingNameStatus(p, 14);
            DrawUsageStatus(p);
            RunKeyInShell(p, "ZA", 0, 0);  // through the command line, as if typed
        } else {
            SayMissing(p, drawing);
        }
    }
    DrawEnterCommand(p);
    std::error_code error;
    std::filesystem::remove(HostPath(sys, "chaiback"), error);
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "cross.mse"));
    MovePointer(sys, 300, 200);
}
