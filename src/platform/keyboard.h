// The keyboard buffer and the shift state, in the codes of the PC keyboard.
#pragma once

#include <string>

struct Platform;

inline constexpr char KeyEnter = 13;
inline constexpr char KeyEsc = 27;
inline constexpr char KeyBackspace = 8;
inline constexpr char KeyTab = 9;
inline constexpr int ScanUp = 72, ScanLeft = 75, ScanRight = 77, ScanDown = 80, ScanDelete = 83;
inline constexpr int ScanF1 = 59, ScanF11 = 133, ScanF12 = 134, ScanPageUp = 73, ScanPageDown = 81;

// F1, the key of the help screen, wherever a key is read.
inline bool IsHelpKey(const std::string& key)
{
    return key.size() == 2 && key[0] == 0 && key[1] == ScanF1;
}

// Takes the next key from the buffer: "" when none, one character, or NUL + scan code for an extended key.
std::string InKey(Platform& sys);
// The same between the pieces of long work: the host looks for input (and a termination)
// but never waits for it.
std::string InKeyWhileBusy(Platform& sys);
// Whether a key is waiting, without taking it.
bool KeyWaiting(Platform& sys);
// Whether Esc is the next key waiting; it is taken then, any other key stays in the buffer.
bool EscWaiting(Platform& sys);
// Polls until a key arrives and takes it.
std::string WaitKey(Platform& sys);
bool AltHeld(Platform& sys);
bool CtrlHeld(Platform& sys);
