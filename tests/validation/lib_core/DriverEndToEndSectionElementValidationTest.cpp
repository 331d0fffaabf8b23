// A section element across the plane three-layer wall, end to end: the wall drawn, filled and
// bounded as a project, a section element in its elements group, and a script that asks the group
// for its evaluation (mode 1). The element's U in the group's outputs ("advanced_results" /
// "elements_1" / "element_0") must lie within 0.1 % of the thermal transmittance of EN ISO 6946,
// clause 6: U = 1 / (Rsi + Σd/λ + Rse), with the surface resistances of EN ISO 6946 table 7 for
// horizontal heat flow (Rsi 0.13, Rse 0.04 m²K/W). Its U·L must be U times the element's length,
// and the heat flow of the run through the wall U·H·ΔT within 0.1 %, since the wall conducts in one
// dimension.

#include "SpecialElementsProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace driver_end_to_end_section_element
{
using namespace special_elements_project;

TEST(DriverEndToEndSectionElementValidationTest, PlaneWallElementGivesTheOneDimensionalU)
{
    DriverProject project;
    PlaneWall wall;
    wall.build(project);
    const double d = wall.thickness();
    // Along the wall at mid-height, 0.4 m long; its width line crosses the wall and both surfaces.
    const SectionElementPtr element = sectionElement(Vec(d / 2, 0.3), Vec(d / 2, 0.7), d + 0.1);
    element->m_parameterMap["name"] = std::wstring(L"Wall");
    setGroupKind(project, kSectionElementsKind);
    setSectionElements(project, {element});
    useGroupModes(project, {1});
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;

    double r = wall.rsi + wall.rse;
    for (const auto& layer : wall.layers)
        r += layer.thickness / layer.conductivity;
    const double expected = 1.0 / r;

    const ParameterMap* group = groupOutput(project.lastRun().output);
    ASSERT_NE(group, nullptr) << "no elements_1 among the advanced results";
    const ParameterMap* result = ci::pparam("element_0", *group);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(ci::dparam("u", *result), expected, 1e-3 * expected);
    EXPECT_NEAR(ci::dparam("r", *result), r, 1e-3 * r);
    EXPECT_NEAR(ci::dparam("length", *result), 0.4, 1e-12);
    EXPECT_NEAR(ci::dparam("l2d", *result), 0.4 * ci::dparam("u", *result), 1e-12);
    EXPECT_NEAR(ci::dparam("section_width", *result), d, 1e-9);

    // The run itself: the whole wall passes U·H·ΔT.
    const auto& boundaries = project.driver->lastBoundaryAnalysis();
    ASSERT_GT(boundaries.size(), std::size_t(wall.inside));
    const double flow = expected * wall.height * (wall.insideAir - wall.outsideAir);
    EXPECT_NEAR(boundaries[std::size_t(wall.inside)].q, flow, 1e-3 * flow);

    // The same section without the group's work has no output of the group.
    useGroupModes(project, {0});
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastErrorString;
    EXPECT_EQ(groupOutput(project.lastRun().output), nullptr);
}

} // namespace driver_end_to_end_section_element
