#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapRules.h"

#include "wxTorviParamsPanel/ControlsCreator.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <string>

namespace TorviKastelworksWidgets
{

void checkNestedMapValue(boost::any& value, const ci::ParameterMap& descriptor,
                         const std::vector<ci::ParameterMap>& subDescriptors, bool complete)
{
    if (boost::any_cast<ci::ParameterMap>(&value) == nullptr)
    {
        ci::ParameterMap fallback;
        ci::get_param("default", descriptor, fallback);
        value = fallback;
    }
    auto& map = boost::any_cast<ci::ParameterMap&>(value);
    std::string descriptorName;
    ci::get_param("__descriptor_name__", descriptor, descriptorName);

    if (!complete)
    {
        if (!descriptorName.empty())
            map["__descriptor_name__"] = descriptorName;
        ci::makeDefault(map, subDescriptors, true, false);
        return;
    }

    ci::ParameterMap rebuilt;
    if (!descriptorName.empty())
        rebuilt["__descriptor_name__"] = descriptorName;
    std::vector<std::vector<int>> groups;
    ci::groupDescriptorsByBind(subDescriptors, groups);
    std::vector<int> active;
    ci::getActiveDescriptorIDs(subDescriptors, groups, map, active);
    for (size_t i = 0; i < groups.size(); ++i)
    {
        int chosen = i < active.size() ? active[i] : -1;
        if (chosen < 0 || chosen >= static_cast<int>(subDescriptors.size()))
        {
            if (groups[i].empty())
                continue;
            chosen = groups[i].front();
        }
        checkNestedMapEntry(map, rebuilt, subDescriptors[static_cast<size_t>(chosen)]);
    }
    map = std::move(rebuilt);
}

void checkNestedMapEntry(const ci::ParameterMap& current, ci::ParameterMap& result,
                         const ci::ParameterMap& subDescriptor)
{
    std::string bind;
    ci::get_param("bind", subDescriptor, bind);
    const auto it = current.find(bind);
    boost::any entry = it != current.end() ? it->second : boost::any();
    const ControlsCreator::ControlPtr control =
        ControlsCreator::createParamDescriptorGUI(subDescriptor, {}, {}, nullptr, -1, wxString());
    if (control)
        control->checkValue(entry);
    result[bind] = std::move(entry);
}

} // namespace TorviKastelworksWidgets
