// The error estimate of a steady step: run only with an element cap and another step to come, its
// error ratios kept in the result, and cavities left out of the model never asked to refine.

#include "StepSimulatorFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace step_simulator_estimate_test
{
using namespace step_simulator_fixtures;
using Mesh = step_simulator_fixtures::Mesh;
using Material = step_simulator_fixtures::Material;
using Vec = step_simulator_fixtures::Vec;

struct EstimateCase
{
    const char* name;
    int maxElements;
    bool lastStep;
    bool estimated;
};

TEST(StepSimulatorEstimateTest, RunsOnlyWithACapAndAnotherStepToCome)
{
    const EstimateCase cases[] = {
        {"cap and another step", 1000, false, true},
        {"no cap", 0, false, false},
        {"last step", 1000, true, false},
    };
    for (const EstimateCase& c : cases)
        for (const int order : {1, 2})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", order " << order);
            Wall wall(equalLayers(3, 0.3, solid(0.7)), 1.0, 0, 1,
                      makeSolver({{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, -5.0}}));
            StepRun run;
            run.storage.requiredAreas = {-1.0};
            Input input = steadyInput(wall.mesh, run.progress);
            input.steps = 3;
            input.maxElements = c.maxElements;
            input.lastStep = c.lastStep;
            input.maxTriangleError = 0.01;
            ASSERT_TRUE(run.steady(order, input));
            const std::size_t triangles = wall.mesh->getTriangles().size();
            if (!c.estimated)
            {
                EXPECT_EQ(run.storage.requiredAreas, std::vector<double>{-1.0});
                EXPECT_TRUE(run.storage.result->errors.empty());
                continue;
            }
            ASSERT_EQ(run.storage.requiredAreas.size(), triangles);
            ASSERT_EQ(run.storage.result->errors.size(), triangles);
            for (std::size_t t = 0; t < triangles; ++t)
            {
                EXPECT_GT(run.storage.requiredAreas[t], 0.0);
                // The first steps ask at most half of each area.
                EXPECT_LE(run.storage.requiredAreas[t],
                          0.5 * wall.mesh->getTriangles()[t].area * (1 + 1e-12));
                EXPECT_GE(run.storage.result->errors[t], 0.0);
            }
        }
}

TEST(StepSimulatorEstimateTest, CavityTrianglesGetTheLargestAreaAndRatioZero)
{
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        auto graph = newGraph();
        Graph::Cycle* solidCycle = region(*graph, rect(0, 0, 1, 1), solid(1.0));
        Graph::Cycle* cavityCycle = region(*graph, rect(1, 0, 2, 1), radiationOnlyCavity());
        setBoundaryOnLine(solidCycle, true, 0.0, 0);
        setBoundaryOnLine(solidCycle, false, 1.0, 1);
        auto mesh = boost::make_shared<Mesh>(
            build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false,
                  makeSolver({{"fixed_temperature", 0.0, 20.0}, {"fixed_temperature", 0.0, 10.0}})));
        StepRun run;
        Input input = steadyInput(mesh, run.progress);
        input.step = 1;
        input.steps = 3;
        input.maxElements = 1000;
        input.lastStep = false;
        input.maxTriangleError = 0.01;
        ASSERT_TRUE(run.steady(order, input));
        const auto& cavity = mesh->getCycles()[std::size_t(cavityCycle->getID())];
        ASSERT_FALSE(cavity.triangle_indices.empty());
        ASSERT_EQ(run.storage.requiredAreas.size(), mesh->getTriangles().size());
        for (const unsigned t : cavity.triangle_indices)
        {
            EXPECT_EQ(run.storage.requiredAreas[t], std::numeric_limits<double>::max());
            EXPECT_EQ(run.storage.result->errors[t], 0.0);
        }
        for (const unsigned t : mesh->getCycles()[std::size_t(solidCycle->getID())].triangle_indices)
            EXPECT_LT(run.storage.requiredAreas[t], std::numeric_limits<double>::max());
    }
}

} // namespace step_simulator_estimate_test
