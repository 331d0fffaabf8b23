// The driver hands each elements group of the section its mode before meshing: the run meshes the
// changed copy, the project keeps its graph, and a group that cannot do what its kind asks ends the run
// with code 5 and its text.

#include "ValidatorGraphSimulatorTestSupport.h"

#include "../sim2/MathLibrary.h"
#include "torviIPP.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace validator_graph_simulator_pre_apply_test
{
namespace
{

using namespace validator_graph_simulator_test;
using Material = hc::Material;
using ElementsGraph = ci::geometry::ElementsGraph2D;
using simulation_mesh_fixtures::rect;

// Records the graph that the steps are given and which boundaries the run's used test reports for it.
class CapturingDriver : public Driver
{
public:
    using Driver::Driver;

    bool initSimulationSteps(const StepsInput& input, StepsOutput& output) override
    {
        meshed = input.boundaryGraph;
        used.clear();
        usedAsCached.clear();
        for (int id = -1; id <= 3; ++id)
        {
            if (usedBoundary(input.boundaryGraph, id))
                usedAsCached.insert(id);
            for (const auto* cycle : input.boundaryGraph->getCycles())
                for (const auto* arch : cycle->getArches())
                    if (arch->boundaryID == id)
                        used.insert(id);
        }
        return Driver::initSimulationSteps(input, output);
    }

    boost::shared_ptr<BoundaryGraph> meshed;
    std::set<int> used;
    std::set<int> usedAsCached;
};

std::vector<Material> regionsOf(const BoundaryGraph& graph)
{
    std::vector<Material> out;
    for (const auto* cycle : graph.getCycles())
        out.push_back(static_cast<const Material&>(*cycle));
    return out;
}

class ValidatorGraphSimulatorPreApplyTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Both math libraries, as the program loads them at start.
        sim2_test::load_math_library();
        static const bool ippLoaded = torviIPPLoad();
        (void)ippLoaded;
        // Two halves of a 1 m wall: inside face on boundary 0, outside face on boundary 1.
        const auto target = section.boundaryGraph();
        target->clear();
        simulation_mesh_fixtures::region(*target, rect(0, 0, 0.5, 1), Section::wallMaterial());
        simulation_mesh_fixtures::region(*target, rect(0.5, 0, 1, 1), Section::wallMaterial());
        for (auto* cycle : target->getCycles())
            for (auto* arch : cycle->getArches())
            {
                if (arch->v1.x == 0 && arch->v2.x == 0)
                    arch->boundaryID = 0;
                else if (arch->v1.x == 1 && arch->v2.x == 1)
                    arch->boundaryID = 1;
            }
        section.settings("simulation")["simulation_settings"] =
            ParameterMap{{"__descriptor_name__", std::string("__basic__")}, {"quality", std::string("low")}};
    }

    // The section's only elements group, made of the given kind with the given element outlines.
    void makeGroup(const std::string& kind, const std::vector<std::list<Vec>>& shapes) const
    {
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            section.graph->getElementsGroupValidator(0, 0));
        ASSERT_TRUE(node);
        const auto elements = boost::dynamic_pointer_cast<ElementsGraph>(node->getGraph());
        ASSERT_TRUE(elements);
        elements->getParameterMap()["element"] = ParameterMap{{"__descriptor_name__", kind}};
        for (const auto& shape : shapes)
            ASSERT_NE(elements->addCycle(shape, nullptr), nullptr);
    }

    bool run(const std::vector<int>& modes)
    {
        ParameterMap output;
        DescriptorList descriptors;
        return driver->simulate(0, 0, 0, modes, conditions, ParameterMap{}, output, descriptors, {});
    }

    Section section;
    boost::shared_ptr<CapturingDriver> driver{boost::static_pointer_cast<CapturingDriver>(
        section.driver(boost::make_shared<CapturingDriver>(noCountries())))};
    std::vector<ParameterMap> conditions = twoBoundaryConditions();
};

TEST_F(ValidatorGraphSimulatorPreApplyTest, InsulationPanelChangesOnlyTheRunsGraphAndKeepsItsBoundaries)
{
    makeGroup("__10077-2_insulation_panel__", {rect(0.5, 0, 1, 1)});
    const std::vector<Material> drawn = regionsOf(*section.boundaryGraph());

    // By hand, 0.5 m of λ = 1 W/(m K) then 0.5 m of the panel's 0.035 W/(m K) between air at 20 °C and
    // 0 °C through 0.13 m² K/W on each side: q = 20 / (0.13 + 0.5 + 0.5 / 0.035 + 0.13).
    ASSERT_TRUE(run({1})) << driver->getLastErrorString();
    const double qPanel = 20.0 / (0.13 + 0.5 + 0.5 / 0.035 + 0.13);
    EXPECT_NEAR(driver->sampleTemperature(0.25, 0.4), 20.0 - qPanel * (0.13 + 0.25), 1e-6);
    EXPECT_NEAR(driver->sampleFlow(0.75, 0.6), qPanel, 1e-6);
    ASSERT_TRUE(driver->meshed);
    EXPECT_NE(driver->meshed, section.boundaryGraph());
    const std::vector<Material> meshed = regionsOf(*driver->meshed);
    ASSERT_EQ(meshed.size(), 2u);
    EXPECT_EQ(meshed[0].m_type, Material::Standard);
    EXPECT_EQ(meshed[0].m_uiMask, 1u);
    EXPECT_EQ(meshed[1].m_type, Material::Insulation10077);
    EXPECT_EQ(meshed[1].m_uiMask, 2u);
    EXPECT_EQ(regionsOf(*section.boundaryGraph()), drawn) << "the project's graph stays as drawn";
    const std::set<int> withPanel = driver->used;
    EXPECT_EQ(driver->usedAsCached, withPanel) << "the used-boundary test answers for the meshed graph";

    ASSERT_TRUE(run({0})) << driver->getLastErrorString();
    const double qWall = 20.0 / (0.13 + 1.0 + 0.13);
    EXPECT_NEAR(driver->sampleFlow(0.75, 0.6), qWall, 1e-6);
    for (const Material& m : regionsOf(*driver->meshed))
        EXPECT_NE(m.m_type, Material::Insulation10077) << "mode 0 gives no panel material";
    EXPECT_EQ(driver->used, withPanel);
    EXPECT_EQ(driver->usedAsCached, withPanel);
    // Arches between the halves carry no boundary (-1).
    EXPECT_EQ((std::set<int>{-1, 0, 1}), withPanel);
    EXPECT_EQ(regionsOf(*section.boundaryGraph()), drawn);
}

TEST_F(ValidatorGraphSimulatorPreApplyTest, GroupsWithoutTheirElementsEndTheRunWithCode5)
{
    struct Case
    {
        const char* name;
        std::string kind;
        int mode;
        std::string error; // empty: the run goes on
    };
    const std::vector<Case> cases = {
        {"panel, mode 1", "__10077-2_insulation_panel__", 1,
         "Using 10077-2 insulation panel as element, but no element has been defined."},
        {"panel, mode 2", "__10077-2_insulation_panel__", 2, ""},
        {"areas, mode 0", "__bridge_areas__", 0, "Using Bridge Areas, but no area has been defined."},
        {"areas, mode 1", "__bridge_areas__", 1, "Using Bridge Areas, but no area has been defined."},
        {"section elements, mode 1", "__bridge_section_elements__", 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        makeGroup(c.kind, {});
        driver->meshed.reset();
        EXPECT_EQ(run({c.mode}), c.error.empty()) << driver->getLastErrorString();
        if (c.error.empty())
            continue;
        EXPECT_EQ(driver->getLastError(), 5);
        EXPECT_EQ(driver->getLastErrorString(), c.error);
        EXPECT_FALSE(driver->meshed) << "nothing is meshed after the failure";
    }
}

TEST_F(ValidatorGraphSimulatorPreApplyTest, ModesBeyondTheGroupsAndDynamicSteps)
{
    makeGroup("__bridge_areas__", {});
    Driver::Options options;
    const std::vector<int> modes{1, 0};
    auto runGraph = section.boundaryGraph();
    const auto drawn = runGraph;
    Driver::SpecialElementsAnalysisInput input(&options, &modes, 0, nullptr, runGraph);

    // More modes than groups: refused with both counts before any group is applied.
    EXPECT_FALSE(driver->preApplySpecialElementsConfiguration(input));
    EXPECT_EQ(driver->getLastError(), 5);
    EXPECT_EQ(driver->getLastErrorString(),
              "The simulation passes 2 elements group modes, but the section has only 1 elements groups.");
    EXPECT_EQ(runGraph, drawn);

    // A dynamic step re-uses the steady run's mesh: nothing is applied, nothing fails.
    driver->clear();
    options.dynamic = true;
    EXPECT_TRUE(driver->preApplySpecialElementsConfiguration(input));
    EXPECT_EQ(driver->getLastError(), 0);
    EXPECT_EQ(runGraph, drawn);

    // No mode at all applies nothing.
    options.dynamic = false;
    const std::vector<int> none;
    Driver::SpecialElementsAnalysisInput noModes(&options, &none, 0, nullptr, runGraph);
    EXPECT_TRUE(driver->preApplySpecialElementsConfiguration(noModes));
    EXPECT_EQ(runGraph, drawn);
}

} // namespace
} // namespace validator_graph_simulator_pre_apply_test
