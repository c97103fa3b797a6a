// The prompt line, its messages, the bar with its swatches, and the wait for a release.
#include "frame/prompt_line.h"

#include <optional>

#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"

namespace {

constexpr std::string_view BarText = "File   Snaps   Text   Dimension   Window   Zoom   Edits  Draw";
constexpr int MessageX = 10;

}  // namespace

// The box ends at x 279: a longer command line is cut there, so that neither drawing nor
// erasing it touches the box's frame or the status texts beside it.
void DrawPromptText(Program& p, int colour)
{
    Platform& sys = p.sys;
    constexpr int x = 10, boxRight = 279, cell = 8;
    const bool fits = x + cell * static_cast<int>(p.prompt.PromptText.size()) - 1 <= boxRight;
    std::optional<ViewportScope> cut;
    if (!fits) {
        cut.emplace(sys, 0, 0, boxRight, ScreenBottom);
    }
    DrawText(sys, p.prompt.PromptText, x, p.screen.PromptY, 0, colour);
}

void DrawEnterCommand(Program& p)
{
    DrawText(p.sys, "Enter Command", 10, p.screen.PromptY, 0, 14);
}

void EndPrompt(Program& p)
{
    DrawPromptText(p, 0);
    if (!p.loop.DoubleLineMode) {
        SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    }
}

void ClearPromptBox(Program& p)
{
    SetViewport(p.sys, 1, 401, 279, 478);
    ClearArea(p.sys, 0, 0);
    SetViewport(p.sys, 0, 0, ScreenRight, ScreenBottom);
    if (p.prompt.notice == PromptState::Notice::Shown) {
        p.prompt.notice = PromptState::Notice::None;
    }
}

void SayNotice(Program& p, std::string message, PromptRow row)
{
    EraseNotice(p);
    PromptState& ps = p.prompt;
    ps.noticeText = std::move(message);
    ps.noticeRow = static_cast<int>(row);
    ps.notice = PromptState::Notice::Pending;
}

void ShowPendingNotice(Program& p)
{
    PromptState& ps = p.prompt;
    if (ps.notice != PromptState::Notice::Pending) {
        return;
    }
    PromptMessage(p, ps.noticeText, Colour::Yellow, static_cast<PromptRow>(ps.noticeRow));
    ps.notice = PromptState::Notice::Shown;
}

void EraseNotice(Program& p)
{
    PromptState& ps = p.prompt;
    if (ps.notice == PromptState::Notice::Shown) {
        PromptMessage(p, ps.noticeText, Colour::Black, static_cast<PromptRow>(ps.noticeRow));
    }
    ps.notice = PromptState::Notice::None;
}

void PromptMessage(Program& p, std::string_view text, int colour, PromptRow row, PointerAround pointer)
{
    const bool hides = pointer == PointerAround::Hide;
    if (hides) {
        HidePointer(p.sys);
    }
    DrawText(p.sys, text, MessageX, p.screen.PromptY + static_cast<int>(row), 0, colour);
    if (hides) {
        ShowPointer(p.sys);
    }
}

void DrawMenuBar(Program& p, int textColour)
{
    Platform& sys = p.sys;
    SetTextStyle(sys, 1, 1, WriteReplace);
    SetViewport(sys, 0, 1, p.screen.DrawingRight, 13);
    ClearArea(sys, 0, 7);
    DrawText(sys, BarText, 10, 4, 0, textColour);
    DrawPalette(p);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
}

void DrawPalette(Program& p)
{
    for (int i = 1; i <= 15; ++i) {
        DrawBox(p.sys, 495 + 9 * i, 1, 504 + 9 * i, 13, i, -1);
        DrawBox(p.sys, 495 + 9 * i, 1, 504 + 9 * i, 13, 0, 0);
    }
}

// Only a button the driver holds down has a release to wait for: a click the program made
// itself (a typed point's Enter, a snap) has none, and a read here would take the next
// press, which is a click of its own.
PointerReading WaitForRelease(Program& p, int pressed, Release until)
{
    const PointerDriver& driver = p.sys.pointer;
    PointerReading r{driver.x, driver.y, 0};
    if (pressed == 0 || driver.buttons == 0) {
        return r;
    }
    const int held = driver.buttons;
    do {
        ReadPointer(p.sys, r.x, r.y, r.buttons);
    } while (until == Release::AllUp ? r.buttons != 0 : r.buttons == held);
    return r;
}
