// The screen as a PNG in the VGA palette.
#pragma once

#include <string>

#include "platform/framebuffer.h"

// Writes the framebuffer as a 640 x 480 palette PNG; false with a message when it cannot.
bool WritePng(const Framebuffer& screen, const std::string& path, std::string& error);
