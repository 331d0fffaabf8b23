// A dynamic series and a stopped run of the 3D driver, end to end through the
// main simulator node.
//
// Step response: a slab of thickness L = 0.1 m (λ 1, ρc 1e6 J/m³K) drawn as
// one section and extruded, its inner face adiabatic, its outer face in air
// behind Rse 0.1 m²K/W, all of it at 0 °C (a static-for-dynamic run); then the
// outside air steps to 10 °C and the script calls the driver once per time
// step, as the project's dynamic simulation script does. The adiabatic face is
// the mid-plane of the symmetric wall of thickness 2L, so its temperature and
// that of the outer face follow the classical series solution of the plane wall
// with convection (Carslaw and Jaeger, Conduction of Heat in Solids, §3.11;
// Incropera, Fundamentals of Heat and Mass Transfer, eq. 5.42) with
// Bi = L / (λ Rse) = 1 and Fo = α t / L², within 2 % of the step; the inner
// face warms monotonically and never beyond the new steady state.
//
// Stop: the Simulation tab's stop button calls the simulator node's stop()
// from the GUI thread while the task thread runs; the run must end with the
// "stopped by the user" code 3 and leave the node invalid.

#include "../SlabSeriesSolution.h"
#include "Driver3DProjectFixture.h"

#include "../lib_core/StopFromSecondThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace driver_project_3d;

TEST(Driver3DDynamicValidationTest, StepResponseOfTheExtrudedSlabFollowsTheSeriesSolution)
{
    const double thickness = 0.1, lambda = 1.0, rhoC = 1.0e6, rse = 0.1, step = 10.0;
    const double alpha = lambda / rhoC, bi = thickness / (lambda * rse);
    Driver3DProject project;
    project.drawRectangle(0, 0.0, 0.0, thickness, 0.1);
    project.fill(0, Vec(0.05, 0.05), solidMaterial(L"Slab", lambda, 1000.0, rhoC / 1000.0));
    const int outside = project.environmentAir(L"Outside", 0.0, rse);
    const int inner = project.adiabatic(L"Inner face");
    const int cut = project.adiabatic(L"Cut");
    project.setStack({{0, 0.1}});
    project.assignFaces(
        [&](const Vec3& c, const Vec3&)
        {
            if (std::fabs(c.x) < 1e-9)
                return inner;
            return std::fabs(c.x - thickness) < 1e-9 ? outside : cut;
        });
    project.useAdvancedSettings("quadratic", 1, 1);
    project.simulationSettings()["max_surface_segment_length"] = 0.02;

    // A call advances 250 s in 10 sub-steps; the checks at Fourier numbers 0.1, 0.25, 0.5 and 1.
    const double callStep = 250.0;
    const int subSteps = 10;
    const int calls = 40;
    struct Sample
    {
        double time, inner, outer;
    };
    std::vector<Sample> samples;
    std::vector<const void*> keptMeshes;
    const auto record = [&](double time)
    {
        const auto& b = project.boundaryAnalysis();
        samples.push_back({time, b[std::size_t(inner)].av_t, b[std::size_t(outside)].av_t});
        keptMeshes.push_back(project.driver->getKeptData().get());
        EXPECT_FALSE(project.driver->getKeptAnalysis()->getPrevAnalysis())
            << "the kept copy looks back no step";
    };
    project.script->body = [&](ScriptSession& session)
    {
        if (!session.simulate({{"static_for_dynamic", true}}))
            return false;
        record(0.0);
        ParameterMap& air = session.boundaryConditions[std::size_t(outside)];
        air["air_temperature"] = step;
        boost::any_cast<ParameterMap&>(air["flows"])["air_temperature"] = step;
        for (int k = 1; k <= calls; ++k)
        {
            if (!session.simulate({{"dynamic", true},
                                   {"new_boundary_conditions", k == 1},
                                   {"time", k * callStep},
                                   {"dynamic_time_step", callStep},
                                   {"dynamic_sub_steps", subSteps}}))
                return false;
            record(k * callStep);
        }
        return true;
    };
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;
    ASSERT_EQ(samples.size(), std::size_t(calls + 1));
    EXPECT_NEAR(samples[0].inner, 0.0, 1e-9);

    for (int k = 1; k <= calls; ++k)
    {
        SCOPED_TRACE(k);
        // Every time step runs on the mesh of the steady run.
        EXPECT_EQ(keptMeshes[std::size_t(k)], keptMeshes[0]);
        EXPECT_GT(samples[std::size_t(k)].inner, samples[std::size_t(k - 1)].inner);
        EXPECT_LE(samples[std::size_t(k)].inner, step * (1 + 1e-9));
    }
    for (const double fo : {0.1, 0.25, 0.5, 1.0})
    {
        SCOPED_TRACE(testing::Message() << "Fo " << fo);
        const double time = fo * thickness * thickness / alpha;
        const auto found = std::find_if(samples.begin(), samples.end(),
                                        [time](const Sample& s) { return std::fabs(s.time - time) < 1e-6; });
        ASSERT_NE(found, samples.end());
        using slab_series_solution::seriesRatio;
        EXPECT_NEAR(found->inner, step * (1 - seriesRatio(0.0, fo, bi)), 0.02 * step);
        EXPECT_NEAR(found->outer, step * (1 - seriesRatio(1.0, fo, bi)), 0.02 * step);
    }
}

TEST(Driver3DDynamicValidationTest, StopDuringARunEndsItWithCode3AndLeavesTheNodeInvalid)
{
    Driver3DProject project;
    PlaneWall wall;
    buildExtrudedWall(project, wall, 1.0);
    project.useAdvancedSettings("linear", 2, 2);
    const StoppedRun run = stopFromSecondThread(project);
    ASSERT_TRUE(run.advanced) << "the run ended without advancing its progress bar";

    EXPECT_FALSE(run.validated);
    EXPECT_FALSE(project.graph->getSimulatorValidator()->isValid());
    ASSERT_EQ(project.script->runs.size(), 1u);
    EXPECT_FALSE(project.lastRun().simulated);
    EXPECT_EQ(project.lastRun().lastError, 3);
    EXPECT_EQ(project.driver->getLastError(), 3);
    EXPECT_FALSE(project.driver->getKeptData()) << "a stopped first run keeps no state";
}

} // namespace
