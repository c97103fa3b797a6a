// Editing: object and window operations.
#pragma once

#include "frame/outcome.h"

struct Program;

// The object commands on one picked line, run by the dispatcher, which finishes them;
// Cancelled by Esc. Text strokes and circles are never touched: picking sees line records only.
Outcome Cmd_OE(Program& p);  // erase: the last line takes the slot, the erased one waits for UE
Outcome Cmd_OC(Program& p);  // copies at a typed offset, as many as typed or as fit up to a click
Outcome Cmd_OM(Program& p);  // move by a reference point and a clicked or typed destination

// How many copies at offset (offsetX, offsetY) (drawing units, y as stored) fill the
// distance from the copied line's first end point (x1, y1) to a click at (clickX, clickY):
// the nearest integer to distance / offset - 0.5001 (halves to even), along x unless the
// x offset is 0, then along y; 0 when both offsets are 0. A click exactly k offsets away
// gives k - 1, one before the line none. Kept within the 16-bit range.
int CopiesToClick(float clickX, float clickY, float x1, float y1, float offsetX, float offsetY);
