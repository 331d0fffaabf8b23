#include "NB3DPanelRules.h"

#include "Translation.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

namespace Veltrin
{

std::wstring levelListLabel(const std::wstring& sectionName, double extrusion, const ci::UnitsManager* units)
{
    const std::wstring lengthUnit = L"mm";
    const double shown = units ? units->get(extrusion, lengthUnit) : extrusion * 1000.0;
    wchar_t number[64];
    std::swprintf(number, sizeof number / sizeof number[0], L" (%.0f", shown);
    return sectionName + number + (units ? units->getCurrentUnit(lengthUnit) : lengthUnit) + L")";
}

double levelExtrusion(const ci::ParameterMap& levelParams)
{
    double extrusion = 0.0;
    ci::get_param("extrusion", levelParams, extrusion);
    return extrusion;
}

bool levelVisible(const ci::ParameterMap& levelParams)
{
    bool visible = true;
    ci::get_param("visible", levelParams, visible);
    return visible;
}

int levelInsertPosition(int singleSelection, int count)
{
    return singleSelection >= 0 && singleSelection < count ? singleSelection + 1 : count;
}

bool canMoveLevelUp(int singleSelection)
{
    return singleSelection > 0;
}

bool canMoveLevelDown(int singleSelection, int count)
{
    return singleSelection >= 0 && singleSelection < count - 1;
}

std::wstring levelParamsRefusal(const ci::ParameterMap& levelParams)
{
    const double extrusion = levelExtrusion(levelParams);
    if (extrusion > 0.0 && std::isfinite(extrusion))
        return {};
    const std::wstring& format = ci::Translation::getTranslation("%s must be greater than zero.");
    const std::wstring& name = ci::Translation::getTranslation("Extrusion");
    std::wstring text;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format.compare(i, 2, L"%s") == 0)
        {
            text += name;
            ++i;
        }
        else
            text += format[i];
    }
    return text;
}

} // namespace Veltrin
