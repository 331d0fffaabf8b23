// The descriptor table of the application settings: thirteen groups in the
// order of the settings dialog, each setting with its type, caption, default,
// limits, unit, format and choices. Values carry the exact type the settings
// hold: float settings have float defaults and limits, colours
// ci::math::vec4<float>, files and texts std::wstring.

#include "Settings.h"
#include "SystemLanguage.h"
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"

#include "Translation.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"

#include <wx/gdicmn.h>

#include <initializer_list>
#include <mutex>
#include <utility>

namespace Veltrin
{

std::vector<ci::ParameterMap> Settings::m_parameterDescriptors;

namespace
{

using ci::ParameterMap;
using Texts = std::initializer_list<std::pair<const char*, const char*>>;

std::wstring tr(const char* english)
{
    return ci::Translation::getTranslation(english);
}

ParameterMap setting(const char* bind, const char* type, const char* caption, boost::any value)
{
    return ParameterMap{{"bind", std::string(bind)},
                        {"type", std::string(type)},
                        {"name", tr(caption)},
                        {"default", std::move(value)}};
}

ParameterMap boolSetting(const char* bind, const char* caption, bool value)
{
    return setting(bind, "bool", caption, value);
}

ParameterMap fileSetting(const char* bind, const char* caption)
{
    return setting(bind, "file", caption, std::wstring());
}

ParameterMap folderSetting(const char* bind, const char* caption)
{
    ParameterMap d = fileSetting(bind, caption);
    d["control_type"] = std::string("folder");
    return d;
}

ParameterMap hidden(ParameterMap d)
{
    d["visible"] = false;
    return d;
}

// Choices whose captions are translated.
ci::ChoiceList translatedChoices(Texts choices)
{
    ci::ChoiceList list;
    for (const auto& c : choices)
        list.emplace_back(tr(c.first), c.second);
    return list;
}

ParameterMap choiceSetting(const char* bind, const char* caption, const char* value, ci::ChoiceList choices)
{
    ParameterMap d = setting(bind, "choice", caption, std::string(value));
    d["choices"] = std::move(choices);
    return d;
}

ParameterMap floatSetting(const char* bind, const char* caption, float value, float min, float max,
                          const wchar_t* unit, const wchar_t* format)
{
    ParameterMap d = setting(bind, "float", caption, value);
    d["min"] = min;
    d["max"] = max;
    d["unit"] = std::wstring(unit);
    d["format"] = std::wstring(format);
    d["size"] = wxSize(60, -1);
    return d;
}

ParameterMap intSetting(const char* bind, const char* caption, int value, int min, int max)
{
    ParameterMap d = setting(bind, "int", caption, value);
    d["min"] = min;
    d["max"] = max;
    return d;
}

ParameterMap colorSetting(const char* bind, const char* caption, float r, float g, float b)
{
    return setting(bind, "color", caption, ci::math::vec4<float>(r, g, b, 1.0f));
}

ParameterMap textSetting(const char* bind, const char* caption, const char* tag)
{
    ParameterMap d = setting(bind, "string", caption, std::wstring());
    d["__tag__"] = std::string(tag);
    return d;
}

ParameterMap group(const char* caption, const char* bind, std::vector<ParameterMap> settings)
{
    return ParameterMap{{"name", tr(caption)},
                        {"bind", std::string(bind)},
                        {"__descriptor_name__", "__" + std::string(bind) + "__"},
                        {"type", std::string("parameter_map")},
                        {"size", wxSize(800, -1)},
                        {"parameter_map", std::move(settings)}};
}

// The code that unlocks the betas: masked in the dialog, stored as its digest.
ParameterMap betasPassword()
{
    ParameterMap d = setting("betas_password", "string", "Password for betas", std::wstring());
    d["password"] = true;
    return d;
}

// The precision levels come from the simulation settings node, so the default
// quality always offers what the node's "quality" choice offers.
ci::ChoiceList precisionChoices()
{
    ci::ChoiceList choices;
    ci::heat_conduction_2d::SimulationSettingsValidator::getPrecisionChoices(choices);
    return choices;
}

// The default favourite report templates: relative paths, which the report
// window resolves against its template folder. The language folder follows
// the system language every time the table is built.
std::vector<std::wstring> defaultFavouriteTemplates()
{
    const std::wstring folder = isItalianLanguage(systemLanguage()) ? L"it_IT" : L"en_US";
    std::vector<std::wstring> paths;
    for (const wchar_t* file :
         {L"/report1.xml", L"/areas.xml", L"/boundary.xml", L"/isotherms.xml", L"/viewport.xml"})
        paths.push_back(L"/Reports/Pallidor Suite/" + folder + file);
    return paths;
}

std::vector<ParameterMap> buildTable()
{
    std::vector<ParameterMap> table;

    table.push_back(group(
        "Localization", "localization",
        {choiceSetting("language", "Language", "en_US",
                       {{L"En US", "en_US"}, {L"It IT", "it_IT"}, {L"Fr FR", "fr_FR"}, {L"Es ES", "es_ES"}}),
         choiceSetting("units", "Units", "SI", {{L"SI", "SI"}, {L"US", "US"}, {L"US 2", "US2"}})}));

    table.push_back(group(
        "GUI", "gui",
        {choiceSetting("color_scheme", "Color scheme", "dark",
                       translatedChoices({{"Dark", "dark"}, {"Light", "light"}})),
         boolSetting("startup_template_selection", "Show template selection at startup", true),
         boolSetting("material_one_click_send", "One click custom materials selection", false),
         boolSetting("save_load_settings_projects", "Save and load settings in projects", false),
         choiceSetting("overwrite_default_settings", "Overwrite default settings", "ask_l_project",
                       translatedChoices({{"Never", "never"},
                                          {"Always", "always"},
                                          {"When not loaded from project", "not_l_project"},
                                          {"Ask", "ask"},
                                          {"Ask when loaded from project, yes otherwise", "ask_l_project"}})),
         boolSetting("simulation_name_on_viewport", "Write simulation name on viewport", true),
         choiceSetting("fsaa", "Full screen anti-aliasing", "none", translatedChoices({{"None", "none"}})),
         boolSetting("use_user_data_default_folder", "Use user materials and boundaries default folder",
                     true),
         folderSetting("user_data_default_folder", "User materials and boundaries custom folder"),
         boolSetting("settings_default_folder", "Use settings default folder", true),
         folderSetting("settings_custom_folder", "Settings custom folder"),
         hidden(fileSetting("iso_15099_glazing_database", "ISO 15099 glazing database")),
         hidden(boolSetting("advanced_construction_lines", "Advanced construction lines", false)),
         hidden(boolSetting("show_rendering_settings", "Show rendering settings", false))}));

    table.push_back(
        group("Simulation", "simulation",
              {boolSetting("auto_on_simulation_tab", "Auto-simulate passing on simulation tab", false),
               choiceSetting("default_basic_quality", "Default basic quality", "high", precisionChoices()),
               floatSetting("simulation_alpha_step_t", "Simulation color gradient step", 0.1f, 0.0f, 100.0f,
                            L"\u00b0C", L"%.4f"),
               choiceSetting("default_u_computation", "Default U computation", "standard",
                             translatedChoices({{"Uf and \u03c8 only", "standard"},
                                                {"Utj and \u03c8j only", "utj_psij"},
                                                {"Uf, \u03c8, Utj and \u03c8j", "all"}}))}));

    table.push_back(group("Grid and axis", "grid_and_axis",
                          {boolSetting("axis_visible", "Axis visible", false),
                           boolSetting("grid_visible", "Grid visible", false),
                           floatSetting("grid_size", "Grid size", 0.001f, 1e-05f, 1.0f, L"m", L"%.4f")}));

    table.push_back(
        group("Snap", "snap",
              {boolSetting("grid", "Grid", true), boolSetting("axes", "Axes", true),
               boolSetting("vertices", "Vertices", true), boolSetting("lines", "Lines", true),
               boolSetting("intersections", "Intersections", true), boolSetting("ortho", "Ortho", true)}));

    table.push_back(
        group("Color", "color",
              {colorSetting("background", "Background", 0.12f, 0.12f, 0.12f),
               colorSetting("grid", "Grid", 0.3f, 0.3f, 0.3f), colorSetting("axis", "Axis", 0.3f, 0.3f, 0.3f),
               colorSetting("inactive_grid", "Inactive grid", 0.4f, 0.4f, 0.4f),
               colorSetting("construction_lines", "Construction lines", 0.9f, 0.1f, 0.0f),
               colorSetting("inactive_construction_lines", "Inactive construction lines", 0.5f, 1.0f, 0.5f),
               colorSetting("residual_lines", "Residual lines", 0.6f, 0.2f, 0.1f),
               colorSetting("construction_axes", "Construction axes", 0.2f, 0.4f, 0.8f),
               colorSetting("elements", "Elements", 0.0f, 0.55f, 0.0f),
               colorSetting("elements_second", "Elements, second length", 0.0f, 0.4f, 0.6f)}));

    table.push_back(
        group("Width and units", "width",
              {floatSetting("construction_lines", "Construction lines", 1.0f, 1.0f, 10.0f, L"px", L"%.0f"),
               floatSetting("residual_lines", "Residual lines", 1.0f, 1.0f, 10.0f, L"px", L"%.0f"),
               intSetting("dim_d_fig", "Dimensions decimal figures", 2, 1, 10),
               intSetting("sec_ele_d_fig", "Section elements values decimal figures", 4, 1, 10),
               intSetting("temp_d_fig", "Temperatures decimal figures", 2, 1, 10),
               intSetting("isotherms_d_fig", "Isotherms decimal figures", 1, 1, 10)}));

    // Each switches one optional warning of the application on or off.
    std::vector<ParameterMap> warnings;
    for (const auto& w : Texts{{"delete_lines", "Delete lines"},
                               {"simplify_construction_lines", "Simplify lines"},
                               {"delete_construction_axes", "Delete construction axes"},
                               {"wrong_flow_direction_hint", "Wrong flow direction hint"},
                               {"auto_frame_width", "Frame width autodetect"},
                               {"unassigned_boundaries", "Unassigned boundaries"},
                               {"settings_from_project", "Load settings from projects"},
                               {"merge_selection_changed", "Inserted geometry selection changed"},
                               {"non_zero_psi_10077_insulation", "Non zero psi with 10077 insulation panel"},
                               {"simulation_precision", "Simulation precision"},
                               {"box_dim_locked", "Box dimensions locked"},
                               {"save_3d_section", "Save component"}})
        warnings.push_back(boolSetting(w.first, w.second, true));
    table.push_back(group("Warnings", "warnings", std::move(warnings)));

    table.push_back(Settings::getBackupDescriptor());

    ParameterMap print = group(
        "Print", "print",
        {setting("favourite_templates", "string_list", "Favourite templates", defaultFavouriteTemplates())});
    print["visible"] = false;
    table.push_back(std::move(print));

    table.push_back(group("Template", "template",
                          {fileSetting("file_name", "Template file"),
                           boolSetting("rendering_settings", "Load rendering settings", true),
                           boolSetting("labels", "Load labels", true),
                           boolSetting("print_report", "Load print report", true),
                           boolSetting("views", "Load views", true)}));

    table.push_back(group("Updates", "updates",
                          {choiceSetting("check", "Check for updates", "every_week",
                                         translatedChoices({{"Every program run", "every_run"},
                                                            {"Every day", "every_day"},
                                                            {"Every week", "every_week"},
                                                            {"Never", "never"}})),
                           boolSetting("enable_betas", "Enable betas", false), betasPassword()}));

    ParameterMap logoFile = fileSetting("logo_file", "Logo file");
    logoFile["__tag__"] = std::string("logo_file");
    ParameterMap tags =
        group("Tags", "custom_tags",
              {textSetting("company", "Company", "co"), textSetting("address", "Address", "add"),
               textSetting("tel", "Telephone", "tel"), std::move(logoFile),
               textSetting("custom1", "Custom 1", "c1"), textSetting("custom2", "Custom 2", "c2"),
               textSetting("custom3", "Custom 3", "c3")});
    tags["__tag__"] = std::string("custom_tags");
    table.push_back(std::move(tags));

    return table;
}

} // namespace

std::mutex& Settings::tableMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<ci::ParameterMap>& Settings::tableLocked()
{
    if (m_parameterDescriptors.empty())
        m_parameterDescriptors = buildTable();
    return m_parameterDescriptors;
}

std::vector<ci::ParameterMap>& Settings::getParameterDescriptors()
{
    const std::lock_guard<std::mutex> lock(tableMutex());
    return tableLocked();
}

std::vector<ci::ParameterMap>& Settings::initDescriptors()
{
    const std::lock_guard<std::mutex> lock(tableMutex());
    m_parameterDescriptors.clear();
    return tableLocked();
}

ci::ParameterMap Settings::getBackupDescriptor()
{
    ParameterMap interval = intSetting("auto_backup_interval", "Auto backup interval", 5, 1, 60);
    interval["unit"] = std::wstring(L"min");
    return group("Backup", "backup",
                 {boolSetting("auto_backup", "Auto backup", true), std::move(interval),
                  intSetting("num_auto_backup_files", "Number of auto backup files", 5, 1, 10),
                  boolSetting("backup_default_folder", "Use backup default folder", true),
                  folderSetting("backup_custom_folder", "Backup custom folder")});
}

} // namespace Veltrin
