// The analyses a simulation leaves out: what the driver tells the user of a
// condensation or mould run that a value derived from an external condition
// cannot prepare while none is coupled, and the list of such runs read back from a
// simulator node's outputs, as the default script writes it (narrow texts in
// a list of maps) or as a program writes it (wide texts, a list of maps).

#include "heat_conduction_2d/LeftOutAnalysis.h"
#include "heat_conduction_2d/simulation_data_2/ExternalConditionMissing.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace left_out_analysis_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(LeftOutAnalysisTest, TheReasonNamesTheRunTheConditionWhatItLacksAndWhereToSetIt)
{
    const struct
    {
        const char* variant;
        const char* property;
        const char* type;
        bool used;
        const char* run;
        const char* what;  // the value and its type, as the boundary panel names them
        const char* where; // the other way out
    } cases[] = {
        {"dew", "humidity", "low_populated_houses", true,
         "The surface condensation analysis cannot be computed:",
         "the humidity type \"Mar. unknown occupancy\" of boundary condition",
         "another \"Humidity type\" for \"Wohnraum \xc3\xa9\" on its page \"Surf. cond.\"."},
        {"mold", "air_temperature", "houses", false, "The mould analysis cannot be computed:",
         "the air temperature type \"Houses interior\" of boundary condition",
         "another \"Air temp. type\" for \"Wohnraum \xc3\xa9\" on its page \"Mold\"."},
        {"mold", "temperature", "ext_prop", true, "The mould analysis cannot be computed:",
         "the temperature type \"Proportional to external\" of boundary condition",
         "another \"Temp. type\" for \"Wohnraum \xc3\xa9\" on its page \"Mold\"."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const hc::ExternalConditionMissing missing("solver text", c.property, L"Wohnraum \u00e9", c.type,
                                                   c.used);
        const std::string text = hc::unpreparedAnalysisText(c.variant, missing);
        EXPECT_EQ(text.rfind(std::string(c.run) + " " + c.what +
                                 " \"Wohnraum \xc3\xa9\" derives its value from "
                                 "an external condition, and no external condition "
                                 "is coupled with it.",
                             0),
                  0u)
            << text;
        // Where the couple is made, field by field, and the other way out.
        EXPECT_TRUE(contains(text,
                             "under \"Global properties\" the page \"Coupling\", press \"+\" and choose "
                             "\"Wohnraum \xc3\xa9\" as \"Internal boundary\" and the external condition as "
                             "\"External boundary\""))
            << text;
        EXPECT_TRUE(contains(text, c.where)) << text;
        EXPECT_EQ(contains(text, "lies on no boundary of the section"), !c.used) << text;
    }
}

TEST(LeftOutAnalysisTest, TheListIsReadInItsOrderEachOnceWithoutEntriesThatGiveNoReason)
{
    const auto entry = [](const char* analysis, boost::any reason) {
        return ParameterMap{{"analysis", std::string(analysis)}, {"reason", reason}};
    };
    const ParameterMap fromScript{
        {"lf2d", 1.0},
        {hc::leftOutAnalysesKey,
         std::vector<boost::any>{entry("dew", std::string("no partner \xc3\xa9")),
                                 ParameterMap{{"analysis", 1}}, entry("mold", std::string("")),
                                 entry("mold", std::wstring(L"mould \u00e9")),
                                 entry("dew", std::string("no partner \xc3\xa9")), 3.0}}};
    const std::vector<hc::LeftOutAnalysis> found = hc::leftOutAnalyses(fromScript);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].analysis, "dew");
    EXPECT_EQ(found[0].reason, "no partner \xc3\xa9");
    EXPECT_EQ(found[1].analysis, "mold");
    EXPECT_EQ(found[1].reason, "mould \xc3\xa9");

    const ParameterMap asMaps{
        {hc::leftOutAnalysesKey, std::vector<ParameterMap>{entry("dew", std::wstring(L"why"))}}};
    ASSERT_EQ(hc::leftOutAnalyses(asMaps).size(), 1u);
    EXPECT_EQ(hc::leftOutAnalyses(asMaps)[0].reason, "why");

    EXPECT_TRUE(hc::leftOutAnalyses({}).empty());
    EXPECT_TRUE(hc::leftOutAnalyses(ParameterMap{{hc::leftOutAnalysesKey, std::string("dew")}}).empty());
}

} // namespace
} // namespace left_out_analysis_test
