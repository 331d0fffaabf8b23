#pragma once

// The monthly and daily means that replace a curve in the curve editor, as
// plain functions over the curve's samples.

#include "numeric/InterpolationCurve.h"
#include "numeric/InterpolationCurveBuilder.h"
#include "parameter/ParameterMap.h"

#include <vector>

namespace TorviKastelworksWidgets::curve_averages
{

using Builder = ci::numeric::InterpolationCurveBuilder<double>;
using Curve = ci::numeric::InterpolationCurve<double>;

// The longest day range averaged at once: a hundred years of days.
constexpr long long maxDays = 36500;

// The two alternatives "Monthly" and "Daily" (with its start and end day)
// of the averaging dialog, bound to "average".
std::vector<ci::ParameterMap> averageDescriptors();

// One key at each of the 13 month boundaries, holding the mean of 30 daily
// samples from 15 days before it; "Constant" at both ends.
Builder monthlyAverage(const Builder& curve);
// The same over a curve already built from its keys (the editor keeps one).
Builder monthlyAverage(const Curve& built);

// One key at the start of each day d, startDay <= d < endDay, holding the
// mean of 24 hourly samples from 12 hours before it; "Constant" at both
// ends; empty when startDay is not below endDay. The caller keeps the range
// within maxDays.
Builder dailyAverage(const Builder& curve, int startDay, int endDay);
Builder dailyAverage(const Curve& built, int startDay, int endDay);

} // namespace TorviKastelworksWidgets::curve_averages
