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
// to another: it gives no U at all and a warning that names it.

#include "SpecialElementsProjectFixture.h"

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
