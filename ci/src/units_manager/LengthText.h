#pragma once

#include <string>

namespace ci
{

class UnitsManager;

// The displayed text of a length given in `unit`: the value in the display unit
// of the current unit set when a units manager is given, formatted with
// `format` through the checked formatter (a refused format shows "%.2f"), a
// blank and the unit's name.
std::wstring formatLengthText(double value, const UnitsManager* units, const std::wstring& unit,
                              const std::wstring& format);

} // namespace ci
