// Section lines as a user draws them across the plane three-layer wall (masonry 0.25 m,
// λ = 0.8 W/(mK); insulation 0.10 m, λ = 0.04; render 0.02 m, λ = 0.9; Rsi 0.13 and Rse 0.04 m²K/W
// of EN ISO 6946 table 7 for horizontal heat flow), simulated end to end with the group's
// evaluation (mode 1).
//
// Hand computation (EN ISO 6946, clause 6): R = Rsi + Σd/λ + Rse
//   = 0.13 + 0.25/0.8 + 0.10/0.04 + 0.02/0.9 + 0.04 = 0.13 + 0.3125 + 2.5 + 0.0222222 + 0.04
//   = 3.0047222 m²K/W, U = 1/R = 0.332809 W/(m²K).
// Every section line that crosses the wall from the room to the outside air measures this R, its
// start boundary is the internal one and its end boundary the external one, whether its ends lie
// exactly on the faces (a line snapped from face to face), just outside them or well outside. A
// line that stays inside one area (or starts inside the wall) crosses the section from no boundary
// to another: it gives no U at all and a warning that names it. A line from face to face has the
// one-dimensional temperature profile (hand values at its test), and lines from outside to outside
// carry their Glaser analyses between the two boundaries.

#include "SpecialElementsProjectFixture.h"

#include "heat_conduction_2d/SectionElementResultsInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace driver_end_to_end_drawn_section_line
{
using namespace special_elements_project;

constexpr double kR = 0.13 + 0.25 / 0.8 + 0.10 / 0.04 + 0.02 / 0.9 + 0.04;

// The element whose section line is the stroke from a to b, as the Elements tab makes it from a
// stroke drawn with Control held: its length crosses the stroke at the stroke's middle, twice the
// stroke long, and its width is the stroke. The cut runs from the width's corner V3, on the left
// of the length, to V4: from b to a.
SectionElementPtr drawnAcross(const Vec& a, const Vec& b, const wchar_t* name)
{
    const Vec middle = (a + b) / 2.0;
    const Vec normal(b.y - a.y, -(b.x - a.x));
    auto element = sectionElement(middle - normal, middle + normal, std::hypot(b.x - a.x, b.y - a.y));
    element->m_parameterMap["name"] = std::wstring(name);
    return element;
}

struct Simulated
{
    DriverProject project;
    PlaneWall wall;
};

void simulate(Simulated& s, const SectionElementList& elements)
{
    s.wall.build(s.project);
    setGroupKind(s.project, kSectionElementsKind);
    setSectionElements(s.project, elements);
    useGroupModes(s.project, {1});
    ASSERT_TRUE(s.project.simulate()) << s.project.lastRun().lastError << ' '
                                      << s.project.lastRun().lastErrorString;
}

std::string bindOf(const ParameterMap& row)
{
    std::string bind;
    ci::get_param("bind", row, bind);
    return bind;
}

std::wstring textOf(const ParameterMap& map, const char* key)
{
    std::wstring text;
    ci::get_param(key, map, text);
    return text;
}

TEST(DriverEndToEndDrawnSectionLineValidationTest, LinesAcrossTheWallMeasureItsLayersAndBoundaries)
{
    const double d = 0.37;
    struct Case
    {
        const wchar_t* name;
        Vec a;
        Vec b;
    };
    const Case cases[] = {
        {L"face to face", Vec(0.0, 0.5), Vec(d, 0.5)},
        {L"face to face, from outside", Vec(d, 0.42), Vec(0.0, 0.42)},
        {L"just outside", Vec(-1e-6, 0.6), Vec(d + 1e-6, 0.6)},
        {L"outside", Vec(-0.02, 0.3), Vec(d + 0.05, 0.3)},
        {L"slanted, face to face", Vec(0.0, 0.4), Vec(d, 0.6)},
    };
    SectionElementList elements;
    for (const Case& c : cases)
        elements.push_back(drawnAcross(c.a, c.b, c.name));
    Simulated s;
    simulate(s, elements);

    const ParameterMap* group = groupOutput(s.project.lastRun().output);
    ASSERT_NE(group, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(testing::Message() << "section line " << i);
        const ParameterMap* result = ci::pparam(("element_" + std::to_string(i)).c_str(), *group);
        ASSERT_NE(result, nullptr);
        const Case& c = cases[i];
        const double slant = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y) /
                             std::fabs(c.b.x - c.a.x); // layers crossed at an angle are thicker
        const double expectedR = (kR - 0.13 - 0.04) * slant + 0.13 + 0.04;
        EXPECT_NEAR(ci::dparam("r", *result), expectedR, 1e-6);
        EXPECT_NEAR(ci::dparam("u", *result), 1.0 / expectedR, 1e-6);
        const bool fromOutside = c.b.x > c.a.x;
        EXPECT_EQ(textOf(*result, "start_boundary_name"), fromOutside ? L"External" : L"Internal");
        EXPECT_EQ(textOf(*result, "end_boundary_name"), fromOutside ? L"Internal" : L"External");
        EXPECT_TRUE(textOf(*result, "warning").empty());
    }
    EXPECT_NEAR(kR, 3.00472, 5e-6);
    EXPECT_NEAR(1.0 / kR, 0.33281, 5e-6);
}

TEST(DriverEndToEndDrawnSectionLineValidationTest, TheTemperatureProfileOfALineFromFaceToFace)
{
    // One-dimensional conduction, q = (θi − θe) / R = 25 / 3.0047222 = 8.320252 W/m²: from the
    // room face θsi = 20 − 0.13·q = 18.918367 °C, after the masonry 18.918367 − 0.3125·q
    // = 16.318288 °C, after the insulation 16.318288 − 2.5·q = −4.482342 °C, at the outer face
    // −4.482342 − 0.0222222·q = −4.667237 °C (= −5 + 0.04·q).
    auto element = drawnAcross(Vec(0.0, 0.5), Vec(0.37, 0.5), L"Profile");
    ParameterMap analysis;
    ci::get_param("temperature_analysis", element->m_parameterMap, analysis);
    analysis["active"] = true;
    element->m_parameterMap["temperature_analysis"] = analysis;
    Simulated s;
    simulate(s, {element});

    const ParameterMap* group = groupOutput(s.project.lastRun().output);
    ASSERT_NE(group, nullptr);
    const ParameterMap* result = ci::pparam("element_0", *group);
    ASSERT_NE(result, nullptr);
    const ParameterMap* temperatures = ci::pparam("temperature_analysis", *result);
    ASSERT_NE(temperatures, nullptr);
    boost::shared_ptr<ci::heat_conduction_2d::SectionElementResultsInputSample> record;
    ASSERT_TRUE(ci::get_param("show_results", *temperatures, record) && record);

    const double q = 25.0 / kR;
    std::vector<double> expected{20.0 - 0.13 * q};
    for (const double r : {0.25 / 0.8, 0.10 / 0.04, 0.02 / 0.9})
        expected.push_back(expected.back() - r * q);
    EXPECT_NEAR(expected.back(), -5.0 + 0.04 * q, 1e-9);
    // The layer lists in the order of the cut: their ends are the interfaces.
    std::vector<double> interfaces;
    for (const auto& layer : record->samples)
    {
        if (layer.empty())
            continue;
        if (interfaces.empty())
            interfaces.push_back(layer.front());
        else
            EXPECT_NEAR(layer.front(), interfaces.back(), 1e-6) << "continuous at the interface";
        interfaces.push_back(layer.back());
    }
    ASSERT_EQ(interfaces.size(), expected.size());
    if (interfaces.front() < interfaces.back())
        std::reverse(interfaces.begin(), interfaces.end());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(interfaces[i], expected[i], 2e-3) << "interface " << i;
}

TEST(DriverEndToEndDrawnSectionLineValidationTest, ALineDrawnAcrossCarriesItsGlaserAnalyses)
{
    // The mould run with the groups' Glaser work (mode 2): a drawn line from outside to outside with
    // the monthly analysis of EN ISO 13788 and one with the analysis over the simulation; both
    // records span the wall between its two boundaries, over its three layers, so that their
    // charts have something to draw.
    using ci::heat_conduction_2d::SectionElementResultsInputGlaser13788;
    using ci::heat_conduction_2d::SectionElementResultsInputGlaserSimulation;
    const auto withGlaser = [](const wchar_t* name, const char* type)
    {
        auto element = drawnAcross(Vec(-0.05, 0.5), Vec(0.42, 0.5), name);
        ParameterMap glaser;
        ci::get_param("glaser_analysis", element->m_parameterMap, glaser);
        glaser["type"] = std::string(type);
        element->m_parameterMap["glaser_analysis"] = glaser;
        return element;
    };
    Simulated s;
    s.wall.build(s.project);
    setGroupKind(s.project, kSectionElementsKind);
    setSectionElements(s.project, {withGlaser(L"Monthly", "montly_13788"), withGlaser(L"Simulation", "simulation")});
    s.project.script->groupModes = {2};
    ASSERT_TRUE(s.project.simulate({{"boundary_variant", std::string("mold")}}))
        << s.project.lastRun().lastErrorString;

    const ParameterMap* group = groupOutput(s.project.lastRun().output);
    ASSERT_NE(group, nullptr);
    const ParameterMap* monthly = ci::pparam("element_0", *group);
    ASSERT_NE(monthly, nullptr);
    const ParameterMap* analysis = ci::pparam("13788_glaser_analysis", *monthly);
    ASSERT_NE(analysis, nullptr);
    boost::shared_ptr<SectionElementResultsInputGlaser13788> record;
    ASSERT_TRUE(ci::get_param("show_results", *analysis, record) && record);
    EXPECT_GE(record->start_boundary, 0);
    EXPECT_GE(record->end_boundary, 0);
    EXPECT_EQ(std::count_if(record->materials.begin(), record->materials.end(),
                            [](const auto& m) { return m.m_type == Material::Standard; }),
              3);
    EXPECT_EQ(record->temperatures.size(), 12u) << "one profile per month";
    EXPECT_EQ(monthly->count("warning"), 0u);

    const ParameterMap* simulation = ci::pparam("element_1", *group);
    ASSERT_NE(simulation, nullptr);
    const ParameterMap* step = ci::pparam("simulation_glaser_analysis", *simulation);
    ASSERT_NE(step, nullptr);
    boost::shared_ptr<SectionElementResultsInputGlaserSimulation> stepRecord;
    ASSERT_TRUE(ci::get_param("show_results", *step, stepRecord) && stepRecord);
    EXPECT_GE(stepRecord->start_boundary, 0);
    EXPECT_GE(stepRecord->end_boundary, 0);
    EXPECT_EQ(stepRecord->temperatures.size(), 1u) << "the run's one Glaser step";
}

TEST(DriverEndToEndDrawnSectionLineValidationTest, LinesThatDoNotCrossTheSectionGiveNoUAndAWarning)
{
    const double d = 0.37;
    // A stroke drawn across the wall without Control: its length runs from face to face and its
    // section line crosses the stroke inside the masonry. Then a line from inside the wall to
    // the outside air, one outside the model altogether, and one with its own U, which needs
    // no cut and is not warned about.
    const SectionElementPtr along = sectionElement(Vec(0.0, 0.5), Vec(d, 0.5), d / 2);
    along->m_parameterMap["name"] = std::wstring(L"Across the wall");
    const SectionElementPtr halfway = drawnAcross(Vec(0.1, 0.5), Vec(d + 0.05, 0.5), L"From inside");
    const SectionElementPtr outside = drawnAcross(Vec(0.5, 0.5), Vec(0.9, 0.5), L"");
    const SectionElementPtr ownU = drawnAcross(Vec(0.1, 0.5), Vec(0.2, 0.5), L"Own U");
    ownU->m_parameterMap["auto_u"] = false;
    ownU->m_parameterMap["u"] = 0.5;
    Simulated s;
    simulate(s, {along, halfway, outside, ownU});

    const ParameterMap* group = groupOutput(s.project.lastRun().output);
    ASSERT_NE(group, nullptr);
    const struct
    {
        const char* key;
        std::wstring shownName;
    } uncrossed[] = {{"element_0", L"Across the wall"}, {"element_1", L"From inside"}, {"element_2", L"e2"}};
    for (const auto& c : uncrossed)
    {
        SCOPED_TRACE(c.key);
        const ParameterMap* result = ci::pparam(c.key, *group);
        ASSERT_NE(result, nullptr);
        for (const char* key : {"u", "r", "l2d"})
            EXPECT_EQ(result->count(key), 0u) << key;
        EXPECT_EQ(textOf(*result, "warning"),
                  L"The section line \"" + c.shownName +
                      L"\" does not cross the section from one boundary to another: draw it from outside "
                      L"to outside.");
        EXPECT_GT(ci::dparam("length", *result), 0.0);
    }
    const ParameterMap* own = ci::pparam("element_3", *group);
    ASSERT_NE(own, nullptr);
    EXPECT_DOUBLE_EQ(ci::dparam("u", *own), 0.5);
    EXPECT_EQ(own->count("warning"), 0u);

    // The panel shows the warning in place of the U rows.
    const ci::DescriptorList& descriptors = s.project.lastRun().outputDescriptors;
    const ParameterMap* advanced = nullptr;
    for (const ParameterMap& row : descriptors)
        if (bindOf(row) == "advanced_results")
            advanced = &row;
    ASSERT_NE(advanced, nullptr);
    const ci::DescriptorList* pages = nullptr;
    ASSERT_TRUE(ci::get_param("parameter_map", *advanced, pages));
    const ParameterMap* groupRow = nullptr;
    for (const ParameterMap& row : *pages)
        if (bindOf(row) == "elements_1")
            groupRow = &row;
    ASSERT_NE(groupRow, nullptr);
    const ci::DescriptorList* elementRows = nullptr;
    ASSERT_TRUE(ci::get_param("parameter_map", *groupRow, elementRows));
    ASSERT_EQ(elementRows->size(), 4u);
    const ci::DescriptorList* rows = nullptr;
    ASSERT_TRUE(ci::get_param("parameter_map", elementRows->front(), rows));
    std::vector<std::string> binds;
    for (const ParameterMap& row : *rows)
        binds.push_back(bindOf(row));
    ASSERT_FALSE(binds.empty());
    EXPECT_EQ(binds.front(), "warning");
    for (const char* bind : {"u", "r", "l2d"})
        EXPECT_EQ(std::count(binds.begin(), binds.end(), bind), 0) << bind;
}

} // namespace driver_end_to_end_drawn_section_line
