// The three-dimensional reference cases of EN ISO 10211 (Annex C of the 2017
// edition, "validation of calculation methods"), run through the whole 3D
// road: sections drawn as the editors draw them, stacked into levels, the
// boundary mesh validated, its faces assigned by position, and the main
// simulator validated. The geometry, the boundary conditions, the reference
// values and the tolerances are those the standard tables for the cases, as
// the issue that asked for these checks transcribes them.
//
// Case 3: a corner of two external cavity walls (outside to inside 100 mm
// λ 1.0, 50 mm insulation λ 0.04, 150 mm inner leaf λ 0.7) around rooms of
// 1.0 m by 1.0 m; a 150 mm slab λ 2.5 crosses one wall into a 600 mm balcony
// and carries a 50 mm screed λ 1.0. The slab bears on the inner leaf of the
// other wall, whose insulation and outer leaf run on past it, as a floor slab
// sits in a cavity wall; the balcony has the slab's width. (The description
// leaves the joint with the uncrossed wall open: with the slab stopping at
// that wall's inner face the corners come out about 1 K too warm, with the
// slab crossing that wall whole 1 to 2 K too cold; this reading meets all
// five reference values.) The room under the slab (1.0 m high) is at
// 20 °C, the room above the screed (0.95 m up to the cut) at 15 °C, both with
// Rsi 0.20 m²K/W; the outside at 0 °C with Rse 0.05 m²K/W; the cut planes are
// adiabatic. Reference heat flows into the model 46.09 W (20 °C room),
// 13.89 W (15 °C room), −59.98 W (outside), within 1 %; lowest surface
// temperatures 11.32 °C (20 °C room) and 11.11 °C (15 °C room), within 0.1 K.
//
// Case 4: an iron bar (λ 50) of 100 mm × 50 mm through a 200 mm insulation
// layer (λ 0.1) of 1 m × 1 m, flush with the outer face and protruding
// 400 mm inside; 1 °C inside, 0 °C outside, Rsi = Rse = 0.1 m²K/W; the edges
// of the layer adiabatic. Reference heat flow 0.540 W within 1 %, highest
// outer-surface temperature 0.805 °C within 0.005 K.

#include "Driver3DProjectFixture.h"
#include "Iso10211Case3.h"

#include "../../ci/support/StoredNumbers.h"

#include "heat_conduction_3d/SimulationResult.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace driver_project_3d;
using namespace iso10211_case3;

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// ---- case 3 ----

// The default simulation settings reach the standard's criteria.
TEST(Driver3DIso10211ValidationTest, Case3CornerWithSlabAndBalcony)
{
    Driver3DProject project;
    const Case3 ids = buildCase3(project);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;

    const auto& b = project.boundaryAnalysis();
    ASSERT_GT(b.size(), std::size_t(ids.cut));
    const auto& warm = b[std::size_t(ids.warmRoom)];
    const auto& cool = b[std::size_t(ids.coolRoom)];
    const auto& outside = b[std::size_t(ids.outside)];
    EXPECT_NEAR(warm.q, 46.09, 0.01 * 46.09);
    EXPECT_NEAR(cool.q, 13.89, 0.01 * 13.89);
    EXPECT_NEAR(outside.q, -59.98, 0.01 * 59.98);
    EXPECT_NEAR(warm.min_t, 11.32, 0.1);
    EXPECT_NEAR(cool.min_t, 11.11, 0.1);
    // The coldest points are the rooms' corners at the slab and at the screed.
    EXPECT_NEAR(project.driver->sampleTemperature(0.0, 0.0, kSlabBottom), 11.32, 0.1);
    EXPECT_NEAR(project.driver->sampleTemperature(0.0, 0.0, kScreedTop), 11.11, 0.1);
    double flowError = 1.0, referenceChange = 1.0;
    ASSERT_TRUE(ci::get_param("flow_error", project.lastRun().output, flowError));
    ASSERT_TRUE(ci::get_param("flow_error_10211C2", project.lastRun().output, referenceChange));
    EXPECT_LT(flowError, 1e-4);
    EXPECT_LT(referenceChange, 0.01);
}

// ---- case 4 ----

constexpr double kBarX0 = 0.45, kBarX1 = 0.55, kBarY0 = 0.475, kBarY1 = 0.525;
constexpr double kLayer = 0.2, kProtrusion = 0.4;

struct Case4
{
    int inside = -1;
    int outside = -1;
    int edge = -1;
};

Case4 buildCase4(Driver3DProject& project)
{
    Case4 ids;
    project.graph->addSection();
    const Material insulation = solidMaterial(L"Insulation", 0.1);
    const Material iron = solidMaterial(L"Iron", 50.0, 7800.0, 450.0);
    // Section 0: the layer with the bar's cross-section; section 1: the bar alone.
    project.drawRectangle(0, 0.0, 0.0, 1.0, 1.0);
    project.drawRectangle(0, kBarX0, kBarY0, kBarX1, kBarY1);
    project.fill(0, Vec(0.1, 0.1), insulation);
    project.fill(0, Vec(0.5, 0.5), iron);
    project.drawRectangle(1, kBarX0, kBarY0, kBarX1, kBarY1);
    project.fill(1, Vec(0.5, 0.5), iron);
    ids.inside = project.environmentAir(L"Inside", 1.0, 0.1);
    ids.outside = project.environmentAir(L"Outside", 0.0, 0.1);
    ids.edge = project.adiabatic(L"Edge");
    project.setStack({{0, kLayer}, {1, kProtrusion}});
    project.assignFaces(
        [&ids](const Vec3& c, const Vec3&)
        {
            if (near(c.z, 0.0))
                return ids.outside;
            if (near(c.x, 0.0) || near(c.x, 1.0) || near(c.y, 0.0) || near(c.y, 1.0))
                return ids.edge;
            return ids.inside;
        });
    return ids;
}

TEST(Driver3DIso10211ValidationTest, Case4IronBarThroughAnInsulationLayer)
{
    Driver3DProject project;
    const Case4 ids = buildCase4(project);
    // Quadratic tetrahedra, four steps: three leave the highest outer-surface
    // temperature 0.009 K low (about 6700 tetrahedra), four reach it (about 21000).
    project.useAdvancedSettings("quadratic", 4, 4);
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;

    const auto& boundaries = project.boundaryAnalysis();
    ASSERT_GT(boundaries.size(), std::size_t(ids.edge));
    EXPECT_NEAR(boundaries[std::size_t(ids.inside)].q, 0.540, 0.01 * 0.540);
    EXPECT_NEAR(-boundaries[std::size_t(ids.outside)].q, 0.540, 0.01 * 0.540);
    EXPECT_NEAR(boundaries[std::size_t(ids.outside)].max_t, 0.805, 0.005);
}

// ---- the results bit for bit ----

// Every boundary record, the run's outputs and the temperature on a lattice
// over the model, as the build of the stored file gave them: a change meant
// to keep the results (the solver's steps split, shared element code) must
// leave them all.
void addResults(stored_numbers::Record& record, const Driver3DProject& project, const Vec3& low,
                const Vec3& high)
{
    const auto& boundaries = project.boundaryAnalysis();
    for (std::size_t i = 0; i < boundaries.size(); ++i)
    {
        const std::string key = "boundary " + std::to_string(i);
        ParameterMap values;
        boundaries[i].toBoundaryParameterMap(values);
        values.erase("min_t_pos");
        values.erase("max_t_pos");
        record.addMap(key, values);
        const auto& b = boundaries[i];
        record.add(key + " min_t_pos", stored_numbers::hex(b.min_t_pos.x) + " " + stored_numbers::hex(b.min_t_pos.y) +
                                           " " + stored_numbers::hex(b.min_t_pos.z));
        record.add(key + " max_t_pos", stored_numbers::hex(b.max_t_pos.x) + " " + stored_numbers::hex(b.max_t_pos.y) +
                                           " " + stored_numbers::hex(b.max_t_pos.z));
    }
    ParameterMap output = project.lastRun().output;
    // Every node's temperature, folded into one line.
    const auto* result =
        boost::any_cast<boost::shared_ptr<ci::heat_conduction_3d::SimulationResult>>(&output["simulation_result"]);
    ASSERT_TRUE(result != nullptr && *result);
    stored_numbers::Record nodes;
    for (std::size_t i = 0; i < (*result)->temperatures.size(); ++i)
        nodes.add(std::to_string(i), (*result)->temperatures[i]);
    record.addDigest("node temperatures", nodes);
    for (const char* pointer : {"dictionary", "simulation_analysis", "simulation_data", "simulation_result"})
        output.erase(pointer);
    record.addMap("output", output);
    constexpr int n = 7;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
            {
                const double x = low.x + (high.x - low.x) * (i + 0.5) / n;
                const double y = low.y + (high.y - low.y) * (j + 0.5) / n;
                const double z = low.z + (high.z - low.z) * (k + 0.5) / n;
                record.add("t " + std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k),
                           project.driver->sampleTemperature(x, y, z));
            }
}

TEST(Driver3DIso10211ValidationTest, StoredResultsOfCases3And4)
{
    {
        Driver3DProject project;
        buildCase3(project);
        ASSERT_TRUE(project.simulate());
        stored_numbers::Record record;
        addResults(record, project, Vec3(-0.3, -0.9, 0.0), Vec3(1.0, 1.0, kTop));
        stored_numbers::expectStored(record, "iso10211_3d_case3.txt");
    }
    {
        Driver3DProject project;
        buildCase4(project);
        project.useAdvancedSettings("quadratic", 4, 4);
        ASSERT_TRUE(project.simulate());
        stored_numbers::Record record;
        addResults(record, project, Vec3(0.0, 0.0, 0.0), Vec3(1.0, 1.0, kLayer + kProtrusion));
        stored_numbers::expectStored(record, "iso10211_3d_case4.txt");
    }
}

} // namespace
