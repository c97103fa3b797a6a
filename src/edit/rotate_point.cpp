// Turning a point about a centre, as the window rotation, radial copy and block placement do.
#include <cmath>

#include "edit/edit.h"
#include "shared.h"

namespace {


}  // namespace

// As a distance and an angle: the angle of the point seen from the centre (upwards positive,
// from the two-argument arctangent, so every quadrant and the axes come out right) grows by
// `degrees`. The centre itself has distance 0 and stays put.
WorldPoint RotatePoint(float cx, float cy, float x, float y, float degrees)
{
    const double u = static_cast<double>(x) - cx;
    const double v = static_cast<double>(cy) - y;
    const double distance = std::sqrt(u * u + v * v);
    const double angle = std::atan2(v, u) + static_cast<double>(degrees) * DegreesToRadians;
    return {static_cast<float>(cx + distance * std::cos(angle)), static_cast<float>(cy - distance * std::sin(angle))};
}
