#pragma once

// The limits of the physical quantities a user types, set as "min" and "max"
// of the descriptors of every temperature and relative humidity (and checked
// by the fields that have no descriptor), so that no field takes a value
// that no construction can have. Values in the units they are stored in.

namespace ci::heat_conduction_2d::physical_limits
{

// Absolute zero in °C: no temperature field takes less, in any unit set.
constexpr double lowestCelsius = -273.15;

// Relative humidities are stored as fractions (shown in %).
constexpr double lowestRelativeHumidity = 0.0;
constexpr double highestRelativeHumidity = 1.0;

} // namespace ci::heat_conduction_2d::physical_limits
