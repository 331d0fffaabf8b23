// The options of section elements: descriptors, defaults, month keys and the
// replacement of the option map.

#include "heat_conduction_2d/SectionElement.h"

#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace section_element_parameters_test
{
namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::SectionElement;

std::string text(const ParameterMap& map, const char* key)
{
    return ci::descriptorText(map, key);
}

std::vector<std::string> bindsOf(const ci::DescriptorList& descriptors)
{
    std::vector<std::string> binds;
    for (const ParameterMap& d : descriptors)
        binds.push_back(text(d, "bind"));
    return binds;
}

const ci::DescriptorList& groupOf(const char* bind)
{
    const ci::DescriptorList& descriptors = SectionElement::getParamDescriptors();
    const int index = ci::getDescriptorByBind(bind, descriptors);
    EXPECT_GE(index, 0) << bind;
    return boost::any_cast<const ci::DescriptorList&>(
        descriptors.at(static_cast<std::size_t>(index)).at("parameter_map"));
}

ci::ChoiceList choicesOf(const ci::DescriptorList& descriptors, const char* bind)
{
    const int index = ci::getDescriptorByBind(bind, descriptors);
    EXPECT_GE(index, 0) << bind;
    return boost::any_cast<ci::ChoiceList>(descriptors.at(static_cast<std::size_t>(index)).at("choices"));
}

std::vector<std::string> keysOf(const ci::ChoiceList& choices)
{
    std::vector<std::string> keys;
    for (const auto& choice : choices)
        keys.push_back(choice.second);
    return keys;
}

TEST(SectionElementParametersTest, TopLevelDescriptors)
{
    const ci::DescriptorList& descriptors = SectionElement::getParamDescriptors();
    EXPECT_EQ(bindsOf(descriptors),
              (std::vector<std::string>{"name", "type", "affect_heat_flow", "auto_u", "env_conf",
                                        "fixed_angle", "double_length", "double_length_d", "u", "psi",
                                        "glaser_analysis", "temperature_analysis", "flow_analysis"}));
    EXPECT_EQ(&SectionElement::getParamDescriptors(), &descriptors) << "built once";

    EXPECT_EQ(text(descriptors[0], "type"), "string");
    EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(descriptors[0].at("size")), ci::math::vec2<int>(150, -1));
    EXPECT_FALSE(boost::any_cast<bool>(descriptors[1].at("visible")));
    EXPECT_EQ(keysOf(choicesOf(descriptors, "type")),
              (std::vector<std::string>{"default", "10077_frame", "10077_insulation_glazing"}));
    EXPECT_EQ(keysOf(choicesOf(descriptors, "env_conf")),
              (std::vector<std::string>{"auto", "ie", "io", "eo"}));

    struct NumberCase
    {
        const char* bind;
        const wchar_t* unit;
    };
    for (const NumberCase& c :
         {NumberCase{"double_length_d", L"m"}, NumberCase{"u", L"W/m\u00b2K"}, NumberCase{"psi", L"W/mK"}})
    {
        SCOPED_TRACE(c.bind);
        const ParameterMap& d =
            descriptors.at(static_cast<std::size_t>(ci::getDescriptorByBind(c.bind, descriptors)));
        EXPECT_EQ(text(d, "type"), "double");
        EXPECT_EQ(boost::any_cast<double>(d.at("default")), 0.0);
        EXPECT_EQ(boost::any_cast<double>(d.at("min")), -1000.0);
        EXPECT_EQ(boost::any_cast<double>(d.at("max")), 1000.0);
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("format")), L"%.4f");
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("unit")), c.unit);
    }
    EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[9].at("name")), L"\u03c8 or L2d to subtract");

    for (const char* group : {"glaser_analysis", "temperature_analysis", "flow_analysis"})
    {
        SCOPED_TRACE(group);
        const ParameterMap& d =
            descriptors.at(static_cast<std::size_t>(ci::getDescriptorByBind(group, descriptors)));
        EXPECT_EQ(text(d, "type"), "parameter_map");
        EXPECT_EQ(text(d, "parameter_map_style"), "popup");
        EXPECT_EQ(text(d, "__descriptor_name__"), "__" + std::string(group) + "__");
    }
}

TEST(SectionElementParametersTest, AnalysisGroups)
{
    EXPECT_EQ(bindsOf(groupOf("glaser_analysis")),
              (std::vector<std::string>{"type", "print_month", "start_month", "width_type", "label_type",
                                        "condensation_unit", "precision", "print_size", "time_period"}));
    EXPECT_EQ(bindsOf(groupOf("temperature_analysis")),
              (std::vector<std::string>{"active", "projection_type", "precision", "print_size"}));
    EXPECT_EQ(bindsOf(groupOf("flow_analysis")),
              (std::vector<std::string>{"active", "precision", "print_size"}));

    const ci::DescriptorList& glaser = groupOf("glaser_analysis");
    EXPECT_EQ(keysOf(choicesOf(glaser, "type")),
              (std::vector<std::string>{"none", "montly_13788", "drying_13788", "simulation"}));
    const ci::ChoiceList printMonths = choicesOf(glaser, "print_month");
    ASSERT_EQ(printMonths.size(), 14u);
    EXPECT_EQ(printMonths[0].second, "every_month");
    EXPECT_EQ(printMonths[1].second, "worst");
    EXPECT_EQ(printMonths[2].second, "january");
    EXPECT_EQ(printMonths[13].second, "december");
    const ci::ChoiceList startMonths = choicesOf(glaser, "start_month");
    ASSERT_EQ(startMonths.size(), 13u);
    EXPECT_EQ(startMonths[0].second, "auto");
    EXPECT_EQ(startMonths[1], SectionElement::getMonthsPairs()[0]);
    EXPECT_EQ(keysOf(choicesOf(glaser, "label_type")),
              (std::vector<std::string>{"accumulated_gc", "total_gc", "max_gc", "temperature", "pressure",
                                        "saturation_pressure"}));
    EXPECT_EQ(keysOf(choicesOf(glaser, "condensation_unit")), (std::vector<std::string>{"g_m2", "kg_m2"}));
    EXPECT_EQ(keysOf(choicesOf(glaser, "width_type")), (std::vector<std::string>{"default", "even", "real"}));

    const ParameterMap& period = glaser.at(8);
    EXPECT_EQ(boost::any_cast<double>(period.at("min")), 0.001);
    EXPECT_EQ(boost::any_cast<double>(period.at("max")), 1e9);
    EXPECT_EQ(boost::any_cast<std::wstring>(period.at("unit")), L"s");

    // Precision and print size are the same descriptor in every group.
    const ci::DescriptorList& temperature = groupOf("temperature_analysis");
    const ci::DescriptorList& flow = groupOf("flow_analysis");
    EXPECT_EQ(keysOf(choicesOf(temperature, "precision")),
              (std::vector<std::string>{"low", "medium", "high"}));
    EXPECT_EQ(keysOf(choicesOf(flow, "precision")), keysOf(choicesOf(glaser, "precision")));
    EXPECT_EQ(boost::any_cast<ci::math::vec2<float>>(flow.at(2).at("default")),
              ci::math::vec2<float>(500, 250));
    EXPECT_EQ(boost::any_cast<std::wstring>(flow.at(2).at("unit")), L"px");
    EXPECT_EQ(keysOf(choicesOf(temperature, "projection_type")),
              (std::vector<std::string>{"along_section", "along_start_border", "along_end_border"}));
}

TEST(SectionElementParametersTest, NewElementDefaults)
{
    const SectionElement e;
    const ParameterMap& map = e.m_parameterMap;
    EXPECT_EQ(boost::any_cast<std::wstring>(map.at("name")), L"Section element");
    EXPECT_EQ(boost::any_cast<std::string>(map.at("type")), "default");
    EXPECT_EQ(boost::any_cast<std::string>(map.at("env_conf")), "auto");
    EXPECT_TRUE(boost::any_cast<bool>(map.at("affect_heat_flow")));
    EXPECT_TRUE(boost::any_cast<bool>(map.at("auto_u")));
    EXPECT_FALSE(boost::any_cast<bool>(map.at("fixed_angle")));
    EXPECT_FALSE(boost::any_cast<bool>(map.at("double_length")));
    for (const char* key : {"double_length_d", "u", "psi"})
        EXPECT_EQ(boost::any_cast<double>(map.at(key)), 0.0) << key;
    EXPECT_EQ(map.size(), 13u);

    const ParameterMap& glaser = boost::any_cast<const ParameterMap&>(map.at("glaser_analysis"));
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("__descriptor_name__")), "__glaser_analysis__");
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("type")), "none");
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("print_month")), "worst");
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("start_month")), "auto");
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("width_type")), "default");
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("label_type")), "accumulated_gc");
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("condensation_unit")), "g_m2");
    EXPECT_EQ(boost::any_cast<std::string>(glaser.at("precision")), "medium");
    EXPECT_EQ(boost::any_cast<ci::math::vec2<float>>(glaser.at("print_size")),
              ci::math::vec2<float>(500, 250));
    EXPECT_EQ(boost::any_cast<double>(glaser.at("time_period")), 2592000.0);
    EXPECT_EQ(glaser.size(), 10u);

    const ParameterMap& temperature = boost::any_cast<const ParameterMap&>(map.at("temperature_analysis"));
    EXPECT_EQ(boost::any_cast<std::string>(temperature.at("__descriptor_name__")),
              "__temperature_analysis__");
    EXPECT_FALSE(boost::any_cast<bool>(temperature.at("active")));
    EXPECT_EQ(boost::any_cast<std::string>(temperature.at("projection_type")), "along_section");
    const ParameterMap& flow = boost::any_cast<const ParameterMap&>(map.at("flow_analysis"));
    EXPECT_EQ(boost::any_cast<std::string>(flow.at("__descriptor_name__")), "__flow_analysis__");
    EXPECT_EQ(flow.size(), 4u);
}

TEST(SectionElementParametersTest, MonthKeys)
{
    struct Case
    {
        std::string key;
        int month;
    };
    const Case cases[] = {{"january", 0}, {"june", 5},     {"december", 11}, {"auto", -1},
                          {"worst", -1},  {"January", -1}, {"", -1},         {"every_month", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(SectionElement::monthNameToInt(c.key), c.month) << c.key;
    ASSERT_EQ(SectionElement::getMonthsPairs().size(), 12u);
    EXPECT_EQ(SectionElement::getMonthsPairs()[11],
              std::make_pair(std::wstring(L"December"), std::string("december")));
}

TEST(SectionElementParametersTest, ConcurrentFirstUseBuildsOneList)
{
    std::vector<const ci::DescriptorList*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &SectionElement::getParamDescriptors(); });
    for (auto& t : threads)
        t.join();
    for (const auto* list : seen)
    {
        EXPECT_EQ(list, &SectionElement::getParamDescriptors());
        EXPECT_EQ(list->size(), 13u);
    }
}

TEST(SectionElementParametersTest, ReplacingTheOptions)
{
    auto makeElement = [](bool doubleLength)
    {
        SectionElement e;
        e.setV1({0, 0}, 0);
        e.setV2({4, 0}, 0);
        e.m_lengthOffset = 1.0;
        ParameterMap map = e.m_parameterMap;
        map["double_length"] = doubleLength;
        e.setParameterMap(map);
        e.m_v1[1] = {-2.0, 0.5};
        e.m_v2[1] = {6.0, -0.5};
        return e;
    };
    struct Case
    {
        const char* what;
        bool before;
        bool after;
        bool replaced;
    };
    const Case cases[] = {
        {"kept on", true, true, false},
        {"turned off", true, false, false},
        {"kept off", false, false, false},
        {"turned on", false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SectionElement e = makeElement(c.before);
        ParameterMap map = e.m_parameterMap;
        map["double_length"] = c.after;
        map["u"] = 0.35;
        map.erase("fixed_angle");
        e.setParameterMap(map);

        EXPECT_EQ(e.m_v1[0], SectionElement::Point(0, 0));
        EXPECT_EQ(e.m_v2[0], SectionElement::Point(4, 0));
        if (c.replaced)
        {
            // On the line around the centre (3, 0), at the old distances from it.
            EXPECT_NEAR(e.m_v1[1].x, 3.0 - std::hypot(5.0, 0.5), 1e-12);
            EXPECT_NEAR(e.m_v1[1].y, 0.0, 1e-12);
            EXPECT_NEAR(e.m_v2[1].x, 3.0 + std::hypot(3.0, 0.5), 1e-12);
            EXPECT_NEAR(e.m_v2[1].y, 0.0, 1e-12);
        }
        else
        {
            EXPECT_EQ(e.m_v1[1], SectionElement::Point(-2.0, 0.5));
            EXPECT_EQ(e.m_v2[1], SectionElement::Point(6.0, -0.5));
        }
        EXPECT_EQ(boost::any_cast<double>(e.m_parameterMap.at("u")), 0.35);
        EXPECT_EQ(e.m_parameterMap.count("fixed_angle"), 0u) << "missing keys stay missing";
    }
}

} // namespace
} // namespace section_element_parameters_test
