#include "heat_conduction_2d/MainCouple.h"

#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

namespace ci::heat_conduction_2d
{

std::optional<MainCouple> namedMainCouple(const ParameterMap& coupling)
{
    const ParameterMapVector couples("couples", coupling);
    int chosen = -1;
    if (!get_param("int_ext_couple", coupling, chosen))
        chosen = -1;
    if (chosen == -1 && couples.size() == 1)
        chosen = 0;
    if (chosen < 0 || chosen >= couples.size())
        return std::nullopt;
    return MainCouple{iparam("internal_id", couples[chosen]), iparam("external_id", couples[chosen])};
}

MainCouple hottestAndColdest(const std::vector<std::pair<int, double>>& temperatures)
{
    if (temperatures.empty())
        return {};
    auto hottest = temperatures.front();
    auto coldest = temperatures.front();
    for (const auto& entry : temperatures)
    {
        if (entry.second > hottest.second)
            hottest = entry;
        if (entry.second < coldest.second)
            coldest = entry;
    }
    MainCouple couple{hottest.first, coldest.first};
    if (couple.internal == couple.external)
        for (const auto& entry : temperatures)
            if (entry.first != couple.internal)
            {
                couple.external = entry.first;
                break;
            }
    return couple;
}

} // namespace ci::heat_conduction_2d
