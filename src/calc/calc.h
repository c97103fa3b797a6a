// The keypad calculator in the status area.
#pragma once

#include "calc/calc_state.h"

struct Program;
