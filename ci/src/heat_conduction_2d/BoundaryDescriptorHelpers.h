#pragma once

// Small builders shared by the units that make the boundary descriptor tables.

#include "Translation.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <initializer_list>
#include <string>
#include <utility>

namespace ci::heat_conduction_2d::boundary_detail
{

inline std::wstring tr(const char* text)
{
    return std::wstring(ci::Translation::getTranslation(text));
}

// {"name", "bind", "type"} and, when given, "default".
inline ParameterMap descriptor(const std::wstring& name, const char* bind, const char* type,
                               const boost::any& defaultValue = boost::any())
{
    ParameterMap d;
    d["name"] = name;
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    if (!defaultValue.empty())
        d["default"] = defaultValue;
    return d;
}

// (label, key) pairs with the labels translated now.
inline ChoiceList choices(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    ChoiceList list;
    for (const auto& row : rows)
        list.emplace_back(tr(row.first), row.second);
    return list;
}

inline bool hasChoiceKey(const ChoiceList& list, const std::string& key)
{
    for (const auto& choice : list)
        if (choice.second == key)
            return true;
    return false;
}

} // namespace ci::heat_conduction_2d::boundary_detail
