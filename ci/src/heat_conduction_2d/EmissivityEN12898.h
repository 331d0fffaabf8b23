#pragma once

// The corrected (hemispherical) emissivity of a surface from its normal
// emissivity, by the ratio table of EN 12898 (Table 1). Between the table's
// points the ratio is interpolated linearly; below the first point it is the
// first ratio and above the last point the last ratio. No range check is made:
// a result above 1 is for the caller to refuse.

namespace ci::heat_conduction_2d
{

template <class T> T normalToCorrectEmissivity(T normalEmissivity);

extern template double normalToCorrectEmissivity<double>(double);

} // namespace ci::heat_conduction_2d
