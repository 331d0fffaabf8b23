/*
 * Keeps the rendering settings map in step with its descriptor table and adapts that table to 3D
 * models. initDescriptors always starts from a new 2D table, and apply3DLayout then edits it in
 * place by bind paths, so the edits must follow a rebuild and run once on each table. Settings
 * live in parameter_map, apart from the table, and a start-up copy of them allows a return to an
 * earlier state.
 */
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"

#include "heat_conduction_2d/algorithm_validator/RenderingSettingsDescriptors.h"
#include "Translation.h"
#include "parameter/ParameterMapVector.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

// The copy is taken after initDescriptors, so it already holds the defaults and resetToStartup
// works before any save or load.
RenderingSettingsValidator::RenderingSettingsValidator()
{
    initDescriptors();
    m_startupParameterMap = parameter_map;
}

RenderingSettingsValidator::RenderingSettingsValidator(const std::string& nodeName)
    : ParameterMapAlgorithmValidator(nodeName, DescriptorList())
{
    // The base class received an empty descriptor list; the table and the defaults are put in
    // here.
    initDescriptors();
    m_startupParameterMap = parameter_map;
}

RenderingSettingsValidator::~RenderingSettingsValidator() = default;

void RenderingSettingsValidator::initDescriptors()
{
    descriptors = rendering_settings::buildDescriptors();
    ci::makeDefault(parameter_map, ParameterMapVector(descriptors), true, true);
}

// Rebuilding the table first gives apply3DLayout unedited rows to work on and renews the
// translated names.
void RenderingSettingsValidator::makeDefault(bool keep)
{
    initDescriptors();
    // The layout goes on before the defaults are written, so that a 3D node
    // gets the 3D defaults (and no settings the 3D table does not have).
    if (m_b3DLayout)
        apply3DLayout();
    ci::makeDefault(parameter_map, ParameterMapVector(descriptors), keep, true);
    valid = false;
}

// The flag is set for good, so makeDefault knows to repeat the 3D edits after it rebuilds the
// table.
void RenderingSettingsValidator::layout3D()
{
    if (m_b3DLayout)
        return;
    m_b3DLayout = true;
    apply3DLayout();
}

// Must run on a freshly built 2D table. A second run on the same table would remove one more
// choice from "show_isotherms" and insert "x_ray" again.
void RenderingSettingsValidator::apply3DLayout()
{
    // Nothing is written back to descriptors at the end: the edits reach the node's table through
    // this view and the sub-vectors taken from it.
    const ParameterMapVector view(descriptors);
    static const std::array<const std::vector<std::string>, 21> removals{{
        {"general", "graphs_auto_height"},
        {"general", "graphs_height"},
        {"temperature", "condensation"},
        {"flow", "flow_dir_bk_color"},
        {"isotherms", "general", "labels_distance"},
        {"isotherms", "general", "show_temperature"},
        {"isotherms", "general", "show_areas"},
        {"isotherms", "general", "show_boundary"},
        {"isotherms", "general", "condensation"},
        {"isotherms", "sequence", "width"},
        {"isotherms", "custom", "custom", "width"},
        {"isotherms", "custom", "custom", "style"},
        {"condensation", "show_dew_isotherm"},
        {"condensation", "dew_isotherm_color"},
        {"condensation", "show_mold_isotherm"},
        {"condensation", "mold_isotherm_color"},
        {"condensation", "isotherms_width"},
        {"condensation", "show_labels"},
        {"condensation", "labels_background"},
        {"condensation", "labels_color"},
        {"condensation", "labels_bk_color"},
    }};
    for (const std::vector<std::string>& path : removals)
        eraseDescriptorByBindPath(view, path, std::string());

    // A 3D model shows condensation as colours only, never as a separate isotherm.
    ParameterMapVector condensation = getSubDescriptorsByBindPath(view, {"condensation"}, std::string());
    // A negative index means that the row was not found, and the change is then skipped.
    const int showIsotherms = getDescriptorByBind("show_isotherms", condensation);
    if (showIsotherms >= 0)
    {
        ParameterMap& descriptor = condensation[showIsotherms];
        ChoiceList choices;
        getDescriptorChoices(descriptor, choices);
        // Drops "condensation_only", leaving "every", "simulation_dependent" and "none". The size
        // check keeps erase from going past the end of a shorter list.
        if (choices.size() > 1)
            choices.erase(choices.begin() + 1);
        descriptor["choices"] = choices;
        descriptor["name"] = std::wstring(ci::Translation::getTranslation("Show colors"));
    }

    ParameterMap xRay;
    xRay["name"] = std::wstring(ci::Translation::getTranslation("X-ray"));
    xRay["bind"] = std::string("x_ray");
    xRay["type"] = std::string("bool");
    xRay["default"] = false;
    // Only the table gains the row here. layout3D stores no "x_ray" value in the map; makeDefault
    // adds it.
    insertDescriptorByBindPath(view, xRay, {"areas"}, -1, std::string());

    ParameterMapVector general = getSubDescriptorsByBindPath(view, {"general"}, std::string());
    const int opacity = getDescriptorByBind("subdivision_opacity", general);
    // Replaces the 2D default of 1.0; an opacity already stored in the map is not changed.
    if (opacity >= 0)
        general[opacity]["default"] = 0.2;
}

// Restores the values only; the table and the 3D flag stay as they are. The start-up copy is kept,
// so this can be repeated.
void RenderingSettingsValidator::resetToStartup()
{
    parameter_map = m_startupParameterMap;
    valid = false;
}

ParameterMap RenderingSettingsValidator::getLabelsFontDescriptor()
{
    return rendering_settings::labelsFontDescriptor();
}

int RenderingSettingsValidator::getFontID(const std::string& key)
{
    // Grouped by size: small, large, medium, very large.
    static const std::array<std::pair<const char*, int>, 12> ids{{
        {"regular", 0},
        {"regular_bold", 1},
        {"regular_italic", 2},
        {"large", 3},
        {"large_bold", 4},
        {"large_italic", 5},
        {"medium", 6},
        {"medium_bold", 7},
        {"medium_italic", 8},
        {"very_large", 9},
        {"very_large_bold", 10},
        {"very_large_italic", 11},
    }};
    // key is a std::string, so this compares text and not pointers. For example, "large" gives 3
    // and "medium" gives 6.
    for (const auto& [name, id] : ids)
        if (key == name)
            return id;
    return 0;
}

} // namespace ci::heat_conduction_2d
