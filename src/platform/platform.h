// Everything the platform layer keeps for one run: the screen, the kit, the services, the host.
#pragma once

#include <string>

#include "platform/ems_state.h"
#include "platform/framebuffer.h"
#include "platform/host.h"
#include "platform/kit_state.h"
#include "platform/pointer_state.h"
#include "platform/trace_state.h"

// The folder of the shipped data files, found beside the running executable (platform/dir.h).
std::string ShippedDataDir();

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
