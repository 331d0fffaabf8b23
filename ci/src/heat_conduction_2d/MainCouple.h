#pragma once

// The main couple of a section: the internal and the external condition that
// its U and psi values are taken between. The results and the Boundary tab's
// dialogs decide it by these rules, so that both see the same sides.

#include "parameter/ParameterMap.h"

#include <optional>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

struct MainCouple
{
    int internal = -1;
    int external = -1;
};

// The couple that the coupling map (its "couples" and "int_ext_couple")
// names: the chosen entry, or the only one while none is chosen. Nothing when
// it names none: no couples, several and none chosen, or a choice out of range.
std::optional<MainCouple> namedMainCouple(const ParameterMap& coupling);

// Between environments that no couple pairs, as (id, temperature): the
// hottest inside and the coldest outside, the first of each on a tie; when
// all are alike, the first inside and the next outside. Both -1 for none.
MainCouple hottestAndColdest(const std::vector<std::pair<int, double>>& temperatures);

} // namespace ci::heat_conduction_2d
