// Equivalent conductivities of cavities and gas layers: dimensions and wall emissivities from the
// graph, wall temperatures from the analysis, the correlation of the cavity type, screw groups, and
// the results written into the graph and the mesh. The conductivities the pass computes are compared
// with the correlations called directly for the same dimensions, temperatures and emissivities.

#include "SimulationAnalysisFixtures.h"

#include "geometry/graph2D/algorithm/Screws13947.h"
#include "heat_conduction_2d/CavityISO10077_2.h"
#include "heat_conduction_2d/CavityISO6946.h"
#include "heat_conduction_2d/simulation_analysis_util/CavityConductivity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace simulation_analysis_cavity_test
{
using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;

// The analysis and the direct correlation calls both receive this value, so the two sides of each
// comparison assume the same gravity.
constexpr hc::GravityDirection kGravity = hc::gravity_direction::down;

// A screw 3 mm wide and 12 mm high with corners where the cavities beside it end.
std::list<Vec> screwOutline()
{
    // Each cavity in the screw tests touches the screw between two neighbouring corners, for
    // example from (0, 0.006) to (0, 0.009), so a cavity and the screw can share one whole side.
    // Moving a corner means moving the matching rectangle as well.
    return {Vec(0, 0),     Vec(0.003, 0),     Vec(0.003, 0.003), Vec(0.003, 0.01),  Vec(0.003, 0.012),
            Vec(0, 0.012), Vec(0, 0.009),     Vec(0, 0.006),     Vec(0, 0.003)};
}

Material solid(double emissivity)
{
    Material m = material(Material::Standard, L"solid", emissivity);
    m.m_conductivity = ci::math::vec3<double>(1, 1, 1);
    return m;
}

// The default mode suits the tests that call a plain correlation. Tests of the radiosity type pass
// ConvectionRadiation2 themselves.
Material cavity(Material::CavityType type, Material::CavityHeatTransmission mode = Material::ConvectionRadiation)
{
    // The 0.9 equals the default emissivity the tests hand to the analysis, so a wall without a
    // neighbour yields 0.9 whichever of the two values is used.
    Material m = material(Material::Cavity, L"cavity", 0.9);
    m.m_cavityType = type;
    m.m_cavityHeatTransmission = mode;
    // A start value only: the pass overwrites it, and the tests that compare with a correlation
    // would fail if it were still there.
    m.m_conductivity = ci::math::vec3<double>(0.025, 0.025, 0.025);
    return m;
}

// A 0.1 m × 0.02 m cavity between a solid below (emissivity 0.5) and one above (0.7).
struct FlatCavity
{
    boost::shared_ptr<Graph> graph = newGraph();
    // Points into the graph above and is not owned here, so it is usable only as long as that
    // graph lives.
    Graph::Cycle* hollow = nullptr;
    boost::shared_ptr<Mesh> mesh;

    explicit FlatCavity(const Material& m)
    {
        hollow = region(*graph, rect(0, 0, 0.1, 0.02), m);
        region(*graph, rect(0, -0.05, 0.1, 0), solid(0.5));
        region(*graph, rect(0, 0.02, 0.1, 0.07), solid(0.7));
        // The mesh is built once all three regions are in the graph, because the wall emissivities
        // of the cavity come from the solids next to it.
        mesh = boost::make_shared<Mesh>(build(graph, Material::FlowHorizontal, Material::ConvectionRadiation));
    }
    // The graph ID of the region serves as index into the mesh's regions. The reference leads to
    // the mesh's own material, so reading it after computeParameters shows whether the result
    // arrived there as well as in the graph.
    const Material& meshMaterial() const { return mesh->getCycles()[std::size_t(hollow->getID())].material(); }
};

TEST(SimulationAnalysisCavityTest, FirstCallOnAFlatIso6946Cavity)
{
    FlatCavity c(cavity(Material::Cavity6946Unventilated));
    // An analysis made from a direction alone holds no temperatures. The pass then falls back to
    // walls at 5 and 15 with a mean of 10, which is why the direct calls below use these numbers.
    Analysis first(Vec(1, 0));
    first.computeParameters(Result(), 0.9, kGravity, Material::ConvectionRadiation, Material::ConvectionRadiation,
                            *c.mesh, *c.graph);
    // The cavity() helper sets no factors for convection and radiation, so the direct calls pass 1
    // for both.
    const double ka = 1, kr = 1;
    // Flow along x: 0.02 across, 0.1 along, between the short walls (the cavity's own emissivity).
    const double lx = hc::cavityISO6946(0.02, 0.1, 0.9, 0.9, 5, 15, 10, kGravity, Material::FlowHorizontal, ka, kr);
    // Flow along y: 0.1 across, 0.02 along, between the solids above (0.7) and below (0.5).
    const double ly = hc::cavityISO6946(0.1, 0.02, 0.7, 0.5, 5, 15, 10, kGravity, Material::FlowHorizontal, ka, kr);
    // Without this check the comparisons could hold trivially, with zero on both sides.
    ASSERT_GT(ly, 0.0);
    const Material& inGraph = *c.hollow;
    // The two directions give different values, so the region may no longer be treated as having
    // one conductivity.
    EXPECT_FALSE(inGraph.m_bIsotropic);
    EXPECT_NEAR(inGraph.m_conductivity.x, lx, 1e-12);
    EXPECT_NEAR(inGraph.m_conductivity.y, ly, 1e-12);
    // Graph and mesh each keep a material, and the pass has to write to both: a solver reading the
    // mesh would otherwise work with the start value 0.025.
    EXPECT_NEAR(c.meshMaterial().m_conductivity.y, ly, 1e-12);
    EXPECT_FALSE(c.meshMaterial().m_bIsotropic);
    EXPECT_EQ(first.default_cavity_ht, Material::ConvectionRadiation);
}

TEST(SimulationAnalysisCavityTest, OutlineDimensionsAndWallEmissivities)
{
    Analysis a(Vec(1, 0));
    {
        SCOPED_TRACE("square");
        auto graph = newGraph();
        Graph::Cycle* square = region(*graph, rect(0, 0, 0.05, 0.05), cavity(Material::Cavity6946Unventilated));
        const Mesh mesh = build(graph);
        // The dimensions start at -1, a value no outline can have, so a result that was never
        // written would show up.
        double b = -1, d = -1, e1 = 0, e2 = 0, perimeter = 0;
        // For a square both dimensions are the side length 0.05 and the perimeter is 4 · 0.05 =
        // 0.2, so rounding or a swap of the two cannot hide behind the shape.
        a.computeCycleProperties(*square, *graph, mesh, Vec(1, 0), 0.9, b, d, e1, e2, perimeter);
        EXPECT_NEAR(b, 0.05, 1e-12);
        EXPECT_NEAR(d, 0.05, 1e-12);
        EXPECT_NEAR(perimeter, 0.2, 1e-12);
    }
    {
        SCOPED_TRACE("segment material on a wall");
        FlatCavity c(cavity(Material::Cavity6946Unventilated));
        // Both ends must lie on y = 0 to pick the bottom wall, since each short wall also has one
        // end there. The foil is attached after the mesh was built, so the 0.2 expected below is
        // read from the graph's side.
        for (auto* arch : c.hollow->getArches())
            if (arch->v1.y == 0 && arch->v2.y == 0)
                arch->material = boost::make_shared<Material>(material(Material::StandardSegment, L"foil", 0.2));
        double b = 0, d = 0, e1 = 0, e2 = 0, perimeter = 0;
        // With the direction (0, 1) the walls facing the flow are the top and the bottom one. The
        // first emissivity belongs to the top wall, the second to the bottom wall.
        a.computeCycleProperties(*c.hollow, *c.graph, *c.mesh, Vec(0, 1), 0.9, b, d, e1, e2, perimeter);
        EXPECT_NEAR(e1, 0.7, 1e-12) << "top wall: the solid above";
        EXPECT_NEAR(e2, 0.2, 1e-12) << "bottom wall: the foil, whatever the solid behind it";
    }
    {
        SCOPED_TRACE("degenerate outline");
        FlatCavity c(cavity(Material::Cavity6946Unventilated));
        // A range holding a single side encloses nothing, so no width or depth can be derived from
        // it.
        auto only = c.hollow->getArches().begin();
        double b = -1, d = -1, e1 = 0, e2 = 0, perimeter = 0;
        // The 0.002 equals the area 0.1 · 0.02 of the cavity. Passing a real area together with
        // the broken outline shows that the outline alone decides whether the dimensions are
        // written.
        a.computePathProperties(only, std::next(only), *c.graph, Vec(1, 0), 0.002, 0.9, b, d, e1, e2, perimeter);
        EXPECT_EQ(b, -1) << "left as the caller had it";
        EXPECT_EQ(d, -1);
        // The emissivities have no fixed expected value here; they only must not turn into NaN
        // through a division by a zero wall length.
        EXPECT_FALSE(std::isnan(e1) || std::isnan(e2));
    }
}

TEST(SimulationAnalysisCavityTest, IsotropicAndRadiativeCavities)
{
    FlatCavity c(cavity(Material::Cavity10077Radiosity, Material::ConvectionRadiation2));
    Analysis first(Vec(0, 1));
    first.computeParameters(Result(), 0.9, kGravity, Material::ConvectionRadiation, Material::ConvectionRadiation,
                            *c.mesh, *c.graph);
    const Material& inGraph = *c.hollow;
    // The radiosity type gets one value for all directions, in contrast to the ISO 6946 cavity
    // above, so comparing x alone is enough although the flow runs along y.
    EXPECT_TRUE(inGraph.m_bIsotropic);
    // One direction, the default (0, 1): across 0.1, along 0.02; no hr yet, so EN ISO 10077-2.
    const double expected = hc::cavityUnventilatedISO10077_2(0.1, 0.02, 0.7, 0.5, 5, 15, 10, 1, 1);
    EXPECT_NEAR(inGraph.m_conductivity.x, expected, 1e-12);
    EXPECT_GT(c.meshMaterial().cavity_ha, 0.0) << "the coefficient the correlation computed reaches the mesh";
}

TEST(SimulationAnalysisCavityTest, ConductivityByCavityType)
{
    Material m = cavity(Material::Cavity6946WellVentilated);
    double ha = 0, hr = 0;
    // The well ventilated type yields exactly 0, whatever the dimensions and temperatures, hence
    // the exact comparison.
    EXPECT_EQ(hc::computeCavityConductivity<double>(&m, kGravity, Material::FlowHorizontal, 0.1, 0.02, 0.9, 0.9, 5, 15,
                                                    10, &ha, &hr, false),
              0.0);

    m = cavity(Material::Cavity10077Radiosity, Material::ConvectionRadiation2);
    // The two factors differ from 1 and from each other, so a factor that is left out or applied
    // to the wrong coefficient changes the result.
    m.m_dCavityHaFactor = 0.8;
    m.m_dCavityHrFactor = 1.2;
    hr = 4.5;
    // Cleared first, so that the later check on ha proves the call wrote it.
    ha = 0;
    const double withHr = hc::computeCavityConductivity<double>(&m, kGravity, Material::FlowHorizontal, 0.1, 0.02, 0.9,
                                                                0.9, 5, 15, 10, &ha, &hr, false);
    const double ha2012 = hc::cavityUnventilatedISO10077_2_2012_ha(0.1, 0.02, 5, 15);
    // The coefficient is handed back without the factor 0.8, which enters only the conductivity.
    EXPECT_EQ(ha, ha2012);
    // The conductivity is the weighted sum of both coefficients times the length along the flow.
    // The radiative part alone is 4.5 · 1.2 · 0.02 = 0.108.
    EXPECT_NEAR(withHr, (ha2012 * 0.8 + 4.5 * 1.2) * 0.02, 1e-15);

    // A zero hr means that no radiative coefficient is known yet. The same material then takes the
    // other correlation, which receives both factors as arguments.
    hr = 0;
    const double withoutHr = hc::computeCavityConductivity<double>(&m, kGravity, Material::FlowHorizontal, 0.1, 0.02,
                                                                   0.9, 0.9, 5, 15, 10, &ha, &hr, false);
    EXPECT_NEAR(withoutHr, hc::cavityUnventilatedISO10077_2(0.1, 0.02, 0.9, 0.9, 5, 15, 10, 0.8, 1.2), 1e-15);
}

TEST(SimulationAnalysisCavityTest, Iso15099WallTemperatures)
{
    auto graph = newGraph();
    Graph::Cycle* hollow = region(*graph, rect(0, 0, 0.02, 0.02), cavity(Material::Cavity15099Unventilated));
    region(*graph, rect(-0.01, 0, 0, 0.02), solid(0.6));  // left
    region(*graph, rect(0.02, 0, 0.03, 0.02), solid(0.3)); // right
    const Mesh mesh = build(graph);
    Analysis a(Vec(1, 0));
    // A non-zero order marks the analysis as holding results. Without it the method would return
    // the fallback temperatures checked at the end of this test.
    a.order = 1;
    a.segment_analysis.assign(mesh.getSegments().size(), hc::PrimitiveAnalysis());
    // Inverts the mesh's lists: a segment names the sides it lies on, while the method needs the
    // segments of each side.
    std::vector<std::vector<int>> archSegments(graph->getArches().size());
    const auto& p = mesh.getPositions();
    for (std::size_t s = 0; s < mesh.getSegments().size(); ++s)
    {
        const auto& seg = mesh.getSegments()[s];
        for (const unsigned arch : seg.arch_ids)
            archSegments[arch].push_back(int(s));
        const Vec mid = (p[seg.index0] + p[seg.index1]) * 0.5;
        auto& r = a.segment_analysis[s];
        r.dimension = std::sqrt((p[seg.index1] - p[seg.index0]).dot(p[seg.index1] - p[seg.index0]));
        // The midpoint decides the wall: x = 0 gives 12, x = 0.02 gives 18, and the bottom and top
        // walls at x = 0.01 give 15. The tolerance absorbs rounding in the node positions.
        r.av_t = mid.x < 1e-9 ? 12.0 : (mid.x > 0.02 - 1e-9 ? 18.0 : 15.0);
    }
    Material::FlowDirection fd = Material::FlowAutomatic;
    double hot = 0, cold = 0, mean = 0, eHot = 0, eCold = 0;
    a.computePathPropertiesISO15099(hollow->getArches().begin(), hollow->getArches().end(), *graph, archSegments, fd,
                                    0.9, hot, cold, mean, eHot, eCold);
    // The warmer wall is on the right, so heat moves to the left. The method replaces the
    // automatic direction passed in with the one it found.
    EXPECT_EQ(fd, Material::FlowLeft);
    EXPECT_EQ(hot, 18.0);
    EXPECT_EQ(cold, 12.0);
    EXPECT_EQ(mean, 15.0);
    // Emissivities are ordered by hot and cold wall, not by position, so they must follow the
    // temperatures when the direction turns.
    EXPECT_NEAR(eHot, 0.3, 1e-12) << "the right wall";
    EXPECT_NEAR(eCold, 0.6, 1e-12);

    Analysis first(Vec(1, 0));
    // The first call overwrote the direction, so it has to be reset before the automatic choice
    // can be tested again.
    fd = Material::FlowAutomatic;
    first.computePathPropertiesISO15099(hollow->getArches().begin(), hollow->getArches().end(), *graph, archSegments,
                                        fd, 0.9, hot, cold, mean, eHot, eCold);
    EXPECT_EQ(fd, Material::FlowHorizontal) << "before any result";
    EXPECT_EQ(hot, 10.0);
    EXPECT_EQ(cold, 0.0);
}

TEST(SimulationAnalysisCavityTest, ScrewGroups)
{
    Graph graph;
    Material screwMaterial = solid(0.9);
    screwMaterial.m_type = Material::Screw13947;
    Graph::Cycle* screw = region(graph, screwOutline(), screwMaterial);
    Graph::Cycle* a = region(graph, rect(-0.02, 0, 0, 0.003), cavity(Material::Cavity10077Unventilated));
    Graph::Cycle* b = region(graph, rect(0.003, 0, 0.02, 0.003), cavity(Material::Cavity10077Unventilated));
    // This cavity touches the screw along 2 mm only, from 0.01 to 0.012, while the other three
    // touch it along 3 mm. It has the same type as a and b, so only the short contact can keep it
    // out of their group.
    Graph::Cycle* shortContact = region(graph, rect(0.003, 0.01, 0.02, 0.012), cavity(Material::Cavity10077Unventilated));
    Graph::Cycle* other = region(graph, rect(-0.02, 0.006, 0, 0.009), cavity(Material::Cavity6946Unventilated));
    // The two lists run in parallel: screws[i] holds the screws that join the cavities in
    // cavities[i].
    std::vector<ci::geometry::ScrewCycleSet<Graph>> cavities, screws;
    ci::geometry::groupScrewCavities(graph, cavities, screws);
    ASSERT_EQ(cavities.size(), 2u);
    // Types in ascending order: 0 (ISO 6946) first, then 3.
    EXPECT_EQ(cavities[0], (ci::geometry::ScrewCycleSet<Graph>{other}));
    EXPECT_EQ(cavities[1], (ci::geometry::ScrewCycleSet<Graph>{a, b}));
    EXPECT_EQ(screws[0], (ci::geometry::ScrewCycleSet<Graph>{screw}));
    // One screw can serve several groups, because groups are formed per cavity type.
    EXPECT_EQ(screws[1], (ci::geometry::ScrewCycleSet<Graph>{screw}));
    EXPECT_EQ(cavities[1].count(shortContact), 0u);
}

TEST(SimulationAnalysisCavityTest, ScrewGroupSharesOneConductivity)
{
    auto graph = newGraph();
    Material screwMaterial = solid(0.9);
    screwMaterial.m_type = Material::Screw13947;
    region(*graph, screwOutline(), screwMaterial);
    Graph::Cycle* a = region(*graph, rect(-0.02, 0, 0, 0.003), cavity(Material::Cavity10077Unventilated));
    // This cavity is 0.017 wide and the one on the left 0.02, so equal conductivities cannot
    // simply come from equal shapes.
    Graph::Cycle* b = region(*graph, rect(0.003, 0, 0.02, 0.003), cavity(Material::Cavity10077Unventilated));
    Mesh mesh = build(graph);
    Analysis first(Vec(1, 0));
    first.computeParameters(Result(), 0.9, kGravity, Material::ConvectionRadiation, Material::ConvectionRadiation, mesh,
                            *graph);
    const Material& ma = *a;
    const Material& mb = *b;
    EXPECT_GT(ma.m_conductivity.x, 0.0);
    EXPECT_FALSE(std::isnan(ma.m_conductivity.x) || std::isnan(ma.m_conductivity.y));
    // Exact equality is intended: the group has one result, which is written to each member rather
    // than computed for each.
    EXPECT_EQ(ma.m_conductivity.x, mb.m_conductivity.x);
    EXPECT_EQ(ma.m_conductivity.y, mb.m_conductivity.y);
    EXPECT_EQ(mesh.getCycles()[std::size_t(b->getID())].m_conductivity.y, mb.m_conductivity.y);
}

TEST(SimulationAnalysisCavityTest, RunTimeCoefficientsAreCopiedButNotCompared)
{
    Material a = cavity(Material::Cavity10077Radiosity);
    a.cavity_ha = 2.5;
    a.cavity_hr = 4.0;
    const Material copy = a;
    EXPECT_EQ(copy.cavity_ha, 2.5);
    EXPECT_EQ(copy.cavity_hr, 4.0);
    Material b = cavity(Material::Cavity10077Radiosity);
    // Equality describes the material as defined, not the state of a run. If the coefficients
    // counted, a material would stop matching its own definition after the first pass.
    EXPECT_TRUE(a == b);
    // The ordering must agree with equality, or a sorted container would keep both as separate
    // entries.
    EXPECT_FALSE(a < b || b < a);
}

} // namespace simulation_analysis_cavity_test
