// Everything the platform layer keeps for one run: the screen, the kit, the services, the host.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/dir.h"
#include "platform/ems.h"
#include "platform/framebuffer.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "platform/speaker.h"
#include "platform/trace.h"

struct Platform {
    explicit Platform(Host& theHost) : host(theHost) {}

    Host& host;
    Framebuffer screen;
    KitState kit;
    Trace trace;
    PointerDriver pointer;
    ExpandedMemory ems;
    std::string workDir = ".";          // where the program reads and writes its files
    std::string dataDir = ShippedDataDir();  // the shipped data files
    int tones = 0;                      // every Tone of the run
};
