// Picking lines and snapping points to existing geometry.
#pragma once

#include <string>

struct Program;

struct PickState {
    int lastX = 0, lastY = 0;  // pointer position of the previous pick, reused by an exclusion pick
};

// The line nearest the pointer by |d(P,E1) + d(P,E2) - |E1E2||, hidden layers skipped, no
// tolerance. exclude != 0 reuses the previous pick position. Returns 0 when nothing
// qualifies or on Esc (cancelled, and the prompt text becomes "exit").
int PickLine(Program& p, const std::string& prompt, int exclude, float& pickX, float& pickY, bool& cancelled);
// The nearest line endpoint as the pending point and a left click; without prompt for the right button.
void SnapNearestPoint(Program& p, bool showPrompt);
// Where the infinite lines through line records a and b meet (world units); false when
// both are vertical, both horizontal, parallel, or a point lies beyond 32000 screen pixels.
bool IntersectLines(Program& p, int a, int b, float& x, float& y);
