// The shell's side-menu tracker: the row under the pointer highlighted while it stays there,
// and a clicked row's code run through the dispatcher.
#include <string>
#include <string_view>

#include "frame/frame.h"
#include "frame/prompt_line.h"
#include "frame/side_menu.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"

namespace {

constexpr int LastChosenRow = 34;    // rows below this one highlight but run nothing

// The row under pointer y; a row-1 position counts as row 2.
int SideRowAt(int y)
{
    return y / 10 <= 1 ? 2 : y / 10;
}

bool CodeIsBlank(std::string_view code)
{
    return code.find_first_not_of(' ') == std::string_view::npos;
}

// Runs a clicked row: rows 2..34 with a label and a code only. The command runs with the
// pointer in the drawing area, and the pointer is left there.
void ChooseSideRow(Program& p, int row)
{
    Platform& sys = p.sys;
    LoopState& lp = p.loop;
    const MenuState::SideRow& side = p.menus.rows[row];
    if (row > LastChosenRow || side.label.empty() || CodeIsBlank(side.code)) {
        return;
    }
    const std::string key = side.code;
    lp.Buttons = 0;
    MovePointer(sys, p.screen.DrawingRight - 30, 200);
    ShowPointer(sys);
    Dispatch(p, key, lp.PointerX, lp.PointerY);
    ReadPointer(sys, lp.PointerX, lp.PointerY, lp.Buttons);
    if (lp.PointerX >= p.screen.DrawingRight) {
        lp.PointerX = p.screen.DrawingRight - 30;
    }
    MovePointer(sys, lp.PointerX, lp.PointerY);
}

// Waits while the pointer stays on the row and right of the drawing area and no key waits
// (the main loop reads it); a click runs the row.
// The pointer is read into the main loop's PointerX, PointerY and Buttons, starting from
// the reading the main loop made, so the loop sees where the pointer went.
void TrackSideRow(Program& p, int row)
{
    Platform& sys = p.sys;
    LoopState& lp = p.loop;
    for (;;) {
        if (lp.PointerX <= p.screen.DrawingRight || SideRowAt(lp.PointerY) != row || KeyWaiting(sys)) {
            return;
        }
        if (lp.Buttons != 0) {
            const PointerReading released = WaitForRelease(p, lp.Buttons, Release::AllUp);
            lp.PointerX = released.x;
            lp.PointerY = released.y;
            lp.Buttons = released.buttons;
            ChooseSideRow(p, row);
            SetTextStyle(sys, 1, 1, WriteReplace);  // for the highlight removed afterwards
            continue;
        }
        ReadPointer(sys, lp.PointerX, lp.PointerY, lp.Buttons);
    }
}

}  // namespace

// Called by the main loop, which has just read the pointer, with row = PointerY / 10 while
// the pointer is in the strip. Leaves the pointer confined vertically to 14..StatusTop + 1.
void SideMenuTrack(Program& p, int row)
{
    Platform& sys = p.sys;
    LoopState& lp = p.loop;
    SetTextStyle(sys, 1, 1, WriteReplace);
    if (row > 38) {
        row = 38;
        lp.PointerY = 380;
        MovePointer(sys, lp.PointerX, lp.PointerY);
        SetPointerRange(sys, AxisVertical, 14, p.screen.StatusTop - 10);
    } else if (row < 2) {
        row = 2;
        lp.PointerY = 20;
        MovePointer(sys, lp.PointerX, lp.PointerY);
    }
    p.menus.row = row;
    HighlightSideRow(p, row, SideHighlight::On);
    TrackSideRow(p, row);
    // A row that hid the side menu (MF) leaves nothing to un-highlight.
    if (p.menus.SideMenuShown) {
        HighlightSideRow(p, row, SideHighlight::Off);
    }
    SetPointerRange(sys, AxisVertical, 14, p.screen.StatusTop + 1);
}
