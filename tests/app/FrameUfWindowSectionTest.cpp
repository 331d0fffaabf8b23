// A window section with an EN ISO 10077-2 insulation-panel group, end to end through the driver as
// a script runs it, and the frame Uf the Elements tab asks for afterwards: a frame 70 mm deep and
// 100 mm high under a 24 mm glazing 200 mm high, the glazing drawn as the group's panel, heat
// flowing from the room (left) to the outside (right).

#include "FrameUf.h"

#include "../validation/lib_core/InsulationPanelWindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Veltrin::test::frame_uf_window_section_test
{
namespace
{

using namespace special_elements_project;

TEST(FrameUfWindowSectionTest, PanelGroupGivesFrameAndPanelElementsAndUf)
{
    DriverProject project;
    WindowSection window;
    window.build(project);
    const auto projectGraph = projectBoundaryGraph(project);
    ASSERT_TRUE(projectGraph);
    ASSERT_EQ(countRegionsOfType(*projectGraph, Material::Insulation10077), 0);
    useGroupModes(project, {1});
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    const ParameterMap& output = project.lastRun().output;

    // The panel material lives only in the run's graph.
    boost::shared_ptr<BoundaryGraph2D> runGraph;
    ASSERT_TRUE(ci::get_param("boundary_graph", output, runGraph) && runGraph);
    EXPECT_NE(runGraph, projectBoundaryGraph(project));
    EXPECT_EQ(countRegionsOfType(*runGraph, Material::Insulation10077), 1);
    EXPECT_EQ(countRegionsOfType(*projectBoundaryGraph(project), Material::Insulation10077), 0);
    EXPECT_EQ(countRegionsOfType(*projectBoundaryGraph(project), Material::Standard), 2);
    // The run marks the panel's region glazing and the frame's frame; the project keeps no marks.
    for (const auto* region : runGraph->getCycles())
    {
        const Material& material = *region;
        EXPECT_EQ(material.m_uiMask,
                  material.m_type == Material::Insulation10077 ? Material::MaskGlazing : Material::MaskFrame);
    }
    for (const auto* region : projectBoundaryGraph(project)->getCycles())
        EXPECT_EQ(static_cast<const Material&>(*region).m_uiMask, Material::MaskNone);

    // The automatic elements replace the group's list: the panel first, then the frame.
    const SectionElementList elements = sectionElements(project);
    ASSERT_EQ(elements.size(), 2u);
    std::string type;
    ASSERT_TRUE(ci::get_param("type", elements[0]->m_parameterMap, type));
    EXPECT_EQ(type, "10077_insulation_glazing");
    ASSERT_TRUE(ci::get_param("type", elements[1]->m_parameterMap, type));
    EXPECT_EQ(type, "10077_frame");
    EXPECT_NEAR(elements[0]->getLength(0), kGlassTop - kFrameHeight, 1e-9);
    EXPECT_NEAR(elements[1]->getLength(0), kFrameHeight, 1e-9);
    const ParameterMap* group = groupOutput(output);
    ASSERT_NE(group, nullptr);
    EXPECT_NE(ci::pparam("element_0", *group), nullptr);
    EXPECT_NE(ci::pparam("element_1", *group), nullptr);

    // The Elements tab: L2D is the heat flow through the inside boundary over ΔT.
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysis2D> analysis;
    ASSERT_TRUE(ci::get_param("simulation_analysis", output, analysis) && analysis);
    const double l2d = analysis->getBoundaryAnalysis().at(std::size_t(window.inside)).q / 20.0;
    ParameterMap results{{"lf2d", l2d}, {"simulation_1", output}};
    double uf = -1, utj = -1, bf = -1, bp = -1, psi = -1, psij = -1;
    std::vector<double> dp;
    ASSERT_TRUE(solveUf(results, elements, nullptr, uf, utj, bf, bp, dp, psi, psij));
    EXPECT_NEAR(bf, kFrameHeight, 1e-9);
    EXPECT_NEAR(bp, kGlassTop - kFrameHeight, 1e-9);
    ASSERT_EQ(dp.size(), 1u);
    EXPECT_NEAR(dp[0], kGlassTo - kGlassFrom, 1e-9);
    const double upbp = (kGlassTop - kFrameHeight) / (0.13 + (kGlassTo - kGlassFrom) / 0.035 + 0.04);
    EXPECT_NEAR(uf, (l2d - upbp) / kFrameHeight, 1e-9);
    // A 70 mm frame of λ 0.2 alone would pass 1 / (0.17 + 0.35) ≈ 1.92 W/(m²K); the panel's edge
    // adds a little, nothing near ten times as much.
    EXPECT_GT(uf, 1.5);
    EXPECT_LT(uf, 4.0);

    // Mode 0: no panel material in the run and no output of the group.
    useGroupModes(project, {0});
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    const ParameterMap& plain = project.lastRun().output;
    ASSERT_TRUE(ci::get_param("boundary_graph", plain, runGraph) && runGraph);
    EXPECT_EQ(countRegionsOfType(*runGraph, Material::Insulation10077), 0);
    EXPECT_EQ(groupOutput(plain), nullptr);
    EXPECT_EQ(countRegionsOfType(*projectBoundaryGraph(project), Material::Insulation10077), 0);
}

} // namespace
} // namespace Veltrin::test::frame_uf_window_section_test
