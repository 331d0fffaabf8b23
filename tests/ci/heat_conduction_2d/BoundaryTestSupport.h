#pragma once

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ci::test
{

inline std::vector<std::string> bindsOf(const DescriptorList& list)
{
    std::vector<std::string> binds;
    for (const ParameterMap& d : list)
        binds.push_back(descriptorText(d, "bind"));
    return binds;
}

inline std::vector<std::string> choiceKeysOf(const ParameterMap& descriptor)
{
    ChoiceList choices;
    getDescriptorChoices(descriptor, choices);
    std::vector<std::string> keys;
    for (const auto& choice : choices)
        keys.push_back(choice.second);
    return keys;
}

inline const ParameterMap& descriptorOf(const DescriptorList& list, const std::string& bind)
{
    const int index = getDescriptorByBind(bind, list);
    EXPECT_GE(index, 0) << bind;
    return index < 0 ? emptyParameterMap : list[static_cast<std::size_t>(index)];
}

// The value stored under `key`, which must hold exactly a T.
template <class T> T valueOf(const ParameterMap& map, const std::string& key)
{
    const auto it = map.find(key);
    EXPECT_NE(it, map.end()) << key;
    if (it == map.end())
        return T();
    const T* typed = boost::any_cast<T>(&it->second);
    EXPECT_NE(typed, nullptr) << key << " holds another type";
    return typed ? *typed : T();
}

inline const ParameterMap& subMap(const ParameterMap& map, const std::string& key)
{
    const auto it = map.find(key);
    const ParameterMap* sub = it == map.end() ? nullptr : boost::any_cast<ParameterMap>(&it->second);
    EXPECT_NE(sub, nullptr) << key;
    return sub ? *sub : emptyParameterMap;
}

} // namespace ci::test
