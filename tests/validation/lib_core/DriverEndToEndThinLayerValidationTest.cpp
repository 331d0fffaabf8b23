// Sections with layers far thinner than the section, end to end through the project's simulator
// node: a 3 m high wall with a foil of its own material between masonry and insulation, a 1 m wall
// split by a layer 1e-8 m thick, and a strip 1 m long and 1 µm high. The triangulator does not
// resolve features below 1/10,000 of the section's diagonal: the triangles next to the thinnest
// layers keep angles below the 25° the refinement asks for. Such a run must still succeed, end
// within a bounded time, and say what its mesh missed (one calculation-log line and the
// "mesh_quality" entry of the output); a wall whose foil the mesher resolves says nothing.
//
// Expected flows are independent of the program: the one-dimensional steady solution
// Φ = H·ΔT / (Rsi + Σd/λ + Rse) of EN ISO 6946, clause 6 (surface resistances 0.13 and 0.04 m²K/W,
// table 7, horizontal flow), the foil counted with its own d/λ; and, along the strip between two
// fixed temperatures, Φ = λ·h·ΔT / L (Fourier's law). The foil's own resistance (0.02 mm at
// 0.33 W/(m·K), 6e-5 m²K/W) is 2e-5 of the wall's: the wall with the foil must also agree to 0.1 %
// with the same drawing whose foil has its neighbour's conductivity.

#include "DriverProjectFixture.h"

#include "ProcessLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace driver_end_to_end_thin_layer
{
using namespace driver_project;

using Cleanup = ci::heat_conduction_2d::ValidatorGraphTypes<double>::PSLG;

// Clean-up that keeps nodes a layer apart: the default threshold (0.05 mm) would weld a thinner
// layer's faces together, as it is meant to for drawing slips. Two steps with one refinement: the
// refinement is where the angle is asked for, and the fields here are linear in each layer.
void keepThinLayers(DriverProject& project)
{
    const auto cleanup = boost::dynamic_pointer_cast<Cleanup>(project.graph->getPSLGValidator(0));
    ASSERT_TRUE(cleanup);
    cleanup->setThreshold(1e-10);
    cleanup->invalidate();
    project.useAdvancedSettings("quadratic", 2, 2);
}

// What one run reported about its mesh: the calculation-log lines it added and its output entry.
struct MeshReport
{
    bool simulated = false;
    double seconds = 0.0;
    std::string logLines;
    bool hasEntry = false;
    ParameterMap entry;
};

MeshReport simulateAndCollect(DriverProject& project)
{
    MeshReport report;
    const std::size_t logBefore = calculationLogText().size();
    const auto start = std::chrono::steady_clock::now();
    report.simulated = project.simulate();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string log = calculationLogText().substr(logBefore);
    for (std::size_t at = log.find("Section 0: the simulation mesh"); at != std::string::npos;
         at = log.find("Section 0: the simulation mesh", at + 1))
        report.logLines += log.substr(at, log.find('\n', at) - at) + "\n";
    report.hasEntry = ci::get_param("mesh_quality", project.lastRun().output, report.entry);
    int triangles = 0;
    ci::get_param("triangles", project.lastRun().output, triangles);
    std::printf("%.1f s, %d triangles%s%s", report.seconds, triangles, report.logLines.empty() ? "\n" : ": ",
                report.logLines.c_str());
    return report;
}

// The run reports a relaxed angle, in the log and in the output, with the angle reached.
void expectRelaxedAngleReported(const MeshReport& report)
{
    ASSERT_TRUE(report.hasEntry) << "no \"mesh_quality\" in the output";
    bool relaxed = false;
    double asked = 0.0;
    double reached = -1.0;
    int section = -1;
    std::string message;
    EXPECT_TRUE(ci::get_param("angle_relaxed", report.entry, relaxed) && relaxed);
    EXPECT_TRUE(ci::get_param("angle_asked", report.entry, asked));
    EXPECT_TRUE(ci::get_param("angle_reached", report.entry, reached));
    EXPECT_TRUE(ci::get_param("section", report.entry, section));
    EXPECT_TRUE(ci::get_param("message", report.entry, message));
    EXPECT_EQ(section, 0);
    EXPECT_DOUBLE_EQ(asked, 25.0);
    EXPECT_GE(reached, 0.0);
    EXPECT_LT(reached, 25.0);
    // One line per run, the same text as the entry's, with the angle reached in it.
    EXPECT_EQ(report.logLines, message + "\n");
    char reachedText[48];
    std::snprintf(reachedText, sizeof reachedText,
                  reached >= 0.01 ? "smallest angle %.2f degrees" : "smallest angle %.2g degrees", reached);
    EXPECT_NE(message.find(reachedText), std::string::npos) << message;
}

double flowOf(const DriverProject& project, int boundary)
{
    return project.driver->lastBoundaryAnalysis()[std::size_t(boundary)].q;
}

// The 3 m wall with a foil of the given thickness between masonry and insulation.
PlaneWall wallWithFoil(double foil, double foilConductivity)
{
    PlaneWall wall;
    wall.height = 3.0;
    wall.layers = {{0.25, 0.8, L"masonry"},
                   {foil, foilConductivity, L"foil"},
                   {0.1, 0.04, L"insulation"},
                   {0.02, 0.9, L"render"}};
    return wall;
}

// The foil is given a conductivity of its own or, for the reference, the masonry's; the reference
// must be a material other than the masonry's record (another name), so that the foil stays a
// region of its own and the two drawings mesh alike.
TEST(DriverEndToEndThinLayerValidationTest, FoilBelowTheMesherResolutionIsReportedAndKeepsTheFlow)
{
    double flows[2] = {0.0, 0.0};
    const double conductivities[2] = {0.33, 0.8};
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k == 0 ? "foil of its own" : "foil with the masonry's conductivity");
        DriverProject project;
        keepThinLayers(project);
        PlaneWall wall = wallWithFoil(0.02e-3, conductivities[k]);
        wall.build(project);
        const MeshReport report = simulateAndCollect(project);
        ASSERT_TRUE(report.simulated)
            << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
        EXPECT_EQ(project.lastRun().lastError, 0);
        expectRelaxedAngleReported(report);
        flows[k] = flowOf(project, wall.inside);
        EXPECT_NEAR(flows[k], wall.expectedFlow(), 1e-3 * wall.expectedFlow());
        EXPECT_NEAR(-flowOf(project, wall.outside), wall.expectedFlow(), 1e-3 * wall.expectedFlow());
    }
    EXPECT_NEAR(flows[0], flows[1], 1e-3 * flows[1]);
}

TEST(DriverEndToEndThinLayerValidationTest, FoilTheMesherResolvesReportsNothing)
{
    DriverProject project;
    keepThinLayers(project);
    PlaneWall wall = wallWithFoil(0.2e-3, 0.33);
    wall.build(project);
    const MeshReport report = simulateAndCollect(project);
    ASSERT_TRUE(report.simulated) << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
    EXPECT_FALSE(report.hasEntry);
    EXPECT_EQ(report.logLines, "");
    EXPECT_NEAR(flowOf(project, wall.inside), wall.expectedFlow(), 1e-3 * wall.expectedFlow());
}

// The awkward inputs of the triangulator's own tests, drawn as sections: faces 1e-8 m apart (a
// layer of that thickness across a 1 m wall) and a strip 1 m × 1 µm. Each run succeeds and
// reports its mesh; the time bound (about 20 to 30 s on a quiet machine, 70 s while the suite runs
// on four jobs) only catches a refinement that would not stop at its budget.
TEST(DriverEndToEndThinLayerValidationTest, AwkwardInputsEndAndReportTheirMesh)
{
    {
        SCOPED_TRACE("layer 1e-8 m thick");
        DriverProject project;
        keepThinLayers(project);
        PlaneWall wall;
        wall.layers = {{0.5, 0.8, L"masonry"}, {1e-8, 0.8, L"gap layer"}, {0.5, 0.04, L"insulation"}};
        wall.build(project);
        const MeshReport report = simulateAndCollect(project);
        ASSERT_TRUE(report.simulated)
            << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
        EXPECT_LT(report.seconds, 300.0);
        expectRelaxedAngleReported(report);
        EXPECT_NEAR(flowOf(project, wall.inside), wall.expectedFlow(), 1e-3 * wall.expectedFlow());
    }
    {
        SCOPED_TRACE("strip 1 m x 1 um");
        DriverProject project;
        keepThinLayers(project);
        const double length = 1.0;
        const double height = 1e-6;
        const double conductivity = 1.0;
        project.drawRectangle(0, 0, length, height);
        project.fill(Vec(0.5 * length, 0.5 * height), solidMaterial(L"strip", conductivity));
        const int hot = project.fixedTemperature(L"Hot", 20.0);
        const int cold = project.fixedTemperature(L"Cold", 0.0);
        const int cut = project.adiabatic(L"Cut");
        project.assign(Vec(0, 0), Vec(0, height), hot);
        project.assign(Vec(length, 0), Vec(length, height), cold);
        project.assign(Vec(0, 0), Vec(length, 0), cut);
        project.assign(Vec(0, height), Vec(length, height), cut);
        const MeshReport report = simulateAndCollect(project);
        ASSERT_TRUE(report.simulated)
            << project.lastRun().lastError << ' ' << project.lastRun().lastErrorString;
        EXPECT_LT(report.seconds, 300.0);
        expectRelaxedAngleReported(report);
        // Elements a million times longer than high leave the conjugate gradient far from
        // converged: such a run must say so (warning 2) unless its flow is right.
        const double expected = conductivity * height * 20.0 / length;
        const auto& warnings = project.driver->getLastWarnings();
        const bool notConverged =
            std::find(warnings.begin(), warnings.end(),
                      ci::heat_conduction_2d::SimulatorWarningNotConverged) != warnings.end();
        if (!notConverged)
        {
            EXPECT_NEAR(flowOf(project, hot), expected, 1e-3 * expected);
        }
    }
}

} // namespace driver_end_to_end_thin_layer
