// The browser host (the build with Emscripten only).
#pragma once

#include <memory>

#include "platform/host.h"

// The host of the page: the screen in the canvas "#screen", the page's mouse and keyboard,
// the beep through the page's sound. Every wait yields to the page.
std::unique_ptr<Host> MakeWebHost();
