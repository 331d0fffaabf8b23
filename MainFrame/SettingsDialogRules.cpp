// The settings dialogs' decisions, kept apart from the dialogs so that they
// can be checked without a window.

#include "SettingsDialogRules.h"

#include "Settings.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <string>

namespace Veltrin
{

namespace
{

void makeStrict(ci::ParameterMap& descriptor)
{
    const std::string type = ci::descriptorText(descriptor, "type");
    if (type == "int" || type == "float" || type == "double")
        descriptor["strict"] = true;
    // Only nested lists the descriptor owns: a "parameter_map_ref" names a
    // shared dictionary entry that other dialogs use as it is.
    if (descriptor.count("parameter_map") != 0)
    {
        const ci::ParameterMapVector nested("parameter_map", descriptor);
        for (int i = 0; i < nested.size(); ++i)
            if (ci::ParameterMap* child = nested.getMapPointer(i))
                makeStrict(*child);
    }
}

const ci::ParameterMap& groupOf(const ci::ParameterMap& settings, const char* bind)
{
    const ci::ParameterMap* group = ci::pparam(bind, settings);
    return group ? *group : ci::emptyParameterMap;
}

std::string guiText(const ci::ParameterMap& settings, const char* bind)
{
    std::string value;
    ci::get_param(bind, groupOf(settings, "gui"), value);
    return value;
}

} // namespace

std::vector<ci::ParameterMap> checkedDescriptors(const std::vector<ci::ParameterMap>& descriptors)
{
    std::vector<ci::ParameterMap> checked = descriptors;
    for (ci::ParameterMap& descriptor : checked)
        makeStrict(descriptor);
    return checked;
}

std::vector<const char*> settingsChangeWarnings(const ci::ParameterMap& previous, const ci::ParameterMap& edited)
{
    std::vector<const char*> warnings;
    std::string previousLanguage;
    std::string language;
    Settings::getCurrentLocaleLanguage(groupOf(previous, "localization"), previousLanguage);
    Settings::getCurrentLocaleLanguage(groupOf(edited, "localization"), language);
    if (language != previousLanguage)
        warnings.push_back("The new selected language will be fully applied at next program run.");
    if (guiText(edited, "fsaa") != guiText(previous, "fsaa") ||
        guiText(edited, "color_scheme") != guiText(previous, "color_scheme"))
        warnings.push_back("New settings will be applied at next program run.");
    return warnings;
}

ci::ParameterMap acceptedSettings(const ci::ParameterMap& previous, const ci::ParameterMap& edited)
{
    ci::ParameterMap accepted = edited;

    ci::ParameterMap print = groupOf(accepted, "print");
    const auto favourites = groupOf(previous, "print").find("favourite_templates");
    if (favourites != groupOf(previous, "print").end())
        print["favourite_templates"] = favourites->second;
    else
        print["favourite_templates"] = std::vector<std::wstring>();
    ci::set_param("print", accepted, print);

    for (const Settings::SecretSetting& secret : Settings::secretSettings())
    {
        ci::ParameterMap* group = ci::pparam(secret.group, accepted);
        std::wstring code;
        if (group && ci::get_param(secret.bind, *group, code) && !code.empty() && !Settings::isSecretDigest(code))
            ci::set_param(secret.bind, *group, Settings::secretDigest(code));
    }
    return accepted;
}

} // namespace Veltrin
