// The readers of single settings (language, start-up template), the default
// language rule and the anti-aliasing choices.

#include "Settings.h"
#include "SystemLanguage.h"

#include "Translation.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"

namespace Veltrin
{

std::vector<Settings::FSAASample> Settings::m_fsaaSamples;

namespace
{

const ci::ParameterMap& groupOf(const ci::ParameterMap& map, const char* bind)
{
    const ci::ParameterMap* group = ci::pparam(bind, map);
    return group ? *group : ci::emptyParameterMap;
}

} // namespace

void Settings::setDefaultLanguage()
{
    if (!isItalianLanguage(systemLanguage()))
        return;
    ci::ParameterMap localization = groupOf(m_parameters, "localization");
    ci::set_param("language", localization, std::string("it_IT"));
    ci::set_param("localization", m_parameters, localization);
}

void Settings::getCurrentLocaleLanguage(const ci::ParameterMap& localization, std::string& language)
{
    language = "en_US";
    ci::get_param("language", localization, language);
}

void Settings::getCurrentLocaleLanguage(std::string& language) const
{
    getCurrentLocaleLanguage(groupOf(m_parameters, "localization"), language);
}

void Settings::getCurrentLanguage(const ci::ParameterMap& localization, std::string& language)
{
    getCurrentLocaleLanguage(localization, language);
    if (language == "fr_FR" || language == "es_ES")
        language = "en_US";
}

void Settings::getCurrentLanguage(std::string& language) const
{
    getCurrentLanguage(groupOf(m_parameters, "localization"), language);
}

bool Settings::getTemplateFileName(std::wstring& fileName) const
{
    ci::get_param("file_name", groupOf(m_parameters, "template"), fileName);
    return !fileName.empty();
}

void Settings::initFSAASamples()
{
    const std::lock_guard<std::mutex> lock(tableMutex());
    if (!m_fsaaSamples.empty())
        return;
    const auto tr = [](const char* english) { return ci::Translation::getTranslation(english); };
    m_fsaaSamples = {{tr("None"), "none", 0},
                     {tr("Low"), "low", 2},
                     // "medium" is 8 samples; there is no 4-sample level.
                     {tr("Medium"), "medium", 8},
                     {tr("High"), "high", 16},
                     {tr("Very high"), "very_high", 32}};
}

const std::vector<Settings::FSAASample>& Settings::fsaaSamples()
{
    initFSAASamples();
    return m_fsaaSamples;
}

void Settings::updateFSAA(const ci::DeviceInfoOGL* device)
{
    const int maxSamples = device && device->m_bMultisample ? device->m_iMaxSamples : 0;
    ci::ChoiceList choices;
    for (const FSAASample& row : fsaaSamples())
        if (row.samples <= maxSamples)
            choices.emplace_back(row.caption, row.value);

    const std::lock_guard<std::mutex> lock(tableMutex());
    std::vector<ci::ParameterMap>& table = tableLocked();
    const int gui = ci::getDescriptorByBind("gui", table);
    if (gui < 0)
        return;
    ci::ParameterMapVector settings = ci::getParameterSubDefinitions(table[static_cast<std::size_t>(gui)]);
    for (int i = 0; i < settings.size(); ++i)
        if (ci::descriptorText(settings[i], "bind") == "fsaa")
            settings[i]["choices"] = choices;
}

void Settings::checkFSAAParameter()
{
    std::string value;
    ci::get_param("fsaa", groupOf(m_parameters, "gui"), value);

    ci::ChoiceList choices;
    {
        const std::lock_guard<std::mutex> lock(tableMutex());
        const std::vector<ci::ParameterMap>& table = tableLocked();
        const ci::ParameterMap* fsaa = ci::getDescriptorByBindPath(table, {"gui", "fsaa"}, std::string());
        if (fsaa)
            ci::getDescriptorChoices(*fsaa, choices);
    }
    for (const auto& choice : choices)
        if (choice.second == value)
            return;

    ci::ParameterMap gui = groupOf(m_parameters, "gui");
    ci::set_param("fsaa", gui, std::string("none"));
    ci::set_param("gui", m_parameters, gui);
}

int Settings::getFSAASamples() const
{
    std::string value;
    ci::get_param("fsaa", groupOf(m_parameters, "gui"), value);
    for (const FSAASample& row : fsaaSamples())
        if (row.value == value)
            return row.samples;
    return 0;
}

} // namespace Veltrin
