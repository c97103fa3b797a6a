// Weak defaults for procedures whose subsystem has not landed yet: each does nothing
// useful, and the real definition replaces it at link time. FIXME: empty this file.
#include "program.h"

#define PLANDOR_DEFAULT __attribute__((weak))

PLANDOR_DEFAULT int PickLine(Program&, const std::string&, int, float&, float&, bool& cancelled)
{
    cancelled = false;
    return 0;
}
PLANDOR_DEFAULT void SnapNearestPoint(Program&, bool) {}
PLANDOR_DEFAULT bool IntersectLines(Program&, int, int, float&, float&) { return false; }
