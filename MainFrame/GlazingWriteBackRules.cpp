#include "GlazingWriteBackRules.h"

#include "heat_conduction_2d/ISO15099GlazingSystem.h"

namespace Veltrin
{

std::optional<AreasSetIndex> glazingWriteBackTarget(const GlazingOrigin& origin, const AreasSetsView& sets)
{
    const boost::shared_ptr<ci::AlgorithmValidator> node = origin.node.lock();
    if (!node)
        return std::nullopt;
    if (origin.section >= 0 && origin.areas >= 0 && sets.node(origin.section, origin.areas) == node)
        return AreasSetIndex{origin.section, origin.areas};
    // The indices no longer hold the set: it moved when a set before it went,
    // or it is gone.
    const int sections = sets.sections();
    for (int section = 0; section < sections; ++section)
    {
        const int areasSets = sets.areasSets(section);
        for (int areas = 0; areas < areasSets; ++areas)
            if (sets.node(section, areas) == node)
                return AreasSetIndex{section, areas};
    }
    return std::nullopt;
}

bool sameGlazingSystem(const ci::heat_conduction_2d::ISO15099GlazingSystem& a,
                       const ci::heat_conduction_2d::ISO15099GlazingSystem& b)
{
    return a.name == b.name && a.h == b.h && a.gamma == b.gamma && a.thickness == b.thickness &&
           a.t_in == b.t_in && a.t_ex == b.t_ex && a.h_ex_c == b.h_ex_c && a.e == b.e && a.ta == b.ta &&
           a.glass_conductivity == b.glass_conductivity && a.glass_name == b.glass_name &&
           a.glass_flip == b.glass_flip && a.gas_type == b.gas_type && a.gas_mixture == b.gas_mixture;
}

bool glazingSystemChanges(const ci::heat_conduction_2d::ISO15099GlazingSystem* stored,
                          const ci::heat_conduction_2d::ISO15099GlazingSystem& edited)
{
    if (stored)
        return !sameGlazingSystem(*stored, edited);
    return !sameGlazingSystem(ci::heat_conduction_2d::ISO15099GlazingSystem(), edited);
}

} // namespace Veltrin
