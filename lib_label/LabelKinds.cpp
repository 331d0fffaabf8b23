/*
 * Translates between the descriptor names of the label kinds and the label classes, and fills a
 * parameter map with the defaults of a kind. makeLabelOfKind and labelKindOf are two directions of
 * one mapping, so a kind added to one needs its counterpart in the other.
 */
#include "LabelKinds.h"

#include "ScreenLabelValidator.h"
#include "WorldDimensionLabelValidator.h"
#include "WorldDirectedLabelValidator.h"
#include "WorldLabelValidator.h"
#include "WorldSampleLabelValidator.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

// The name must match exactly, including case and underscores.
boost::shared_ptr<LabelValidator> makeLabelOfKind(const std::string& kind, const std::wstring& name)
{
    if (kind == "__screen__")
        return boost::make_shared<ScreenLabelValidator>(name);
    if (kind == "__world__")
        return boost::make_shared<WorldLabelValidator>(name);
    if (kind == "__world_directed__")
        return boost::make_shared<WorldDirectedLabelValidator>(name);
    if (kind == "__world_dimension__")
        return boost::make_shared<WorldDimensionLabelValidator>(name);
    if (kind == "__world_sample__")
        return boost::make_shared<WorldSampleLabelValidator>(name);
    return {};
}

// A new kind that derives from one tested here has to be tested before its base, or it would be
// reported as the base.
std::string labelKindOf(const LabelValidator& label)
{
    // Most derived first: the sample and dimension kinds are directed labels.
    if (dynamic_cast<const WorldSampleLabelValidator*>(&label))
        return "__world_sample__";
    if (dynamic_cast<const WorldDimensionLabelValidator*>(&label))
        return "__world_dimension__";
    if (dynamic_cast<const WorldDirectedLabelValidator*>(&label))
        return "__world_directed__";
    if (dynamic_cast<const WorldLabelValidator*>(&label))
        return "__world__";
    // The fallback: a label that is none of the world kinds is named a screen label without a
    // test.
    return "__screen__";
}

bool makeKindDefaults(ci::ParameterMap& labelMap, const std::string& kind, const ci::DescriptorList& descriptors)
{
    for (const ci::ParameterMap& descriptor : descriptors)
    {
        std::string name;
        if (!ci::get_param("__descriptor_name__", descriptor, name) || name != kind)
            continue;
        // The first descriptor with the right name decides; if it has no parameter list, later
        // ones of the same name are not tried.
        const ci::DescriptorList* parameters = nullptr;
        if (!ci::get_param("parameter_map", descriptor, parameters) || !parameters)
            return false;
        // Built aside and swapped in, so that old entries of labelMap do not mix with the
        // defaults.
        ci::ParameterMap defaults;
        ci::makeDefault(defaults, ci::ParameterMapVector(*parameters), false, true);
        labelMap.swap(defaults);
        return true;
    }
    return false;
}

} // namespace Veltrin
