// The state of one run: one member per subsystem. `Program p(sys);` is a fresh start.
#pragma once

#include "blocks/blocks.h"
#include "calc/calc.h"
#include "draw/draw.h"
#include "edit/edit.h"
#include "files/files.h"
#include "frame/frame.h"
#include "platform/platform.h"
#include "snap/snap.h"
#include "store/store.h"
#include "text/text.h"
#include "view/view.h"

#define PLANDOR_ASSERT(cond, why) \
    do { \
        if (!(cond)) { \
            PlandorAssertFailed(#cond, why, __FILE__, __LINE__); \
        } \
    } while (0)

[[noreturn]] void PlandorAssertFailed(const char* cond, const char* why, const char* file, int line);

struct Program {
    explicit Program(Platform& sys);

    Platform& sys;
    Screen screen;
    ConfigState config;
    LineStore lines;
    TextStore text;
    CircleTable circles;
    Attributes current;
    View view;
    LoopState loop;
    PromptState prompt;
    MenuState menus;
    PickState pick;
    DrawSettings draw;
    TextSettings textSettings;
    TextFiles textFiles;
    DimensionSettings dimension;
    BlockTable blocks;
    DrawingFile drawing;
    Calculator calculator;
};
