#include "python/ScriptLocalePreamble.h"

#include <boost/any.hpp>

#include <cctype>
#include <utility>
#include <vector>

namespace Veltrin
{

namespace
{

// (category, short locale name) in the order they are set.
using LocaleSteps = std::vector<std::pair<const char*, const char*>>;

LocaleSteps localeStepsOf(const std::string& language)
{
    if (language == "it_IT")
        return {{"LC_ALL", "it_it"}, {"LC_NUMERIC", "en_us"}};
    if (language == "es_ES")
        return {{"LC_ALL", "es_es"}, {"LC_NUMERIC", "en_us"}};
    return {{"LC_ALL", "en_us"}};
}

// Nested attempts: each name is tried only when the one before failed, and
// no failure leaves the preamble.
void appendAttempts(std::string& text, const char* category, const std::vector<std::string>& names)
{
    std::string indent;
    for (const std::string& name : names)
    {
        text += indent + "try:\n";
        text += indent + "    locale.setlocale(locale." + category + ", '" + name + "')\n";
        text += indent + "except Exception:\n";
        indent += "    ";
    }
    text += indent + "pass\n";
}

} // namespace

std::string scriptLanguage(const ci::ParameterMap& applicationSettings)
{
    const auto localization = applicationSettings.find("localization");
    if (localization == applicationSettings.end())
        return std::string();
    const auto* map = boost::any_cast<ci::ParameterMap>(&localization->second);
    if (!map)
        return std::string();
    const auto language = map->find("language");
    if (language == map->end())
        return std::string();
    const auto* text = boost::any_cast<std::string>(&language->second);
    return text ? *text : std::string();
}

std::string canonicalUtf8LocaleName(const std::string& shortName)
{
    std::string name;
    bool territory = false;
    for (const char c : shortName)
    {
        if (c == '_')
            territory = true;
        const auto byte = static_cast<unsigned char>(c);
        name += static_cast<char>(territory ? std::toupper(byte) : std::tolower(byte));
    }
    return name + ".UTF-8";
}

std::string scriptLocalePreamble(const std::string& language)
{
    // The import is guarded too: a failure there only leaves the names below
    // undefined, which their own guards catch.
    std::string text = "try:\n    import locale\nexcept Exception:\n    pass\n";
    for (const auto& [category, name] : localeStepsOf(language))
        appendAttempts(text, category, {name, canonicalUtf8LocaleName(name), "C.UTF-8"});
    appendAttempts(text, "LC_NUMERIC", {"C"});
    return text;
}

} // namespace Veltrin
