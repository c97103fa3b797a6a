// CA: the calculator takes the pointer and the keyboard until Esc; the drawing is untouched.
#include "calc/calc.h"
#include "frame/prompt_line.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"

namespace {

// Same x as Left in keypad.cpp, which draws the grid; the two must change together.
constexpr int KeypadLeft = 515;
// Typed characters of keys, and "\" that clicks at the pointer.
constexpr char ClickAtPointer = '\\';

// Takes the vertical limits first, then the horizontal ones.
void ConfinePointer(Platform& sys, int yMin, int yMax, int xMin, int xMax)
{
    SetPointerRange(sys, AxisVertical, yMin, yMax);
    SetPointerSpeedThreshold(sys, 100);
    SetPointerRange(sys, AxisHorizontal, xMin, xMax);
    SetPointerSpeedThreshold(sys, 100);
}

void EnterKeypad(Program& p)
{
    Platform& sys = p.sys;
    const int top = p.screen.StatusTop;
    SetViewport(sys, KeypadLeft, top, ScreenRight, ScreenBottom);
    // The left limit 521 keeps the pointer 6 pixels inside the keypad's edge at 515.
    ConfinePointer(sys, top + 7, 456, 521, 634);
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "calc.mse"));
    ShowPointer(sys);
    p.calculator.ActiveEntry = 1;
}

// Sets fixed full-screen values; the viewport and pointer range in force before EnterKeypad are
// not saved.
void LeaveKeypad(Program& p)
{
    Platform& sys = p.sys;
    SetPointerShape(sys, 8, 7, LoadPointerShape(sys, "cross.mse"));
    ShowPointer(sys);
    SetViewport(sys, 0, 0, ScreenRight, ScreenBottom);
    ConfinePointer(sys, 14, 400, 0, ScreenRight);
}

// With no text from CalcKey the display box is left as it is, so idle passes with KeyNone can come
// through here too.
void PressKey(Program& p, int code)
{
    if (const std::optional<std::string> shown = CalcKey(p.calculator, code)) {
        HidePointer(p.sys);
        DrawCalcDisplay(p, *shown);
        ShowPointer(p.sys);
    }
}

}  // namespace

void RunCalculator(Program& p)
{
    Platform& sys = p.sys;
    const int top = p.screen.StatusTop;
    EnterKeypad(p);
    for (;;) {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(sys, x, y, buttons);
        const std::string key = InKey(sys);
        if (key.size() == 1 && key[0] == KeyEsc) {
            break;
        }
        int code = KeyNone;
        // Tested before the general typed case, which would otherwise take the backslash as a
        // calculator key. Typed input also wins over a button held in the same pass.
        if (key.size() == 1 && key[0] == ClickAtPointer) {
            code = CalcKeyAt(x, y, top);
        } else if (!key.empty()) {
            code = CalcKeyOfTyped(key);
        } else if (buttons != 0) {
            const PointerReading released = WaitForRelease(p, buttons);
            // The release position picks the key, so a press on one key dragged to another counts
            // as the second.
            code = CalcKeyAt(released.x, released.y, top);
        }
        PressKey(p, code);
    }
    LeaveKeypad(p);
}

// Esc is the normal way out, so the outcome is Done, not Cancelled.
Outcome Cmd_CA(Program& p)
{
    RunCalculator(p);
    return Outcome::Done;
}
