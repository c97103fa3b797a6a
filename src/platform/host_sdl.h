// The SDL2 window host.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

// Opens the window (the sound device waits for the first beep); null with a message in
// error when it cannot.
std::unique_ptr<Host> MakeWindowHost(std::string& error);
