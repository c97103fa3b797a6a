// The undo history: record points compare the stores with the copy of the last record and
// keep what changed, slot by slot; undo puts the old values back, redo the new ones.
#pragma once

#include <cstddef>

#include "frame/outcome.h"

struct Program;

// Takes the copy of the stores as they are now; the history starts empty.
void StartHistory(Program& p);
// A record point: what changed since the last one becomes a step (nothing changed: no step);
// a new step drops the steps that could be redone. At the end of a line chain the changes
// (the chain tidying the lines of its last segment) go into the step of that segment when
// it is the one last done: one undo takes both back.
enum class Record { Command, Segment, ChainEnd };
void RecordHistory(Program& p, Record how = Record::Command);
// Puts the stores back to before the last step / forward to after the next one; false when
// there is none. Nothing is drawn.
bool UndoStep(Program& p);
bool RedoStep(Program& p);
// UN and UR: the step back or forward and the repainted screen; the beep and "Nothing to
// undo" / "Nothing to redo" when there is none.
Outcome Cmd_UN(Program& p);
Outcome Cmd_UR(Program& p);

std::size_t UndoSteps(const Program& p);
std::size_t RedoSteps(const Program& p);
