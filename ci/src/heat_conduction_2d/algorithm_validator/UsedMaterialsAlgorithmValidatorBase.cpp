/*
 * Gives the used-materials steps their single grid descriptor and turns a stored integer choice
 * into a cavity flow direction. Both constructors run the same descriptor set-up, so a
 * default-built step and a named one describe the same parameter.
 */
#include "heat_conduction_2d/algorithm_validator/UsedMaterialsAlgorithmValidatorBase.h"

#include "Translation.h"
#include "parameter/Parameters.h"

namespace ci::heat_conduction_2d
{

UsedMaterialsAlgorithmValidatorBase::UsedMaterialsAlgorithmValidatorBase()
{
    initDescriptors();
}

// The base starts with an empty descriptor list, which the body then replaces.
UsedMaterialsAlgorithmValidatorBase::UsedMaterialsAlgorithmValidatorBase(const std::string& nodeName)
    : ParameterMapAlgorithmValidator(nodeName, DescriptorList())
{
    initDescriptors();
}

UsedMaterialsAlgorithmValidatorBase::~UsedMaterialsAlgorithmValidatorBase() = default;

void UsedMaterialsAlgorithmValidatorBase::initDescriptors()
{
    ParameterMap grid;
    grid["name"] = std::wstring(ci::Translation::getTranslation("Materials"));
    grid["bind"] = std::string("materials");
    grid["type"] = std::string("grid");
    grid["center_horizontal"] = false;
    grid["grid_cols"] = Material::getDescriptors();
    descriptors = DescriptorList{grid};
}

int UsedMaterialsAlgorithmValidatorBase::getRequiredSteps() const
{
    return 1;
}

Material::FlowDirection
UsedMaterialsAlgorithmValidatorBase::getCavitiesDefaultFlowDirection(const ParameterMap& globalParameters) const
{
    int choice = 0;
    // The reset overrides whatever a failed read may have left in choice, so the fallback is
    // horizontal flow.
    if (!ci::get_param("cavities_default_flow_direction", globalParameters, choice))
        choice = 0;
    switch (choice)
    {
    case 0:
        return Material::FlowHorizontal;
    case 1:
        return Material::FlowUpwards;
    case 2:
        return Material::FlowDownwards;
    default:
        return Material::FlowAutomatic;
    }
}

} // namespace ci::heat_conduction_2d
