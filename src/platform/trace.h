// The call trace: one line per graphics-kit or visible service call, when --trace is given.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/trace_state.h"

// Appends one quoted text argument (with \" \\ and \xNN escapes) to line.
void TraceQuote(std::string& line, std::string_view text);
// Writes "Name a b c" with integer arguments.
void TraceCall(Trace& trace, const char* name, std::initializer_list<long> args);
// Writes a line already built by the caller (without its newline).
void TraceLine(Trace& trace, const std::string& line);
