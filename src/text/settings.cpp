// The ranges of the text and dimension settings that come from files.
#include <cmath>

#include "numbers.h"
#include "text/text.h"

namespace {

constexpr double MostDecimalPlaces = 7;

}  // namespace

bool TextSizeFits(double size)
{
    return FitsDrawing(size) && size >= 0;
}

bool TextFactorFits(double factor)
{
    return FitsDrawing(factor) && factor >= 0;
}

bool DecimalPlacesFit(double places)
{
    return places >= 0 && places <= MostDecimalPlaces && std::floor(places) == places;
}
