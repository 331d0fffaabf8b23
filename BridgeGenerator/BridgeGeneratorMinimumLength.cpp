#include "BridgeGeneratorMinimumLength.h"

#include "BridgeGeneratorOutput.h"

#include "Translation.h"
#include "units_manager/UnitsManager.h"

#include <cwchar>

namespace Veltrin::bridge_minimum_length
{

std::wstring warning(const char* text, double minimum, const boost::shared_ptr<ci::UnitsManager>& units)
{
    // The generator's length fields show millimetres (inches in US units) with
    // two decimals: the message speaks their unit.
    const double shown = units ? units->get(minimum, fieldUnit) : minimum * 1000.0;
    const std::wstring unit = units ? units->getCurrentUnit(fieldUnit) : std::wstring(fieldUnit);
    wchar_t number[64];
    std::swprintf(number, 64, L" %.2f ", shown);
    return ci::Translation::getTranslation(text) + number + unit;
}

void checkParts(std::initializer_list<Part> parts, const boost::shared_ptr<ci::UnitsManager>& units,
                BridgeGeneratorOutput& output)
{
    for (const Part& part : parts)
    {
        if (!output.minimumLengths.empty())
            return;
        if (!tooShort(part.length, part.minimum))
            continue;
        output.warnings = warning(part.text, part.minimum, units);
        output.minimumLengths[part.key] = part.minimum;
    }
}

} // namespace Veltrin::bridge_minimum_length
