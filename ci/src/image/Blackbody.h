#pragma once

// The colour of a black body of a given temperature, through a cubic
// approximation of the Planckian locus in the CIE 1931 chromaticity diagram
// (valid from 1667 K to 25000 K) and the conversion of its XYZ colour to
// linear RGB. Instantiated for float and double.

namespace ci::image
{

// The lowest and highest temperatures, in kelvin, of the approximation; other
// temperatures are read as the nearer of the two.
constexpr double blackbodyMinTemperature = 1667.0;
constexpr double blackbodyMaxTemperature = 25000.0;

// The chromaticity (x, y) of a black body at `temperature` kelvin, limited to
// [blackbodyMinTemperature, blackbodyMaxTemperature] first (a NaN reads as
// the lower limit). x is computed in double, y in double from it; both are
// handed out in T.
template <class T> void blackbodyChromaticity(T temperature, T& x, T& y);

// The linear RGB colour of a black body at `temperature` kelvin, with Y = 1,
// from the chromaticity above. The channels may leave [0, 1] (a hot body is
// bluer than the sRGB blue primary allows); with `clamp` each is limited to
// [0, 1].
template <class T> void blackbodyToRGB(T temperature, T& r, T& g, T& b, bool clamp = true);

} // namespace ci::image
