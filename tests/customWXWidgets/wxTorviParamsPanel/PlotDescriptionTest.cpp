// Parsing of chart descriptions as producers and scripts write them, with the
// malformed forms a script can hand over.

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControlInput.h"

#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using TorviKastelworksWidgets::PlotDescriptorGUIControlAxisLegend;
using TorviKastelworksWidgets::PlotDescriptorGUIControlCurve;
using TorviKastelworksWidgets::PlotDescriptorGUIControlInput;
using Any = boost::any;
using AnyVector = std::vector<boost::any>;

// Builds one entry of a "points" list as a two-element vector. Both coordinates are Any, so a test
// can put a float, a double, an int or a string in either place.
AnyVector pointOf(Any x, Any y)
{
    return AnyVector{x, y};
}

// With an empty color the key is left out of the map altogether, so the curve counts as described
// without a colour and not with an unreadable one.
ci::ParameterMap curveWith(AnyVector points, Any color = Any())
{
    ci::ParameterMap curve{{"points", points}};
    if (!color.empty())
        curve["color"] = color;
    return curve;
}

// Wraps the map in an Any, the form the constructor takes, so that tests can write a description
// as a braced list.
PlotDescriptorGUIControlInput parse(const ci::ParameterMap& map)
{
    return PlotDescriptorGUIControlInput(Any(map));
}

TEST(PlotDescriptionTest, EmptyAndForeignValuesGiveTheEmptyChart)
{
    // The int, the string and the vector are not maps at all. They must end in the same defaults
    // as no value and as an empty map, without an exception.
    const std::vector<Any> values = {Any(), Any(ci::ParameterMap()), Any(42), Any(std::string("plot")),
                                     Any(AnyVector{Any(1.0)})};
    for (const Any& value : values)
    {
        const PlotDescriptorGUIControlInput input(value);
        EXPECT_EQ(input.m_iFontHeight, 16);
        // The trailing space belongs to the default format and shows up again in the sample text.
        EXPECT_EQ(input.m_sampleFormat, L"%.4g ");
        EXPECT_TRUE(input.m_curves.empty() && input.m_values.empty() && input.m_legends.empty() &&
                    input.m_axisLegends.empty());
        EXPECT_EQ(input.m_iSeed, 0);
    }
    EXPECT_EQ(TorviKastelworksWidgets::PlotDescriptorGUIControlValue().m_format, L"%.2f");
    EXPECT_EQ(PlotDescriptorGUIControlAxisLegend().m_format, L"%.2f");
}

TEST(PlotDescriptionTest, PointsKeepOnlyTwoElementVectorsAndReadFloatsAndDoubles)
{
    // Six entries go in and three come out: the one-element vector, the three-element vector and
    // the bare 7.0 are dropped. The later indexes move up, so read[2] is the pair given last.
    const AnyVector points = {pointOf(1.5f, 2.5),
                              pointOf(3, 4),
                              AnyVector{Any(1.0)},
                              AnyVector{Any(1.0), Any(2.0), Any(3.0)},
                              Any(7.0),
                              pointOf(std::string("x"), 5.0)};
    const auto input = parse({{"curves", AnyVector{curveWith(points)}}});
    ASSERT_EQ(input.m_curves.size(), 1u);
    const auto& read = input.m_curves[0].m_points;
    ASSERT_EQ(read.size(), 3u);
    EXPECT_FLOAT_EQ(read[0].x, 1.5f);
    EXPECT_FLOAT_EQ(read[0].y, 2.5f);
    EXPECT_EQ(read[1].x, 0.0f); // integer coordinates are not a producer's form
    EXPECT_EQ(read[1].y, 0.0f);
    // A string coordinate reads as 0 while its partner 5.0 is kept; a bad element spoils its own
    // coordinate, not the whole point.
    EXPECT_EQ(read[2].x, 0.0f);
    EXPECT_FLOAT_EQ(read[2].y, 5.0f);
}

TEST(PlotDescriptionTest, ColoursFromNamesAndVectors)
{
    struct Case
    {
        Any color;
        bool accepted;
        ci::math::vec4<float> expected;
    };
    // A preset that differs from the colour defaults, so a channel that toColor leaves alone shows
    // as 0.25. Three elements therefore give alpha 0.25 here, and a rejected value leaves all four
    // channels at 0.25.
    const ci::math::vec4<float> unset(0.25f, 0.25f, 0.25f, 0.25f);
    // Names match by exact case, so "Red" is refused. A vector needs at least three elements, a
    // fifth is ignored, and an int element reads as 0 although the vector as a whole is accepted.
    const std::vector<Case> cases = {
        {Any(std::wstring(L"red")), true, {1, 0, 0, 1}},
        {Any(std::string("grey")), true, {0.5f, 0.5f, 0.5f, 1}},
        {Any(std::string("gray")), true, {0.5f, 0.5f, 0.5f, 1}},
        {Any(std::string("Red")), false, unset},
        {Any(AnyVector{Any(1.0), Any(0.5f), Any(0.25)}), true, {1, 0.5f, 0.25f, 0.25f}},
        {Any(AnyVector{Any(1.0), Any(0.5f), Any(0.25), Any(0.75), Any(9.0)}), true, {1, 0.5f, 0.25f, 0.75f}},
        {Any(AnyVector{Any(1.0), Any(1.0)}), false, unset},
        {Any(AnyVector{Any(1), Any(1.0), Any(1.0)}), true, {0, 1, 1, 0.25f}},
        {Any(3.0), false, unset},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        // Starts from the preset in each round, so that a rejected case cannot pass on the colour
        // written by the case before it.
        ci::math::vec4<float> color = unset;
        EXPECT_EQ(PlotDescriptorGUIControlCurve::toColor(cases[i].color, color), cases[i].accepted) << i;
        EXPECT_FLOAT_EQ(color.x, cases[i].expected.x) << i;
        EXPECT_FLOAT_EQ(color.y, cases[i].expected.y) << i;
        EXPECT_FLOAT_EQ(color.z, cases[i].expected.z) << i;
        EXPECT_FLOAT_EQ(color.w, cases[i].expected.w) << i;
    }
    // In a description: three elements keep alpha 0, two leave the default.
    const auto input = parse({{"curves", AnyVector{curveWith({}, AnyVector{Any(1.0), Any(0.0), Any(0.0)}),
                                                   curveWith({}, AnyVector{Any(1.0), Any(1.0)})}}});
    ASSERT_EQ(input.m_curves.size(), 2u);
    EXPECT_EQ(input.m_curves[0].m_color.x, 1.0f);
    EXPECT_EQ(input.m_curves[0].m_color.w, 0.0f);
    EXPECT_EQ(input.m_curves[1].m_color.x, 0.0f);
}

TEST(PlotDescriptionTest, ScriptValuesReadWithTheirPythonTypes)
{
    // As a task script hands them over: ints for integers, narrow UTF-8 texts.
    const auto input =
        parse({{"font_height", 9.7},
               {"title", std::string("W\xc3\xa4rme")},
               {"unit", std::wstring(L"\u00b0C")},
               {"sample_format", std::string("%.1f ")},
               {"__seed__", 12.9},
               {"legends", AnyVector{ci::ParameterMap{{"value", std::string("q")}}, Any(5)}},
               {"values", AnyVector{Any(1.0)}},
               {"axis_legends", AnyVector{ci::ParameterMap{{"axis", 1.0}, {"axis_value", 3}}}}});
    // Fractions are cut off, not rounded: 9.7 gives 9 here, and the seed 12.9 gives 12 below.
    EXPECT_EQ(input.m_iFontHeight, 9);
    // The bytes c3 a4 are one character in UTF-8, so the narrow text has to be decoded; widening
    // it byte by byte would give two characters.
    EXPECT_EQ(input.m_title, L"W\u00e4rme");
    EXPECT_EQ(input.m_unit, L"\u00b0C");
    EXPECT_EQ(input.m_sampleFormat, L"%.1f ");
    EXPECT_EQ(input.m_iSeed, 12);
    ASSERT_EQ(input.m_legends.size(), 2u); // a non-map entry keeps its place
    EXPECT_EQ(input.m_legends[0].m_value, L"q");
    EXPECT_TRUE(input.m_legends[1].m_value.empty());
    // The bare 1.0 is no map but still yields an entry, as in the legends. Points differ: there a
    // malformed entry is dropped.
    ASSERT_EQ(input.m_values.size(), 1u);
    ASSERT_EQ(input.m_axisLegends.size(), 1u);
    // The axis came as the double 1.0 and its value as the int 3. Both convert, whereas an int
    // inside a point or a colour vector reads as 0.
    EXPECT_EQ(input.m_axisLegends[0].m_axis, 1);
    EXPECT_EQ(input.m_axisLegends[0].m_axisValue, 3.0f);
}

TEST(PlotDescriptionTest, FontHeightIsBounded)
{
    // The height is held within 1 to 256. 1.0e12 does not fit an int, so this case also covers a
    // number that a plain conversion could not represent.
    for (const auto& [given, expected] : std::vector<std::pair<Any, int>>{
             {Any(0), 1}, {Any(-40), 1}, {Any(1.0e12), 256}, {Any(300), 256}, {Any(8), 8}})
        EXPECT_EQ(parse({{"font_height", given}}).m_iFontHeight, expected);
}

TEST(PlotDescriptionTest, PointsSharingOneXMapToTheLast)
{
    const auto input =
        parse({{"curves", AnyVector{curveWith({pointOf(2.0, 1.0), pointOf(2.0, 5.0), pointOf(2.0, 7.0)}),
                                    curveWith({pointOf(0.0, 1.0), pointOf(1.0, 2.0)})}}});
    // There is one map per curve, from a point's x to its index in m_points. Three points at x 2
    // leave a single key holding index 2, the last of them.
    const auto& maps = input.getPointsMaps();
    ASSERT_EQ(maps.size(), 2u);
    ASSERT_EQ(maps[0].size(), 1u);
    EXPECT_EQ(maps[0].at(2.0f), 2);
    EXPECT_EQ(maps[1].size(), 2u);
}

TEST(PlotDescriptionTest, AxisLegendLabels)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    PlotDescriptorGUIControlAxisLegend plain(
        Any(ci::ParameterMap{{"value", std::wstring(L"limit")}, {"axis_value", 21.5}}));
    // Without a unit the label is the text itself, and the axis value 21.5 does not appear in it.
    EXPECT_EQ(plain.getValue(units), L"limit");
    PlotDescriptorGUIControlAxisLegend withUnit(Any(ci::ParameterMap{{"value", std::wstring(L"limit")},
                                                                     {"unit", std::wstring(L"\u00b0C")},
                                                                     {"format", std::string("%.2f")},
                                                                     {"axis_value", 21.5}}));
    // Once a unit is given, the formatted number takes the place of the text "limit": 21.5 under
    // "%.2f" gives "21.50", followed by a space and the unit as the manager names it.
    EXPECT_EQ(withUnit.getValue(units), L"21.50 " + units->getCurrentUnit(L"\u00b0C"));
    EXPECT_EQ(units->getCurrentUnit(L"\u00b0C"), L"\u00b0C");
}

TEST(PlotDescriptionTest, FormatsThatAreNotOneFloatingConversionFallBack)
{
    // A plain and a positional floating conversion are accepted. The rest fall back to "%.2f" and
    // give 1.50, among them "%s" and "%n", which would treat the number as a pointer, a second
    // conversion with no argument, and a precision of 200.
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"%.3f", L"1.500"}, {L"%1$.1f", L"1.5"},  {L"%s", L"1.50"},    {L"%n", L"1.50"},
        {L"%d", L"1.50"},    {L"%.200f", L"1.50"}, {L"%f %f", L"1.50"}, {L"", L"1.50"},
    };
    for (const auto& [format, expected] : cases)
    {
        PlotDescriptorGUIControlAxisLegend axis(
            Any(ci::ParameterMap{{"unit", std::wstring(L"m")}, {"format", format}, {"axis_value", 1.5}}));
        // No units manager is passed here, and the unit "m" then appears as it was given. The
        // formats are plain ASCII, so copying them character by character is enough for the
        // failure message.
        EXPECT_EQ(axis.getValue({}), expected + L" m") << std::string(format.begin(), format.end());
    }
    PlotDescriptorGUIControlInput input(Any(ci::ParameterMap{{"sample_format", std::string("%s%s%n")}}));
    // The refused sample format falls back to "%.4g ", which prints 2.0 as "2" and adds its space.
    EXPECT_EQ(TorviKastelworksWidgets::plotSampleText(input, {}, 2.0f), L"2 ");
}

} // namespace
