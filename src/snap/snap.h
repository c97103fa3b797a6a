// Picking lines and snapping points to existing geometry.
#pragma once

#include <string>

#include "frame/outcome.h"
#include "snap/snap_state.h"

struct Program;

// The line nearest the pointer by |d(P,E1) + d(P,E2) - |E1E2||, hidden layers skipped, no
// tolerance. exclude != 0 takes no click and reuses the previous pick position. Returns 0
// when nothing qualifies (a pick of nothing), and 0 with cancelled set on Esc.
int PickLine(Program& p, const std::string& prompt, int exclude, float& pickX, float& pickY, bool& cancelled);
// The nearest line endpoint as the pending point and a left click; without prompt for the right button.
void SnapNearestPoint(Program& p, bool showPrompt);
// Where the infinite lines through line records a and b meet (world units); false when
// both are vertical, both horizontal, parallel, or a point lies beyond 32000 screen pixels
// or beyond what the drawing can hold (and when either is 0, a pick of nothing).
bool IntersectLines(Program& p, int a, int b, float& x, float& y);

// The snap commands, run by the dispatcher. SM, S= and S+ end with the finish step on Esc;
// the others only erase their prompt.
Outcome Cmd_NP(Program& p);          // nearest endpoint; the right button comes here too
Outcome Cmd_SM(Program& p);          // midpoint of a picked line
Outcome Cmd_SI(Program& p);          // intersection of the two lines nearest a click
Outcome Cmd_SC(Program& p);          // centre of the circle nearest a click
Outcome Cmd_S_Equals(Program& p);    // ends the running segment parallel to a picked line
Outcome Cmd_S_Plus(Program& p);      // ends the running segment at right angles to a picked line

// Steps the snaps share.
// Reads the pointer (into the loop's pointer variables) and the keyboard until a button is
// down; other keys are ignored. False when Esc came first.
bool WaitForSnapClick(Program& p);
// The snapped point (screen) becomes the pending point and the loop's pointer position
// (rounded), with a left click; the pointer itself is not moved.
void DeliverSnappedPoint(Program& p, float x, float y);
// No point: the pending point and the click signal are cleared.
void DeliverNoPoint(Program& p);
