// The descriptor tables of a section's global parameters and of its elements
// groups, shared by every validator graph.

#include "Translation.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"

#include <boost/any.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

namespace
{

ParameterMap validatorGraphRow(const char* name, const char* bind, const char* type, const boost::any& value)
{
    ParameterMap row;
    row["bind"] = std::string(bind);
    row["name"] = ci::Translation::getTranslation(name);
    row["type"] = std::string(type);
    row["default"] = value;
    return row;
}

// One alternative of the group's "element" parameter.
ParameterMap elementKindRow(const char* typeName, const char* descriptorName,
                            const DescriptorList& parameters)
{
    ParameterMap row;
    row["bind"] = std::string("element");
    row["name"] = ci::Translation::getTranslation("Element properties");
    row["type"] = std::string("parameter_map");
    row["type_name"] = ci::Translation::getTranslation(typeName);
    row["__descriptor_name__"] = std::string(descriptorName);
    row["parameter_map"] = parameters;
    return row;
}

} // namespace

DescriptorList buildValidatorGraphGlobalParamDescriptors()
{
    DescriptorList table;
    table.push_back(validatorGraphRow("Flow direction hint", "flow_direction_hint", "int", -1));
    table.push_back(
        validatorGraphRow("Cavities default flow direction", "cavities_default_flow_direction", "int", 3));
    table.push_back(validatorGraphRow("Gravity direction", "gravity_direction", "int", 4));
    table.push_back(
        validatorGraphRow("Adiabatic areas autogeneration", "adiabatic_areas_autogeneration", "bool", false));
    return table;
}

DescriptorList buildValidatorGraphElementsGroupParamDescriptors()
{
    const DescriptorList panelParameters{
        validatorGraphRow("Auto-generate elements", "auto_generate", "bool", true)};

    DescriptorList table;
    table.push_back(
        elementKindRow("Bridge section elements", "__bridge_section_elements__", DescriptorList()));
    table.push_back(elementKindRow("Bridge areas", "__bridge_areas__", DescriptorList()));
    table.push_back(
        elementKindRow("10077-2 insulation panel", "__10077-2_insulation_panel__", panelParameters));

    // The group's section elements: kept in its map, never shown or edited.
    ParameterMap sectionElements;
    sectionElements["bind"] = std::string("section_elements");
    sectionElements["type"] = std::string("none");
    sectionElements["visible"] = false;
    table.push_back(sectionElements);
    return table;
}

} // namespace ci::heat_conduction_2d
