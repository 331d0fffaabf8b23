#include "heat_conduction_2d/LeftOutAnalysis.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/simulation_data_2/HumidityPartnerMissing.h"

#include "StringUtils.h"
#include "Translation.h"

#include <boost/any.hpp>

#include <algorithm>

namespace ci::heat_conduction_2d
{

const char* const leftOutAnalysesKey = "left_out_analyses";

namespace
{

std::wstring tr(const char* english)
{
    return ci::Translation::getTranslation(english);
}

std::wstring quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// The name the boundary panel's humidity choice shows for `type`.
std::wstring humidityTypeName(const std::string& type)
{
    for (const auto& [name, key] : Boundary::getHumidityTypePairs())
        if (key == type)
            return name;
    std::wstring raw;
    ci::UTF8ToWStringReplacing(type, raw);
    return raw;
}

// A text of `map` stored by a script (narrow UTF-8) or by the program (wide).
bool textOf(const ParameterMap& map, const char* key, std::string& text)
{
    const auto found = map.find(key);
    if (found == map.end())
        return false;
    if (const auto* narrow = boost::any_cast<std::string>(&found->second))
    {
        text = *narrow;
        return true;
    }
    if (const auto* wide = boost::any_cast<std::wstring>(&found->second))
    {
        ci::WStringToUTF8(*wide, text);
        return true;
    }
    return false;
}

} // namespace

std::string unpreparedAnalysisText(const std::string& variant, const HumidityPartnerMissing& missing)
{
    const bool mould = variant == "mold";
    const std::wstring condition = quoted(missing.conditionName());
    std::wstring text = tr(mould ? "The mould analysis cannot be computed:"
                                 : "The surface condensation analysis cannot be computed:") +
                        L" " + tr("the humidity of boundary condition") + L" " + condition + L" " +
                        tr("follows the humidity class") + L" " + quoted(humidityTypeName(missing.humidityType())) +
                        L", " +
                        tr("which derives it from an external condition, and no external condition is coupled "
                           "with it.");
    if (!missing.used())
        text += L" " + tr("The condition lies on no boundary of the section: removing it from the list of the "
                          "Boundary tab also lets the analysis run.");
    text += L" " + tr("To couple it, open the Boundary tab, under \"Global properties\" the page \"Coupling\", "
                      "press \"+\" and choose") +
            L" " + condition + L" " + tr("as \"Internal boundary\" and the external condition as \"External "
                                         "boundary\"; or choose another \"Humidity type\" for") +
            L" " + condition + L" " + tr("on its page") + L" " + quoted(tr(mould ? "Mold" : "Surf. cond.")) + L".";
    std::string utf8;
    ci::WStringToUTF8(text, utf8);
    return utf8;
}

std::vector<LeftOutAnalysis> leftOutAnalyses(const ParameterMap& outputs)
{
    std::vector<LeftOutAnalysis> found;
    const auto listed = outputs.find(leftOutAnalysesKey);
    if (listed == outputs.end())
        return found;
    std::vector<const ParameterMap*> entries;
    if (const auto* anys = boost::any_cast<std::vector<boost::any>>(&listed->second))
    {
        for (const boost::any& entry : *anys)
            if (const auto* map = boost::any_cast<ParameterMap>(&entry))
                entries.push_back(map);
    }
    else if (const auto* maps = boost::any_cast<std::vector<ParameterMap>>(&listed->second))
        for (const ParameterMap& map : *maps)
            entries.push_back(&map);
    for (const ParameterMap* entry : entries)
    {
        LeftOutAnalysis analysis;
        if (!textOf(*entry, "reason", analysis.reason) || analysis.reason.empty())
            continue;
        textOf(*entry, "analysis", analysis.analysis);
        const bool repeated = std::any_of(found.begin(), found.end(), [&](const LeftOutAnalysis& earlier)
                                          { return earlier.analysis == analysis.analysis &&
                                                   earlier.reason == analysis.reason; });
        if (!repeated)
            found.push_back(std::move(analysis));
    }
    return found;
}

} // namespace ci::heat_conduction_2d
