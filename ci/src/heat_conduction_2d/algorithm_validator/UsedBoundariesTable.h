#pragma once

// The display tables of the boundaries a section uses, one tab per simulation
// variant: a "Boundaries" grid of the used boundaries with the values that
// apply to them, and, when some boundary takes monthly values, a "Boundaries
// by month" grid with the twelve monthly temperatures and humidities. Values
// that do not apply are shown as markers: the largest double, the largest
// int, an empty text, or "-" for the U-factor surface.
//
// Every column is read-only: the dialog that shows the tables edits a
// temporary node, so an edit there would be lost.

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver;

namespace used_boundaries
{

using UFactorChoices = std::vector<std::pair<std::wstring, int>>;

// Whether some boundary of the solver, used or not, takes monthly temperatures
// (climatic zone, houses or per month) or monthly humidities (climatic zone or
// per month; never for "flows").
bool perMonthTemperatureRequired(const BoundarySolver& solver);
bool perMonthHumidityRequired(const BoundarySolver& solver);

// The tab of one solver: bind and "__descriptor_name__" its variant, name its
// display name.
ParameterMap tabDescriptor(const BoundarySolver& solver);

// The content of that tab: "boundaries" and "monthly_boundaries", one row per
// used boundary in boundary order (both stored, also when empty).
ParameterMap variantTable(const BoundarySolver& solver, const UFactorChoices& uFactorChoices);

} // namespace used_boundaries
} // namespace ci::heat_conduction_2d
