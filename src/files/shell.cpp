// SH and RP: the screen left for the user's shell or a chosen program in the terminal the
// run was started from, and brought back as it was.
#include <cstdlib>

#include "files/files.h"
#include "frame/prompt_line.h"
#include "frame/side_menu.h"
#include "platform/child.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "view/view.h"

namespace {

constexpr int TextMode = 3;
constexpr int GraphicsMode = 18;
constexpr int SpeedThreshold = 100;
constexpr int NotFoundRow = 24;  // pixels below the top of the prompt area

const char NoTerminal[] = "No terminal to run programs in";

// A message on the prompt line until a key is pressed.
void SayAndWait(Program& p, const std::string& message, int row)
{
    {
        const HiddenPointer hidden(p.sys);
        DrawText(p.sys, message, 10, p.screen.PromptY + row, 0, 14);
    }
    WaitKey(p.sys);
    const HiddenPointer hidden(p.sys);
    DrawText(p.sys, message, 10, p.screen.PromptY + row, 0, 0);
}

// The graphics screen back after the child: the mode, the pointer's ranges and shape, the
// side menu, and (when asked) the whole screen regenerated from the stores.
void ComeBack(Program& p, Regenerate regenerate)
{
    Platform& sys = p.sys;
    SetVideoMode(sys, GraphicsMode);
    SetPointerRange(sys, AxisVertical, 14, 400);
    SetPointerSpeedThreshold(sys, SpeedThreshold);
    SetPointerRange(sys, AxisHorizontal, 0, ScreenRight);
    SetPointerSpeedThreshold(sys, SpeedThreshold);
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "cross.mse"));
    ShowPointer(sys);
    if (p.menus.SideMenuShown) {
        LoadSideMenu(p);
    }
    if (regenerate == Regenerate::Yes) {
        RedrawView(p, Repaint::WholeScreen);
    }
}

// The child runs with the screen in text mode; the drawing stays in the stores as it is
// (the child has a memory of its own). Without a terminal nothing leaves the screen and the
// prompt line says so.
void RunAway(Program& p, const std::vector<std::string>& argv, Regenerate regenerate, const std::string& name)
{
    if (!p.sys.host.CanRunChild()) {
        SayAndWait(p, NoTerminal, static_cast<int>(PromptRow::Question));
        return;
    }
    HidePointer(p.sys);
    SetVideoMode(p.sys, TextMode);
    const ChildRun run = RunChildProgram(p.sys, argv);
    ComeBack(p, regenerate);
    if (run == ChildRun::NotStarted) {
        SayAndWait(p, "Cannot run (" + name + ")", static_cast<int>(PromptRow::Question));
    } else if (run == ChildRun::NoTerminal) {
        SayAndWait(p, NoTerminal, static_cast<int>(PromptRow::Question));
    }
}

// A path the program starter takes as a file, never as a name to look up on the search path.
std::string ProgramPath(Program& p, const std::string& name)
{
    const std::string path = HostPath(p.sys, name);
    return path.find('/') == std::string::npos ? "./" + path : path;
}

}  // namespace

void RunShell(Program& p)
{
    const char* shell = std::getenv("SHELL");
    const std::string program = shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
    RunAway(p, {program}, Regenerate::Yes, program);
}

Outcome Cmd_SH(Program& p)
{
    RunShell(p);
    return Outcome::Done;
}

void RunProgram(Program& p, const std::string& given, Regenerate regenerate)
{
    std::string name = given;
    // "NAME." is NAME without an extension, as DOS reads it.
    if (name.size() > 1 && name.back() == '.' && name.find('.') == name.size() - 1) {
        name.pop_back();
    } else if (name.find('.') == std::string::npos && FileExists(p.sys, name + ".EXE")) {
        name += ".EXE";
    }
    if (name.empty() || name.find_first_of("*?") != std::string::npos || !FileExists(p.sys, name)) {
        SayAndWait(p, "File not found", NotFoundRow);
        return;
    }
    RunAway(p, {ProgramPath(p, name)}, regenerate, name);
}

void RunPickedProgram(Program& p, const std::string& name, bool)
{
    RunProgram(p, name, Regenerate::Yes);
}

Outcome Cmd_RP(Program& p)
{
    return FileCommand(p, ProgramFiles);
}
