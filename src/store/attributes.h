// Layers, colours and line types: the colour palette other commands borrow, hiding and
// showing layers, and the order of the stores that keeps hidden records behind visible ones.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "frame/outcome.h"

struct Program;

inline constexpr int DashedLineType = 204;   // the dash pattern byte of a dashed line
inline constexpr int ShowAllLayersNumber = 100;

// The colour palette: fifteen numbered swatches drawn over a saved block of the screen at
// x 460..535, the pointer hidden and confined to them, the row under it highlighted, the
// question "Select line color 0-15 " on the prompt line. Returns the colour of the row
// clicked (1..15; the pointer cannot reach a row 0) or nothing on Esc. Afterwards the
// screen block, the pointer range (0..639, 14..400) and the question line are as before.
// It sets neither CurrentColour nor CurrentLineType: LC, OG and the window change each
// decide what the colour is for.
std::optional<int> ChooseLineColour(Program& p);
// The palette row under pointer y: (y - 5) / 10, kept to the rows 1..15.
int PaletteRowAt(int y);

// Reorders slots 1..count so that the records whose layer is below 1 follow those whose
// layer is above 0: each hidden record from the front is exchanged with the last visible
// record behind it, the search going on downwards from where the previous one stopped.
// Visible records keep their order only where no exchange happened; the count is kept.
// Returns the number of exchanges.
int PartitionHidden(int count, const std::function<float(int)>& layer, const std::function<void(int, int)>& exchange);
// The partition for lines, text strokes and circles, each on its own (strokes through the
// swap in expanded-memory mode). Marks the drawing changed when a record moved.
void PartitionStores(Program& p);

// Layer changes on every line, text stroke and circle (strokes swapped in and out in
// expanded-memory mode); the records keep their slots. Marks the drawing changed when a
// layer changed.
enum class LayerChange {
    Show,    // records on layer n, hidden or not, become visible
    Toggle,  // records on layer n are hidden, or shown when they were hidden
    ShowAll, // every record becomes visible (n is not used)
};
void ChangeLayers(Program& p, LayerChange change, int n);
// The layer number of a typed entry: |VAL| rounded to the nearest integer (halves to
// even), entries beyond the 16-bit range taken as 32767.
int LayerNumberOf(std::string_view entry);

// Draws line i in its own colour and dash pattern (through DrawStoredLine).
void DrawLineInItsPen(Program& p, int i);
// Draws line i in colour 0 and then in its own colour and pattern, in replace mode: this
// removes a highlight (or a solid erase) from it, dashes included.
void RedrawLineInItsPen(Program& p, int i);

// The attribute commands, run by the dispatcher. LS, LH, LC and LT are Done whatever the
// answer (their prompt is then only erased); OG is Cancelled by Esc.
Outcome Cmd_LS(Program& p);  // select the current layer, showing it
Outcome Cmd_LH(Program& p);  // hide or show one layer, or show all (100)
Outcome Cmd_LC(Program& p);  // the current colour from the palette
Outcome Cmd_LT(Program& p);  // the current line type, solid or dashed
Outcome Cmd_OG(Program& p);  // the colour or line type of one picked line
