// The keypad calculator in the status area: its state, the keypad, the CA command and the
// pure key step the command and the tests share.
#pragma once

#include <optional>
#include <string>

#include "calc/calc_state.h"
#include "frame/outcome.h"

struct Program;

// Key codes: column * 10 + row of the keypad.
enum CalcCode : int {
    KeyNone = 0,
    KeyDivide = 41, KeyMultiply = 42, KeySubtract = 43, KeyAdd = 44,
    KeyPoint = 24, KeyEquals = 34,
    KeyTenPower = 15, KeyTenPower2 = 25, KeyExchange = 16, KeyExchange2 = 26,
    KeyComma = 35, KeyComma2 = 45, KeySquare = 36, KeySquare2 = 46,
    KeyClear = 51, KeyClearEntry = 52, KeyStore = 53, KeyRecall = 54,
    KeyReciprocal = 55, KeyRoot = 56,
    KeySin = 61, KeyCos = 62, KeyTan = 63, KeyAtn = 64, KeyPi = 65, KeyNegate = 66,
};

// The code of the digit d (0..9).
int DigitCode(int d);
// The key under a screen point, KeyNone outside the keys. statusTop: the top of the status area.
int CalcKeyAt(int x, int y, int statusTop);
// The key a typed character stands for: digits, ".", "/", "*", "-", "+", "=", Enter, the blank
// and Delete (NUL + scan code); KeyNone for any other key ("\" is a click, not a key).
int CalcKeyOfTyped(const std::string& key);

// One key: changes the state and returns the text the display box shows afterwards ("" a
// cleared box), or nothing when the display stays as it is.
std::optional<std::string> CalcKey(Calculator& c, int code);

// The keypad with its labels, grid and display box showing CalcDisplay; leaves the viewport
// and write mode as they were. Drawn at start-up and by the regeneration.
void DrawKeypad(Program& p);
// Clears the display box and shows the text in it, cut at the box's edge.
void DrawCalcDisplay(Program& p, const std::string& text);
// CA: the pointer confined to the keypad until Esc; clicked and typed keys run CalcKey.
void RunCalculator(Program& p);
Outcome Cmd_CA(Program& p);
