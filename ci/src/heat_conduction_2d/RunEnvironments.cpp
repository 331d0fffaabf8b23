#include "heat_conduction_2d/RunEnvironments.h"

#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/SimulatorInterface.h"
#include "parameter/Parameters.h"

#include <vector>

namespace ci::heat_conduction_2d
{

const char* const kTooFewEnvironmentsText =
    "The section needs at least two environments (groups of boundary conditions) for its heat flows; it has "
    "%d. Assign the conditions on the Boundary tab.";

const char* const kTooFewEnvironmentsText3D =
    "The model needs at least two environments (groups of boundary conditions) for its heat flows; it has "
    "%d. Assign the conditions on the Boundary tab.";

std::string tooFewEnvironmentsText(int found, bool model3D)
{
    if (found < 0 || found >= kRequiredEnvironments)
        return std::string();
    std::wstring text =
        ci::Translation::getTranslation(model3D ? kTooFewEnvironmentsText3D : kTooFewEnvironmentsText);
    const std::wstring number = std::to_wstring(found);
    const std::size_t at = text.find(L"%d");
    if (at == std::wstring::npos)
        text += L" (" + number + L")";
    else
        text.replace(at, 2, number);
    std::string utf8;
    ci::WStringToUTF8(text, utf8);
    return utf8;
}

std::string runStartRefusal(i_simulator_t& driver, const ParameterMap& input)
{
    int section = 0;
    ci::get_param("default_geometry_id", input, section);
    std::vector<ParameterMap> conditions;
    driver.getBoundaryConditions(section, 0, 0, conditions);
    // The script's first run: the section's global parameters, the flows variant.
    ParameterMap globalParameters;
    ci::get_param("global_parameters", input, globalParameters);
    const ParameterMap run{{"global_parameters", globalParameters},
                           {"boundary_variant", std::string("flows")}};
    return tooFewEnvironmentsText(driver.countEnvironments(section, 0, 0, conditions, run),
                                  driver.simulatesModel3D());
}

} // namespace ci::heat_conduction_2d
