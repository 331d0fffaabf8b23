// The radiative pass in the step loop: a section with a radiative cavity runs through the steps, each
// re-analysis solves the cavity's radiation exchange on the next step's mesh, the change of the
// radiative exchange is reported, and a radiosity system that cannot be solved becomes warning 3.

#include "FailFirstDenseSolve.h"
#include "ValidatorGraphSimulatorStepsTestSupport.h"
#include "ValidatorGraphSimulatorTestSupport.h"

#include "torviMKL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace validator_graph_simulator_steps_radiative_test
{
using namespace validator_graph_simulator_steps_support;
using Graph = validator_graph_simulator_steps_support::Graph;
using Material = validator_graph_simulator_steps_support::Material;
using Analysis = validator_graph_simulator_steps_support::Analysis;

Graph::arch_t* stepsArchOf(const Graph::Cycle* cycle, Vec a, Vec b)
{
    for (Graph::arch_t* arch : cycle->getArches())
        if (arch->v1 == a && arch->v2 == b)
            return arch;
    ADD_FAILURE() << "no arch (" << a.x << ", " << a.y << ") -> (" << b.x << ", " << b.y << ")";
    return nullptr;
}

// A solid frame 0.3 × 0.3 m between warm air on the left and cold air on the right around an
// unventilated EN ISO 10077-2 cavity (0.1..0.2)², whose radiation the radiosity pass solves.
struct FramedCavityModel : Model
{
    Graph::Cycle* cavity = nullptr;

    // Draws into `target` (emptied first): a fresh graph, or the boundary graph of a project's section.
    explicit FramedCavityModel(const boost::shared_ptr<Graph>& target = newGraph())
    {
        graph = target;
        graph->clear();
        Material frame = solid(0.2, L"frame");
        frame.m_dEmissivity = 0.9;
        Material air = material(Material::Cavity, L"cavity");
        air.m_cavityType = Material::Cavity10077UnventilatedRadiosity;
        air.m_cavityHeatTransmission = Material::ConvectionRadiation;
        Graph::Cycle* hole = region(*graph, rect(0.1, 0.1, 0.2, 0.2, false), frame);
        cavity = region(*graph, rect(0.1, 0.1, 0.2, 0.2), air);
        Graph::Cycle* outer = region(*graph, rect(0, 0, 0.3, 0.3), frame);
        graph->addSubcycles(outer, {hole});
        stepsArchOf(outer, Vec(0, 0.3), Vec(0, 0))->boundaryID = 0;
        stepsArchOf(outer, Vec(0.3, 0), Vec(0.3, 0.3))->boundaryID = 1;
        solver = makeSolver({{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}});
    }

    // The sum of the radiative flows of the cavity's walls in an analysis of a step on `mesh`.
    double cavityRadiativeFlow(const Analysis& analysis, const Mesh& mesh, double& largest) const
    {
        double sum = 0.0;
        largest = 0.0;
        for (const unsigned s : mesh.getCycles()[std::size_t(cavity->getID())].segment_indices)
        {
            sum += analysis.getSegmentAnalysis()[s].radiative_flow;
            largest = std::max(largest, std::fabs(analysis.getSegmentAnalysis()[s].radiative_flow));
        }
        return sum;
    }
};

TEST(ValidatorGraphSimulatorStepsRadiativeTest, ARadiativeCavityRunsThroughTheStepsAndReportsItsChange)
{
    for (const char* type : {"linear", "quadratic"})
    {
        SCOPED_TRACE(type);
        const FramedCavityModel model;
        // The radiative "medium" preset: 8 steps, 2 refinement steps.
        StepsRun run(8, 2, type);
        ASSERT_TRUE(run.run(model)) << run.driver->getLastError() << ": " << run.driver->getLastErrorString();
        EXPECT_EQ(run.driver->getLastError(), 0);
        EXPECT_TRUE(run.driver->getLastWarnings().empty());
        EXPECT_TRUE(run.output.radiative);
        ASSERT_EQ(run.output.analyses.size(), 9u);

        // Each re-analysed step exchanges radiation across the cavity, balanced in the closed cavity.
        for (std::size_t k = 1; k < 8; ++k)
        {
            double largest = 0.0;
            const double sum = model.cavityRadiativeFlow(
                run.analysis(k), static_cast<const Mesh&>(*run.output.meshes[k]), largest);
            EXPECT_GT(largest, 0.01) << "step " << k - 1;
            EXPECT_NEAR(sum, 0.0, 1e-9 * largest + 1e-12) << "step " << k - 1;
        }

        // The reported change is that of the last re-analysed step (step 6) against its predecessor.
        const double expected =
            run.driver->getRadiativeError15099(run.output.analyses[7], run.output.analyses[6]);
        EXPECT_GT(run.analysis(7).computeRadiativeRMS(), 0.0);
        EXPECT_DOUBLE_EQ(run.output.radiativeError, expected);
        // Radiation and conduction settle together: the change falls over the steps on one mesh.
        const double early =
            run.driver->getRadiativeError15099(run.output.analyses[3], run.output.analyses[2]);
        EXPECT_LT(run.output.radiativeError, early);
        EXPECT_LT(run.output.radiativeError, 0.01);
        // The balance is reported as measured.
        EXPECT_EQ(run.output.flowError, run.driver->getFlowError(run.output.analyses.back(), model.solver));
    }
}

TEST(ValidatorGraphSimulatorStepsRadiativeTest, OneStepMakesNoRadiativePass)
{
    const FramedCavityModel model;
    StepsRun run(1, 1);
    ASSERT_TRUE(run.run(model));
    EXPECT_FALSE(run.output.radiative);
    EXPECT_EQ(run.output.radiativeError, 0.0);
}

TEST(ValidatorGraphSimulatorStepsRadiativeTest, AnUnsolvedRadiositySystemGivesWarning3OncePerRun)
{
    const FramedCavityModel model;
    StepsRun run(4, 2);
    {
        const FailFirstDenseSolve substitute;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(run.run(model));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Matrix inversion error!"), std::string::npos);
    }
    EXPECT_EQ(countWarning(*run.driver, 3), 1);
    EXPECT_EQ(countWarning(*run.driver, Analysis::radiosityUnsolvedWarningCode), 1);
    EXPECT_EQ(run.driver->getLastWarningsString(), Analysis::radiosityUnsolvedWarningText());
    // The first re-analysis lost its radiative flows; the later ones solved theirs.
    double largest = 0.0;
    model.cavityRadiativeFlow(run.analysis(1), static_cast<const Mesh&>(*run.output.meshes[1]), largest);
    EXPECT_EQ(largest, 0.0);
    model.cavityRadiativeFlow(run.analysis(2), static_cast<const Mesh&>(*run.output.meshes[2]), largest);
    EXPECT_GT(largest, 0.01);

    // The next run starts without the warning.
    StepsRun again(4, 2);
    again.driver = run.driver;
    ASSERT_TRUE(again.run(model));
    EXPECT_TRUE(again.driver->getLastWarnings().empty());
    EXPECT_EQ(again.driver->getLastWarningsString(), "");
}

TEST(ValidatorGraphSimulatorStepsRadiativeTest, RadiationBoundariesAreClassifiedForThePass)
{
    std::vector<BoundarySetting> settings(4);
    settings[1].flows["flow_rate_type"] = std::string("detailed_radiation");
    settings[2].flows["flow_rate_type"] = std::string("blackbody_radiation");
    settings[2].air = -3.0;
    settings[3].type = "radiant_enclosure";
    settings[3].flows["flow_rate_type"] = std::string("blackbody_radiation");
    const auto solver = makeSolver(settings);
    StepsDriver driver;
    std::set<int> detailed, blackbody;
    std::vector<double> temperatures;
    driver.getRadiationBoundaries(solver, detailed, blackbody, temperatures);
    EXPECT_EQ(detailed, (std::set<int>{1, 3}));
    EXPECT_EQ(blackbody, (std::set<int>{2}));
    EXPECT_EQ(temperatures, (std::vector<double>{20.0, 20.0, -3.0, 20.0}));
}

TEST(ValidatorGraphSimulatorStepsRadiativeTest,
     ARadiativeCavitySectionRunsThroughSimulateWithTheRadiativePreset)
{
    // The section's boundary graph: the framed cavity drawn into the pipeline's boundary node.
    validator_graph_simulator_test::Section section;
    const FramedCavityModel model(section.boundaryGraph());
    section.settings("simulation")["simulation_settings"] =
        ci::ParameterMap{{"__descriptor_name__", std::string("__basic__")}, {"quality", std::string("high")}};
    const auto driver =
        section.driver(boost::make_shared<Driver>(boost::make_shared<const hc::ClimaticCountryList>()));
    sim2_test::load_math_library();
    torviIPPLoad();

    std::vector<std::pair<int, int>> progress;
    ci::ParameterMap output;
    ci::DescriptorList descriptors;
    const bool succeeded =
        driver->simulate(0, 0, 0, {}, validator_graph_simulator_test::twoBoundaryConditions(),
                         ci::ParameterMap{}, output, descriptors,
                         [&progress](int total, int advance, const std::wstring&)
                         {
                             progress.emplace_back(total, advance);
                             return true;
                         });
    ASSERT_TRUE(succeeded) << driver->getLastError() << ": " << driver->getLastErrorString();
    EXPECT_EQ(driver->getLastError(), 0);
    EXPECT_TRUE(driver->getLastWarnings().empty());
    // "high" with a radiative cavity: 8 steps of 125 units.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::make_pair(8 * 125, 0));
    // The last result is kept for sampling.
    EXPECT_GT(driver->sampleTemperature(0.05, 0.15), driver->sampleTemperature(0.25, 0.15));
}

} // namespace validator_graph_simulator_steps_radiative_test
