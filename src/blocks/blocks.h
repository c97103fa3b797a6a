// Blocks: named groups of lines kept at the top of the line store.
#pragma once

#include "blocks/blocks_state.h"

struct Program;
