// Text: the vector font, text strokes, text commands, dimensions and measuring.
#pragma once

#include "text/text_state.h"

struct Program;
