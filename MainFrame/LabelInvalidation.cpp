#include "LabelInvalidation.h"

#include "ValidatorGraphInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"

#include <boost/pointer_cast.hpp>

namespace Veltrin
{

void invalidateProjectLabels(const ci::heat_conduction_2d::ValidatorGraph<double>& graph)
{
    const int sections = graph.getNumConstructionLinesValidators();
    for (int section = 0; section < sections; ++section)
    {
        const int areasSets = graph.getNumAreasValidators(section);
        for (int areas = 0; areas < areasSets; ++areas)
        {
            const int boundaries = graph.getNumBoundaryValidators(section, areas);
            for (int boundary = 0; boundary < boundaries; ++boundary)
            {
                const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
                    graph.getDictionaryValidator(section, areas, boundary));
                if (!dictionary)
                    continue;
                for (const auto& entry : dictionary->getValidators("labels"))
                    if (const auto label = entry.second.lock())
                        label->invalidate();
            }
        }
    }
}

} // namespace Veltrin
