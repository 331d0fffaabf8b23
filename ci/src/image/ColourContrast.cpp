#include "ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace ci::image
{

namespace
{

// The sRGB transfer function undone.
double linearChannel(double channel)
{
    const double c = std::clamp(channel, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(double red, double green, double blue)
{
    return 0.2126 * linearChannel(red) + 0.7152 * linearChannel(green) + 0.0722 * linearChannel(blue);
}

double contrastRatio(double luminanceA, double luminanceB)
{
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

bool whiteStandsOutMore(double luminance)
{
    return contrastRatio(luminance, 1.0) > contrastRatio(luminance, 0.0);
}

} // namespace ci::image
