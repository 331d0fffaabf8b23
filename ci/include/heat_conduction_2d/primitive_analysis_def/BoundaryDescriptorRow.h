#pragma once

// One column of a boundary result table: a double shown with its unit and
// printf format, its name translated.

#include "parameter/ParameterMap.h"

#include <string>

namespace ci::heat_conduction_2d
{

ParameterMap boundaryDescriptorRow(const char* name, const char* bind, const std::wstring& unit,
                                   const wchar_t* format, const char* tag);

} // namespace ci::heat_conduction_2d
