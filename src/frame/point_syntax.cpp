// Typed relative points: an x part and an optional y part after a comma, each a number
// or feet'inches; the y part may instead be a slope (rise/run) or an angle in degrees.
#include <cmath>

#include "frame/prompt_input.h"
#include "numbers.h"
#include "shared.h"

namespace {

constexpr double FarthestOffset = 32000.0;  // pixels; farther slope and angle offsets become 0

double Sign(double value)
{
    return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
}

bool Contains(std::string_view text, char c)
{
    return text.find(c) != std::string_view::npos;
}

// One coordinate: feet before an apostrophe count 12 inches each, and the inches after it
// take the sign of the feet ("-5'6" is -66). Without feet the number keeps its own sign.
float ReadLength(std::string_view part)
{
    double sign = Sign(Val(part));
    float length = 0;
    const size_t apostrophe = part.find('\'');
    if (apostrophe != std::string_view::npos) {
        length = static_cast<float>(Val(part.substr(0, apostrophe)) * 12);
        part = part.substr(apostrophe + 1);
    }
    if (length == 0) {
        sign = 1;
    }
    return static_cast<float>(length + Val(part) * sign);
}

float GuardOffset(float dy, float viewScale)
{
    return std::fabs(dy * viewScale) > FarthestOffset ? 0.0f : dy;
}

// "rise/run": dy rises over the run |dx|.
float ReadSlope(std::string_view yPart, float dx, float dy, float viewScale)
{
    const double run = Val(yPart.substr(yPart.find('/') + 1));
    if (run == 0) {
        return 0;
    }
    return GuardOffset(static_cast<float>(std::fabs(dx) * dy / run), viewScale);
}

// "angle D": dy is an angle; straight up or down takes the length of dx instead.
void ReadAngle(TypedPoint& point, float viewScale)
{
    const float angle = point.dy;
    const float size = std::fabs(angle);
    if (size == 90 || size == 270) {
        point.dy = static_cast<float>(Sign(angle) * point.dx);
        point.dx = 0;
        return;
    }
    const double rise = std::fabs(point.dx) * std::tan(angle * DegreesToRadians);
    point.dy = GuardOffset(static_cast<float>(rise), viewScale);
}

}  // namespace

// A number beyond what the drawing can hold (9D98, 1E39) refuses the whole point, even where
// the slope or angle form would have dropped it.
TypedPoint ParsePointText(std::string_view text, float viewScale, PointParts parts)
{
    TypedPoint point;
    const size_t comma = text.find(',');
    point.dx = ReadLength(text.substr(0, comma));
    point.fits = FitsDrawing(point.dx);
    if (parts == PointParts::XOnly) {
        return point;
    }
    const std::string_view yPart = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    point.dy = ReadLength(yPart);
    point.fits = point.fits && FitsDrawing(point.dy);
    if (Contains(yPart, '/')) {
        point.dy = ReadSlope(yPart, point.dx, point.dy, viewScale);
    }
    if (Contains(yPart, 'D') || Contains(yPart, 'd')) {
        ReadAngle(point, viewScale);
    }
    point.fits = point.fits && FitsDrawing(point.dx) && FitsDrawing(point.dy);
    return point;
}
