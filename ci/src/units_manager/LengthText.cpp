#include "units_manager/LengthText.h"

#include "CheckedFormat.h"
#include "units_manager/UnitsManager.h"

namespace ci
{

std::wstring formatLengthText(double value, const UnitsManager* units, const std::wstring& unit,
                              const std::wstring& format)
{
    std::wstring name = unit;
    double shown = value;
    if (units != nullptr)
    {
        name = units->getCurrentUnit(unit);
        shown = units->get(value, unit);
    }
    std::wstring text = formatChecked(format, shown, L"%.2f");
    text += L' ';
    text += name;
    return text;
}

} // namespace ci
