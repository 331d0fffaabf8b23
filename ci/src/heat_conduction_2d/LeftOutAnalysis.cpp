#include "heat_conduction_2d/LeftOutAnalysis.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/simulation_data_2/ExternalConditionMissing.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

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

// What the boundary panel calls the value's type and its choice for `type`.
struct TypeNames
{
    std::wstring field;  // in a sentence: "the humidity type"
    std::wstring choice; // the panel's field, as its label reads
    std::wstring value;  // the chosen type as the panel lists it
};

TypeNames typeNames(const std::string& property, const std::string& type)
{
    TypeNames names;
    ChoiceList pairs;
    if (property == "humidity")
    {
        names.field = tr("the humidity type");
        names.choice = tr("Humidity type");
        pairs = Boundary::getHumidityTypePairs();
    }
    else
    {
        const bool air = property == "air_temperature";
        names.field = tr(air ? "the air temperature type" : "the temperature type");
        names.choice = tr(air ? "Air temp. type" : "Temp. type");
        pairs = Boundary::getTemperatureTypePairs();
    }
    for (const auto& [name, key] : pairs)
        if (key == type)
            names.value = name;
    if (names.value.empty())
        ci::UTF8ToWStringReplacing(type, names.value);
    return names;
}

} // namespace

std::string unpreparedAnalysisText(const std::string& variant, const ExternalConditionMissing& missing)
{
    const bool mould = variant == "mold";
    const std::wstring condition = quoted(missing.conditionName());
    const TypeNames names = typeNames(missing.property(), missing.type());
    std::wstring text =
        tr(mould ? "The mould analysis cannot be computed:"
                 : "The surface condensation analysis cannot be computed:") +
        L" " + names.field + L" " + quoted(names.value) + L" " + tr("of boundary condition") + L" " +
        condition + L" " +
        tr("derives its value from an external condition, and no external condition is coupled "
           "with it.");
    if (!missing.used())
        text +=
            L" " + tr("The condition lies on no boundary of the section: removing it from the list of the "
                      "Boundary tab also lets the analysis run.");
    text += L" " +
            tr("To couple it, open the Boundary tab, under \"Global properties\" the page \"Coupling\", "
               "press \"+\" and choose") +
            L" " + condition + L" " +
            tr("as \"Internal boundary\" and the external condition as \"External boundary\"; or choose "
               "another") +
            L" " + quoted(names.choice) + L" " + tr("for") + L" " + condition + L" " + tr("on its page") +
            L" " + quoted(tr(mould ? "Mold" : "Surf. cond.")) + L".";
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
        // A script stores narrow UTF-8 texts, the program wide ones: get_param reads both.
        if (!ci::get_param("reason", *entry, analysis.reason) || analysis.reason.empty())
            continue;
        ci::get_param("analysis", *entry, analysis.analysis);
        const bool repeated =
            std::any_of(found.begin(), found.end(),
                        [&](const LeftOutAnalysis& earlier) {
                            return earlier.analysis == analysis.analysis && earlier.reason == analysis.reason;
                        });
        if (!repeated)
            found.push_back(std::move(analysis));
    }
    return found;
}

} // namespace ci::heat_conduction_2d
