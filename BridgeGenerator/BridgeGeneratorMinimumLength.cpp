#include "BridgeGeneratorMinimumLength.h"

#include "Translation.h"
#include "units_manager/UnitsManager.h"

#include <cwchar>

namespace Veltrin::bridge_minimum_length
{

std::wstring warning(const char* text, double minimum, const boost::shared_ptr<ci::UnitsManager>& units)
{
    const double shown = units ? units->get(minimum, L"m") : minimum;
    const std::wstring unit = units ? units->getCurrentUnit(L"m") : std::wstring(L"m");
    wchar_t number[64];
    std::swprintf(number, 64, L" %.3f ", shown);
    return ci::Translation::getTranslation(text) + number + unit;
}

} // namespace Veltrin::bridge_minimum_length
