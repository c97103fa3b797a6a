// The view commands (redraw, regenerate, zoom and pan), run by the dispatcher after its
// prologue, and what only they share.
#pragma once

#include "frame/outcome.h"

struct Program;

// A zoom left the 16-bit range or made a view that does not fit: back to the saved view,
// beep, "Zoom factor to large" for a second; returns Cancelled, for the dispatcher's finish step.
Outcome RefuseZoom(Program& p);
// Asks for a new centre of the screen with the pointer; false on Esc. Screen pixels.
bool LocateCentre(Program& p, int& px, int& py);
// The view commands, run by the dispatcher after its prologue: Done erases the prompt,
// Cancelled (Esc or a failed zoom) runs the finish step.
Outcome Cmd_RD(Program& p);  // redraw
Outcome Cmd_RG(Program& p);  // regenerate
Outcome Cmd_ZA(Program& p);  // zoom all
Outcome Cmd_ZW(Program& p);  // zoom window
Outcome Cmd_ZI(Program& p);  // zoom in about a picked centre
Outcome Cmd_ZO(Program& p);  // zoom out about a picked centre
Outcome Cmd_PA(Program& p);  // pan to a picked centre
Outcome Cmd_ZL(Program& p);  // exchange the view with the saved one
