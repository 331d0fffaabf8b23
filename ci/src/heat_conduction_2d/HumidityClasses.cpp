#include "heat_conduction_2d/HumidityClasses.h"

namespace ci::heat_conduction_2d
{

bool isMaritimeHumidityClass(const std::string& humidityType)
{
    return humidityType == "storages" || humidityType == "stores_offices" ||
           humidityType == "low_populated_houses" || humidityType == "highly_populated_houses" ||
           humidityType == "special_buildings";
}

bool isContinentalHumidityClass(const std::string& humidityType)
{
    return humidityType == "cont_trop_int_norm_occ" || humidityType == "cont_trop_int_hi_occ";
}

} // namespace ci::heat_conduction_2d
