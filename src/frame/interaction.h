// The named resets of the main loop's interaction state, and the Alt crosshair: services the
// command bodies and the shell call alike. Below every command folder.
#pragma once

#include <string>

struct Program;

// No snapped point waits for the next click (PendingX, PendingY).
void ClearPendingPoint(Program& p);
// Neither SnapActive (a typed or snapped end waits) nor ContinueFromEnd (the next segment
// starts at the last end).
void ClearSnapFlags(Program& p);
// A prepared point used up or dropped: ClearPendingPoint and ClearSnapFlags.
void ClearPreparedPoint(Program& p);
// No click waits to be taken: no button and no click state.
void ClearClick(Program& p);
// No line chain runs: no start point, no band (the caller has erased it from the screen).
void EndChain(Program& p);

// The full-screen crosshair while Alt is held.
void FullCrosshair(Program& p, int x, int y);

// Has the shell run one key as the command line would (the hook start-up installed): a
// command typed during a pick, the zoom of a handed-back drawing. Bodies never call the
// dispatcher themselves.
void RunKeyInShell(Program& p, const std::string& key, int x, int y);
