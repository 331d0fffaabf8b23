// Upgrade of the flat boundary maps stored before version 2.0.6.

#include "heat_conduction_2d/Boundary.h"

#include "parameter/Parameters.h"

#include <boost/format.hpp>

namespace ci::heat_conduction_2d
{

void Boundary::adaptPre_2_0_6(ParameterMap& map)
{
    const ParameterMap flat = map;

    double condensationResistance = 0.0;
    if (!get_param("surface_resistance_cond", map, condensationResistance))
        get_param("surface_resistance", map, condensationResistance);

    for (const ParameterMap& descriptor : getVariantParamDescriptors())
    {
        std::string bind;
        if (get_param("bind", descriptor, bind))
            map.erase(bind);
    }

    ParameterMap variant = flat;
    for (const char* key : {"id", "name", "type", "color", "group"})
        variant.erase(key);

    ParameterMap dew = variant;
    dew["base"] = std::string("flows");
    dew["surface_resistance"] = condensationResistance;
    dew["phi_sat"] = 1.0;
    ParameterMap mold = variant;
    mold["base"] = std::string("dew");
    mold["surface_resistance"] = condensationResistance;

    map["flows"] = variant;
    map["dew"] = dew;
    map["mold"] = mold;

    int group = 0;
    get_param("group", map, group);
    map["group"] = (boost::wformat(L"%i") % group).str();
}

} // namespace ci::heat_conduction_2d
