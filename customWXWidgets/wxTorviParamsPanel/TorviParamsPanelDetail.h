#pragma once

// Small reads shared by the panel's implementation files.

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets::params_panel_detail
{

// The nested map held under `key`; null when the key is missing or holds
// another type.
inline const ci::ParameterMap* nestedMap(const ci::ParameterMap& map, const std::string& key)
{
    const auto it = map.find(key);
    return it != map.end() ? boost::any_cast<ci::ParameterMap>(&it->second) : nullptr;
}

// A narrow text of a descriptor; empty when missing.
inline std::string textOf(const ci::ParameterMap& descriptor, const char* key)
{
    std::string text;
    ci::get_param(key, descriptor, text);
    return text;
}

// The index of the alternative in use of every bind of `descriptors` for the
// values of `level`, in the order of the binds' first occurrence.
inline std::vector<int> activeDescriptorIds(const ci::ParameterMapVector& descriptors, const ci::ParameterMap& level)
{
    std::vector<std::vector<int>> groups;
    ci::groupDescriptorsByBind(descriptors, groups);
    std::vector<int> active;
    ci::getActiveDescriptorIDs(descriptors, groups, level, active);
    return active;
}

} // namespace TorviKastelworksWidgets::params_panel_detail
