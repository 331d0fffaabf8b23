#pragma once

// The humidity classes of EN ISO 13788 among the humidity types of a boundary
// condition ("humidity_type"): an internal humidity derived from the external
// condition coupled with it, by moisture excess (maritime climates) or as a
// function of the external temperature (continental and tropical climates).

#include <string>

namespace ci::heat_conduction_2d
{

bool isMaritimeHumidityClass(const std::string& humidityType);
bool isContinentalHumidityClass(const std::string& humidityType);

// Either kind: the condition needs an external condition to have a humidity.
inline bool isHumidityClass(const std::string& humidityType)
{
    return isMaritimeHumidityClass(humidityType) || isContinentalHumidityClass(humidityType);
}

} // namespace ci::heat_conduction_2d
