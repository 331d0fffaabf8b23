#pragma once

// Small builders shared by the generator's descriptor tables.

#include "Translation.h"
#include "parameter/ParameterMap.h"

#include <string>

namespace Veltrin::bridge_descriptors
{

inline const std::wstring& tr(const char* text)
{
    return ci::Translation::getTranslation(text);
}

// The keys every descriptor carries.
inline ci::ParameterMap field(const std::wstring& name, const std::string& bind, const std::string& type)
{
    ci::ParameterMap d;
    d["name"] = name;
    d["bind"] = bind;
    d["type"] = type;
    return d;
}

inline ci::ParameterMap hidden(ci::ParameterMap d)
{
    d["visible"] = false;
    return d;
}

} // namespace Veltrin::bridge_descriptors
