// Blocks: named groups of lines kept at the top of the line store, made from a window of the
// drawing, loaded from and saved to block files, placed at a point and unloaded.
//
// The block region: block 1 takes the slots from LineCapacity down to its bottom slot, each
// further block sits directly below the one before, and BlockSlots counts all of them. The
// drawing's own lines (1..LineCount) always stay below the lowest block slot, so
// LineCount + BlockSlots <= LineCapacity. A block's lines hold a pen and coordinates relative
// to the block's reference point; their layer is not used. An empty block has its bottom
// slot one above its top slot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/blocks_state.h"
#include "edit/edit.h"
#include "files/file_use.h"
#include "frame/outcome.h"

struct Program;

inline constexpr int MostBlocks = 20;
// What BC and BL say when the directory holds MostBlocks.
inline constexpr char TooManyComponents[] = "Too many components";

// The directory (block_table.cpp).
// The slot the next block starts at: the capacity minus the slots of all blocks.
int NextBlockSlot(const Program& p);
// The number (1..BlocksLoaded) of the block of that name, compared without regard to case;
// 0 when no block has it.
int FindBlock(const Program& p, std::string_view name);
// The lines of block k (bottom slot up to top slot) and how many it has.
int BlockLineCount(const Block& block);
// A new block at the next block slot; its lines are written with AppendBlockLine.
void OpenBlock(Program& p, const std::string& name);
// Writes a line into the slot below the last block's bottom slot and extends that block and
// BlockSlots; false (nothing written) when the slot is not above the drawing's lines.
bool AppendBlockLine(Program& p, float pen, float x1, float y1, float x2, float y2);
// Removes block k: the blocks after it move up by its slots, the freed slots are emptied
// (zeros, layer 1), the directory closes up and BlockSlots is counted again.
void RemoveBlock(Program& p, int k);
// The first broken rule of the block region and directory, as a sentence; empty when every
// rule holds (counts, slots, names, LineCount + BlockSlots <= LineCapacity).
std::string BlockStoreFault(const Program& p);
// A refused step: beep, the message 16 pixels below the command line for the given seconds
// or until a key, then erased.
void RefuseBlockStep(Program& p, const std::string& message, double seconds);

// Block create (block_create.cpp).
enum class BlockName { Accepted, TooLong, IllegalLetter, Empty };
// A name BC takes: at most 8 characters, each A-Z, 0-9 or "_" (the caller raises lower case).
BlockName CheckBlockName(std::string_view name);
// Copies what lies strictly inside the window into a new block named `name`, relative to r:
// the visible lines in store order with their pens, then the visible text strokes as lines
// of pen 7; circles are not taken. False when the block region met the drawing's lines
// and copying stopped there (the block keeps what was copied).
bool CreateBlock(Program& p, const std::string& name, const Window& w, WorldPoint r);

// Block files (block_file.cpp). A block file is text: the number of lines n, then for each
// line its pen, x1, y1, x2 and y2, all separated by commas, blanks, tabs or line ends.
// BS writes n on the first line and one line of the file per block line, the five numbers
// separated by commas, each the shortest decimal that reads back to the same 32-bit value.
struct BlockLine {
    float pen = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const BlockLine&) const = default;
};
// The lines of a block file's text; nothing when the text is damaged: a count that is not a
// whole number from 0 to 32767, a field that is not a number (or is empty between two commas),
// a value the drawing cannot hold (FitsDrawing), or more or fewer numbers than the count says.
std::optional<std::vector<BlockLine>> ParseBlockText(std::string_view text);
// The text BS writes for block k.
std::string EncodeBlock(const Program& p, int k);
// The name a block file gives its block: after the last backslash, up to the first full stop,
// upper-cased.
std::string BlockNameOfFile(std::string_view fileName);
// Puts the lines into a new block named `name`; false (nothing changed) when they do not
// fit above the drawing's lines.
bool LoadBlockLines(Program& p, const std::string& name, const std::vector<BlockLine>& lines);
// BL's reader of the chosen file (a typed name gets ".BLK"): the not-found message, "Too many
// components", a block already loaded (a beep), a damaged file ("Cannot read (...)"),
// "Not enough memory"; otherwise the block is loaded.
void LoadBlockFile(Program& p, const std::string& fileName, bool typed);
// BS's writer: the block BS chose (p.blocks.SaveChoice) as NAME.BLK; an empty name writes nothing.
void SaveBlockAs(Program& p, const std::string& name);

// Block place and unload (block_place.cpp).
// Appends block k's lines to the drawing, bottom slot to top slot: each end moved by `at`,
// then turned about `at` by `degrees` (RotatePoint), the block line's pen, the current layer;
// each line drawn as it is added. A line the drawing cannot hold is left out; placing stops
// when the store is full. The number of lines placed.
int PlaceBlockLines(Program& p, int k, WorldPoint at, float degrees);
// BP after its choice: the angle and the placement point, then the placement; an unknown
// name beeps. Cancelled on Esc.
Outcome PlaceBlock(Program& p, const std::string& name);
// BU after its choice: the named block removed, an unknown name beeps.
Outcome UnloadBlock(Program& p, const std::string& name);

// The block commands, run by the dispatcher.
Outcome Cmd_BC(Program& p);   // block from a window
Outcome Cmd_BL(Program& p);   // load a block file
Outcome Cmd_BS(Program& p);   // save a loaded block
Outcome Cmd_BP(Program& p);   // place a block
Outcome Cmd_BU(Program& p);   // unload a block
Outcome Cmd_BA(Program& p);   // the block angle

// The file dialogues of BS and BL: their rows in the command table name them, and their
// bodies hand the same values to FileCommand. BP and BU pick with ListsBlocks.
inline constexpr Files BlockSaveFiles = Saves(SaveBlockAs, SaveNaming::Block);  // BS
inline constexpr Files BlockLoadFiles = Lists("*.BLK", LoadBlockFile);          // BL
