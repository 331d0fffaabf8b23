// A plane wall of three layers between two environment-air boundaries, saved as a project file and
// simulated headless by the project runner through the project's own scripts (the runner's test
// scripts: one steady "flows" run of section 0 stored as "simulation_1", passed on by the results
// script). Expected values from the one-dimensional steady solution of EN ISO 6946, clause 6:
// the heat flow per metre of wall Φ = H·ΔT / (Rsi + Σd/λ + Rse), with the surface resistances of
// EN ISO 6946 table 7 for horizontal heat flow (Rsi 0.13, Rse 0.04 m²K/W); and the temperature at
// a depth x of the wall θ(x) = θi − q·(Rsi + Σ d/λ up to x), with q = Φ/H, the same clause's
// resistances in series. The runner's numbers must match Φ within 0.1 %; the results saved with
// the project and loaded again must give θ at the surfaces and the layer faces within 0.1 % of ΔT,
// sampled from the stored result without simulating.

#include "../../app/PlaneWallDocument.h"

#include "../../ci/support/ScratchFolder.h"

#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/ResultPointSampling.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

// The boundary record of id `id` in the runner's JSON of "simulation_1".
double boundaryFlow(const boost::property_tree::ptree& results, int id)
{
    const auto& records = results.get_child("simulation_1.advanced_results.boundary.tf_analysis");
    auto it = records.begin();
    for (int i = 0; i < id && it != records.end(); ++i)
        ++it;
    if (it == records.end())
        throw std::runtime_error("no boundary record " + std::to_string(id));
    return it->second.get<double>("Q");
}

TEST(ProjectRunnerPlaneWallValidationTest, TheSavedWallRunsHeadlessAndItsStoredResultsSampleWithoutSimulating)
{
    ci::test::ScratchFolder scratch;
    driver_project::PlaneWall wall;
    {
        const auto document = newRunnerDocument();
        buildPlaneWall(*document, wall);
        ASSERT_TRUE(document->save((scratch / "wall.plq").wstring(), 0));
    }

    const RunnerProcess process =
        runRunner({runnerResources().string(), (scratch / "wall.plq").string(),
                   (scratch / "results.json").string(), "--save", (scratch / "simulated.plq").string()});
    ASSERT_EQ(process.exitCode, 0) << process.standardError;

    const auto results = readJson(scratch / "results.json");
    ASSERT_TRUE(results.get_child_optional("simulation_1"));
    const double expected = wall.expectedFlow();
    EXPECT_NEAR(boundaryFlow(results, wall.inside), expected, 1e-3 * expected);
    EXPECT_NEAR(-boundaryFlow(results, wall.outside), expected, 1e-3 * expected);

    // Opened again, the project has its results: the node is valid, so nothing would simulate,
    // and the stored result answers point samples.
    const auto reopened = newRunnerDocument();
    const std::wstring file = (scratch / "simulated.plq").wstring();
    int projectType = -1;
    reopened->getProjectType(file, projectType);
    reopened->load(file, projectType, 0);
    const auto node = reopened->getValidatorGraph()->getSimulatorValidator();
    EXPECT_TRUE(node->isHierarichyValid());

    const ci::ParameterMap* simulation = nullptr;
    ASSERT_TRUE(ci::get_param("simulation_1", node->getParameterMap(), simulation) && simulation);
    boost::shared_ptr<ci::heat_conduction_2d::SimulationData2D> mesh;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResult<double>> result;
    ASSERT_TRUE(ci::get_param("simulation_data", *simulation, mesh) && mesh);
    ASSERT_TRUE(ci::get_param("simulation_result", *simulation, result) && result);

    // As the results display does with a loaded result: its sampling tables are rebuilt from the
    // stored mesh, which needs no simulation.
    result->init(mesh->getPositions(), mesh->getTriangles(), mesh->getCycles(), {});

    const double q = expected / wall.height;
    const double deltaT = wall.insideAir - wall.outsideAir;
    double x = 0.0;
    double resistance = wall.rsi;
    std::vector<std::pair<double, double>> faces{{0.0, wall.insideAir - q * resistance}};
    for (const auto& layer : wall.layers)
    {
        x += layer.thickness;
        resistance += layer.thickness / layer.conductivity;
        faces.emplace_back(x, wall.insideAir - q * resistance);
    }
    for (const auto& [depth, temperature] : faces)
    {
        bool found = false;
        const double sampled = ci::heat_conduction_2d::sampleResultTemperature(
            ci::math::vec2<double>(depth, 0.5 * wall.height), *mesh, *result, &found);
        ASSERT_TRUE(found) << "x = " << depth;
        EXPECT_NEAR(sampled, temperature, 1e-3 * deltaT) << "x = " << depth;
    }
    EXPECT_TRUE(node->isHierarichyValid()) << "sampling simulated nothing";
}

} // namespace
} // namespace Veltrin::test
