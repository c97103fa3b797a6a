// The call trace.
#include "platform/trace.h"

#include <cstdio>

// Builds trace lines as text and writes them to the trace's file. TraceCall and callers with a
// finished line both end in TraceLine, which tests for an open file itself.
void TraceQuote(std::string& line, std::string_view text)
{
    line.push_back('"');
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            line.push_back('\\');
            line.push_back(ch);
        } else if (c < 32 || c > 126) {
            // Backslash, x, two digits and the terminating zero; byte 10 becomes \x0A.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            line += escape;
        } else {
            line.push_back(ch);
        }
    }
    line.push_back('"');
}

void TraceCall(Trace& trace, const char* name, std::initializer_list<long> args)
{
    // Leaves before any string is built when tracing is off.
    if (!trace.On()) {
        return;
    }
    std::string line = name;
    for (long a : args) {
        line.push_back(' ');
        line += std::to_string(a);
    }
    TraceLine(trace, line);
}

void TraceLine(Trace& trace, const std::string& line)
{
    if (!trace.On()) {
        return;
    }
    std::fputs(line.c_str(), trace.file);
    std::fputc('\n', trace.file);
}
