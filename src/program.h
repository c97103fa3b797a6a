// The state of one run: one member per subsystem. `Program p(sys);` is a fresh start.
#pragma once

#include "blocks/blocks_state.h"
#include "calc/calc_state.h"
#include "draw/draw_state.h"
#include "files/files_state.h"
#include "frame/frame_state.h"
#include "platform/platform.h"
#include "snap/snap_state.h"
#include "store/history_state.h"
#include "store/spatial_index_state.h"
#include "store/store_state.h"
#include "text/text_state.h"
#include "view/view_state.h"

// Subsystems share state by taking a Program&; the constructor body calls CreateStores only after
// every member here has been constructed.
struct Program {
    explicit Program(Platform& sys);

    // Held by reference, so the platform must outlive the program.
    Platform& sys;
    Screen screen;
    ConfigState config;
    // Records run from 1 to LineCount; PickLine returns 0 for no line.
    LineStore lines;
    TextStore text;
    CircleTable circles;
    Attributes current;
    View view;
    LoopState loop;
    PromptState prompt;
    MenuState menus;
    ShellHooks shell;
    // Keeps the last click's screen position, which PickLine reuses when given an exclusion.
    PickState pick;
    DrawSettings draw;
    TextSettings textSettings;
    TextFiles textFiles;
    DimensionSettings dimension;
    BlockTable blocks;
    DrawingFile drawing;
    Calculator calculator;
    History history;
    SpatialIndex index;
};
