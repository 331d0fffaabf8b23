#pragma once

// The contrast of two sRGB colours as WCAG 2 measures it: the relative
// luminance of each colour (its channels linearised, then weighted 0.2126,
// 0.7152 and 0.0722) and the ratio (L1 + 0.05) / (L2 + 0.05) of the lighter
// to the darker, from 1 (equal luminance) to 21 (black on white). Channels
// run from 0 to 1; values outside are held at the nearer end.

namespace ci::image
{

double relativeLuminance(double red, double green, double blue);

// The ratio of two relative luminances, in either order.
double contrastRatio(double luminanceA, double luminanceB);

// Whether white stands out more from a colour of that relative luminance than
// black does: below a luminance of about 0.179. The one that stands out more
// always reaches sqrt(21) = 4.58:1.
bool whiteStandsOutMore(double luminance);

} // namespace ci::image
