// The radiative pass between steady steps: radiosity surfaces and their emissivities, radiation
// temperatures, the balance of closed systems and the ramp, the cavity paths, the radiation groups of
// boundaries, radiant enclosures, blackbody flows, and a radiosity system that cannot be solved.

#include "FailFirstDenseSolve.h"
#include "SimulationAnalysisFixtures.h"

#include "ProcessLog.h"
#include "heat_conduction_2d/CavityISO15099.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysisRadiosity.h"
#include "rad/solver.h"
#include "torviMKL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace radiative_pass_test
{

using namespace simulation_analysis_fixtures;
using Graph = simulation_analysis_fixtures::Graph;
using Mesh = simulation_analysis_fixtures::Mesh;
using Vec = simulation_analysis_fixtures::Vec;
using Material = simulation_analysis_fixtures::Material;
using Analysis = simulation_analysis_fixtures::Analysis;
using Surface = sim::rad::solver<double, Vec, hc::RadiosityVisibilityFunctor<Graph>>::surface_t;
const double sigma = 5.670373e-8;

Material cavityOf(Material::CavityType type,
                  Material::CavityHeatTransmission transmission = Material::ConvectionRadiation)
{
    Material m = material(Material::Cavity, L"cavity");
    m.m_cavityType = type;
    m.m_cavityHeatTransmission = transmission;
    return m;
}

Graph::arch_t* archOf(const Graph::Cycle* cycle, Vec a, Vec b)
{
    for (Graph::arch_t* arch : cycle->getArches())
        if (arch->v1 == a && arch->v2 == b)
            return arch;
    ADD_FAILURE() << "no arch (" << a.x << ", " << a.y << ") -> (" << b.x << ", " << b.y << ")";
    return nullptr;
}

struct BoundaryCondition
{
    std::string type = "environment_air";
    std::string flowRateType = "";
    std::wstring group = L"";
    std::string gas = "";
};

// A solver that only names the boundaries (nothing precomputed: the pass reads names and types).
boost::shared_ptr<Solver> namingSolver(const std::vector<BoundaryCondition>& conditions,
                                       const std::string& groupBy = "")
{
    std::vector<ci::ParameterMap> maps;
    for (std::size_t i = 0; i < conditions.size(); ++i)
    {
        ci::ParameterMap m{{"id", int(i)},
                           {"name", std::wstring(L"b") + std::to_wstring(i)},
                           {"type", conditions[i].type},
                           {"group", conditions[i].group},
                           {"flows", ci::ParameterMap{{"flow_rate_type", conditions[i].flowRateType}}}};
        if (!conditions[i].gas.empty())
            m["gas_type"] = conditions[i].gas;
        maps.push_back(m);
    }
    return boost::make_shared<Solver>(ci::ParameterMap{}, maps, ci::ParameterMap{},
                                      ci::ParameterMap{{"group_by", groupBy}}, ci::ParameterMap{}, nullptr,
                                      Solver::ConnectedTest(), Solver::UsedTest(), "flows", L"", false);
}

// A built, analysed section: temperatures 20 - 5·x.
struct Section
{
    boost::shared_ptr<Graph> graph = newGraph();
    boost::shared_ptr<Mesh> mesh;
    boost::shared_ptr<Analysis> analysis;

    void solve(const boost::shared_ptr<Solver>& solver, int step = 1, int maxSteps = 3)
    {
        torviMKLLoad();
        mesh = boost::make_shared<Mesh>(graph, solver, Material::FlowHorizontal,
                                        Material::ConvectionRadiation, false);
        const auto result = linearResult(*mesh, [](const Vec& p) { return 20 - 5 * p.x; });
        analysis = analyse(mesh, result);
        analysis->step = step;
        analysis->max_steps = maxSteps;
    }
    bool pass(const std::set<int>& detailed = {}, const std::set<int>& blackbody = {},
              const std::vector<double>& temperatures = {20, 0, -10, 5}, bool cavities = true)
    {
        return analysis->computeRadiativeParameters(0.9, 3, *mesh, *graph, cavities, detailed, blackbody,
                                                    temperatures, nullptr);
    }
    const hc::PrimitiveAnalysis& record(unsigned s) const { return analysis->getSegmentAnalysis()[s]; }
    const std::vector<unsigned>& segmentsOf(const Graph::Cycle* c) const
    {
        return mesh->getCycles()[std::size_t(c->getID())].segment_indices;
    }
    double sumOf(const std::vector<unsigned>& segments) const
    {
        double sum = 0;
        for (const unsigned s : segments)
            sum += record(s).radiative_flow;
        return sum;
    }
};

// A solid frame 3 × 3 with boundary 0 on the left and 1 on the right, and a hole (1..2)² filled by a
// cavity of the given material.
struct FramedCavity : Section
{
    Graph::Cycle* frame = nullptr;
    Graph::Cycle* cavity = nullptr;

    explicit FramedCavity(const Material& cavityMaterial, bool solveNow = true)
    {
        const Material frameMaterial = material(Material::Standard, L"frame", 0.8);
        Graph::Cycle* hole = region(*graph, rect(1, 1, 2, 2, false), frameMaterial);
        cavity = region(*graph, rect(1, 1, 2, 2), cavityMaterial);
        frame = region(*graph, rect(0, 0, 3, 3), frameMaterial);
        graph->addSubcycles(frame, {hole});
        archOf(frame, Vec(0, 3), Vec(0, 0))->boundaryID = 0;
        archOf(frame, Vec(3, 0), Vec(3, 3))->boundaryID = 1;
        if (solveNow)
            solve(namingSolver({{}, {}}));
    }
};

TEST(RadiativePassTest, AClosedCavityBalancesItsSurfacesAndTheRegionRecordsSumThem)
{
    FramedCavity c(cavityOf(Material::Cavity10077UnventilatedRadiosity));
    EXPECT_TRUE(c.pass());
    const auto& segments = c.segmentsOf(c.cavity);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_NEAR(c.sumOf(segments), 0.0, 1e-9);
    const int hot = segmentBetween(*c.mesh, Vec(1, 1), Vec(1, 2)),
              cold = segmentBetween(*c.mesh, Vec(2, 1), Vec(2, 2));
    ASSERT_GE(hot, 0);
    ASSERT_GE(cold, 0);
    EXPECT_GT(c.record(unsigned(hot)).radiative_flow, 1.0) << "the warm wall (15 °C) loses heat";
    EXPECT_LT(c.record(unsigned(cold)).radiative_flow, -1.0);
    for (const unsigned s : segments)
    {
        const auto& r = c.record(s);
        EXPECT_EQ(r.radiative_positive_flow, std::max(r.radiative_flow, 0.0));
        EXPECT_EQ(r.radiative_negative_flow, std::min(r.radiative_flow, 0.0));
        EXPECT_DOUBLE_EQ(c.mesh->getSegments()[s].rad_flow, r.radiative_flow / r.dimension)
            << "no ramp with 3 steps";
        EXPECT_EQ(c.mesh->getSegments()[s].rad_absorption, 1.0);
    }
    const auto& region = c.analysis->getCycleAnalysis()[std::size_t(c.cavity->getID())];
    EXPECT_NEAR(region.radiative_flow, c.sumOf(segments), 1e-12);
    double positive = 0, negative = 0;
    for (const unsigned s : segments)
    {
        positive += c.record(s).radiative_positive_flow;
        negative += c.record(s).radiative_negative_flow;
    }
    EXPECT_NEAR(region.radiative_positive_flow, positive, 1e-12);
    EXPECT_NEAR(region.radiative_negative_flow, negative, 1e-12);
    EXPECT_NEAR(c.analysis->getGlobalAnalysis().radiative_flow, region.radiative_flow, 1e-12);
    EXPECT_EQ(c.analysis->unsolvedRadiositySystems(), 0);
}

TEST(RadiativePassTest, TheRampOfClosedSystemsOverTheFirstSteps)
{
    FramedCavity c(cavityOf(Material::Cavity10077UnventilatedRadiosity));
    struct Case
    {
        int maxSteps, step;
        double factor;
    };
    const Case cases[] = {{12, 0, 0.0}, {12, 1, 1.0 / 6}, {12, 5, 5.0 / 6}, {12, 6, 1.0}, {12, 11, 1.0},
                          {8, 0, 0.0},  {8, 1, 1.0 / 5},  {8, 4, 4.0 / 5},  {8, 5, 1.0},  {4, 0, 0.0},
                          {4, 1, 1.0},  {3, 0, 1.0},      {2, 0, 1.0},      {1, 0, 1.0}};
    for (const Case& k : cases)
    {
        c.analysis->max_steps = k.maxSteps;
        c.analysis->step = k.step;
        EXPECT_DOUBLE_EQ(c.analysis->smoothRadiativeFlow(6.0, true, true), 6.0 * k.factor)
            << k.maxSteps << " steps, step " << k.step;
        EXPECT_EQ(c.analysis->smoothRadiativeFlow(6.0, true, false), 6.0);
    }
    c.analysis->max_steps = 12;
    c.analysis->step = 2;
    EXPECT_DOUBLE_EQ(c.analysis->smoothRadiativeFlow(6.0, false, true), 6.0 * 2 / 9)
        << "without five: 12 - 4 = 8";

    FramedCavity first(cavityOf(Material::Cavity10077UnventilatedRadiosity), false);
    first.solve(namingSolver({{}, {}}), 0, 4);
    EXPECT_TRUE(first.pass());
    const unsigned s = first.segmentsOf(first.cavity).front();
    EXPECT_NE(first.record(s).radiative_flow, 0.0);
    EXPECT_EQ(first.mesh->getSegments()[s].rad_flow, 0.0) << "step 0 of 4 applies nothing yet";
}

TEST(RadiativePassTest, OrderZeroChangesNothingAndEmptySetsOnlyClear)
{
    FramedCavity c(cavityOf(Material::Cavity10077UnventilatedRadiosity));
    c.mesh->getRadiantEnclosures().push_back(hc::SimulationDataRadiantEnclosure{});
    Analysis empty(Vec(1, 0));
    EXPECT_FALSE(
        empty.computeRadiativeParameters(0.9, 3, *c.mesh, *c.graph, true, {0}, {1}, {20, 0}, nullptr));
    EXPECT_EQ(c.mesh->getRadiantEnclosures().size(), 1u) << "order 0 leaves even the enclosures";

    c.analysis->global_analysis.radiative_flow = 5.0;
    EXPECT_FALSE(c.pass({}, {}, {20, 0}, false));
    EXPECT_TRUE(c.mesh->getRadiantEnclosures().empty());
    EXPECT_EQ(c.analysis->getGlobalAnalysis().radiative_flow, 0.0);
    EXPECT_EQ(c.sumOf(c.segmentsOf(c.cavity)), 0.0) << "no cavity was solved";
}

// Surfaces of a radiative cavity C1 (1..2 × 0..1) between a solid (ε 0.7) on the left, another
// radiative cavity on the right, an adiabatic region above and the outside below.
TEST(RadiativePassTest, EmissivitiesAndNormalsOfTheSurfaces)
{
    Section s;
    region(*s.graph, rect(0, 0, 1, 1), material(Material::Standard, L"solid", 0.7));
    Graph::Cycle* c1 =
        region(*s.graph, rect(1, 0, 2, 1), cavityOf(Material::Cavity10077UnventilatedRadiosity));
    region(*s.graph, rect(2, 0, 3, 1), cavityOf(Material::Cavity10077RsbSlightlyVentilated));
    region(*s.graph, rect(1, 1, 2, 2), material(Material::Adiabatic, L"adiabatic"));
    s.solve(namingSolver({}));
    struct Case
    {
        const char* name;
        Vec a, b;
        double emissivity;
        Vec normal;
    };
    const Case cases[] = {
        {"against the solid", Vec(1, 0), Vec(1, 1), 0.7, Vec(1, 0)},
        {"between two radiative cavities", Vec(2, 0), Vec(2, 1), 0.0, Vec(-1, 0)},
        {"next to adiabatic material", Vec(1, 1), Vec(2, 1), 0.0, Vec(0, -1)},
        {"on the outer boundary", Vec(1, 0), Vec(2, 0), 0.0, Vec(0, 1)},
    };
    for (const Case& c : cases)
    {
        const int segment = segmentBetween(*s.mesh, c.a, c.b);
        ASSERT_GE(segment, 0) << c.name;
        std::vector<Surface> surfaces;
        std::vector<unsigned> meshSegments;
        std::vector<std::pair<const Graph::arch_t*, Vec>> visibility;
        std::vector<double> temperatures;
        s.analysis->generateRadiositySurfaces({unsigned(segment)}, *s.mesh, *s.graph, 0.9, nullptr, false, c1,
                                              true, surfaces, meshSegments, visibility, temperatures);
        ASSERT_EQ(surfaces.size(), 1u) << c.name;
        EXPECT_EQ(surfaces[0].emissivity, c.emissivity) << c.name;
        EXPECT_NEAR(surfaces[0].normal.x, c.normal.x, 1e-15) << c.name;
        EXPECT_NEAR(surfaces[0].normal.y, c.normal.y, 1e-15) << c.name;
        EXPECT_EQ(surfaces[0].length, 1.0);
        EXPECT_EQ(surfaces[0].center, (c.a + c.b) * 0.5) << c.name;
        EXPECT_EQ(meshSegments[0], unsigned(segment));
    }
}

TEST(RadiativePassTest, AnEdgeOfThreeRegionsTakesTheDefaultEmissivity)
{
    Section s;
    region(*s.graph, rect(0, 0, 1, 1), material(Material::Standard, L"solid", 0.7));
    Graph::Cycle* cavity =
        region(*s.graph, rect(1, 0, 2, 1), cavityOf(Material::Cavity10077UnventilatedRadiosity));
    s.solve(namingSolver({}));
    const int segment = segmentBetween(*s.mesh, Vec(1, 0), Vec(1, 1));
    ASSERT_GE(segment, 0);
    const auto emissivity = [&] {
        std::vector<Surface> surfaces;
        std::vector<unsigned> meshSegments;
        std::vector<std::pair<const Graph::arch_t*, Vec>> visibility;
        std::vector<double> temperatures;
        s.analysis->generateRadiositySurfaces({unsigned(segment)}, *s.mesh, *s.graph, 0.9, nullptr, false,
                                              cavity, true, surfaces, meshSegments, visibility, temperatures);
        EXPECT_EQ(surfaces.size(), 1u);
        return surfaces.empty() ? -1.0 : surfaces[0].emissivity;
    };
    ASSERT_EQ(emissivity(), 0.7) << "two regions: the solid's own emissivity";
    // A third region drawn over the cavity leaves the edge with no side of its own.
    region(*s.graph, rect(1, 0, 2, 1), material(Material::Standard, L"overlap", 0.3));
    const auto entry = s.graph->getArchAdjacencyMap().find(
        s.graph->getArches()[s.mesh->getSegments()[unsigned(segment)].arch_ids.front()]->getID());
    ASSERT_NE(entry, s.graph->getArchAdjacencyMap().end());
    ASSERT_EQ(entry->second->size(), 3u);
    EXPECT_EQ(emissivity(), 0.9);
}

TEST(RadiativePassTest, RadiationTemperaturesAreRelaxedOrKept)
{
    FramedCavity c(cavityOf(Material::Cavity10077UnventilatedRadiosity));
    const unsigned s = c.segmentsOf(c.cavity).front();
    const double now = c.record(s).av_t + 273.15;
    auto previous = boost::make_shared<Analysis>(*c.analysis); // has segment records
    struct Case
    {
        const char* name;
        bool keep, closed, withPrevious;
        double expected;
    };
    const Case cases[] = {
        {"kept", true, true, true, 400.0},
        {"kept without earlier values", true, false, false, 400.0},
        {"closed, relaxed", false, true, true, 0.6 * now + 0.4 * 400.0},
        {"open, relaxed", false, false, true, 0.1 * now + 0.9 * 400.0},
        {"first step", false, true, false, now},
    };
    for (const Case& k : cases)
    {
        c.analysis->segment_analysis[s].radiation_t = 400.0;
        double environmentK = 0, t = 0, t4 = 0, earlier = 0;
        c.analysis->computeRadiationTemperatures(10.0, *c.mesh, k.withPrevious ? previous : nullptr, s,
                                                 k.keep, k.closed, environmentK, t, t4, earlier);
        EXPECT_DOUBLE_EQ(t, k.expected) << k.name;
        EXPECT_DOUBLE_EQ(t4, std::pow(k.expected, 4)) << k.name;
        EXPECT_DOUBLE_EQ(environmentK, 283.15);
        EXPECT_DOUBLE_EQ(c.record(s).radiation_t, k.expected) << k.name << ": stored (or left) as used";
    }
}

TEST(RadiativePassTest, ASegmentReplacedBySubSegmentsGivesOneSurfaceEach)
{
    FramedCavity c(cavityOf(Material::Cavity10077Radiosity, Material::Radiation));
    const auto& segments = c.segmentsOf(c.cavity);
    ASSERT_EQ(segments.size(), 4u);
    c.mesh->getSegments()[segments[0]].coupled_segments = {segments[1], segments[2]};
    std::vector<Surface> surfaces;
    std::vector<unsigned> meshSegments;
    std::vector<std::pair<const Graph::arch_t*, Vec>> visibility;
    std::vector<double> temperatures;
    c.analysis->generateRadiositySurfaces({segments[0]}, *c.mesh, *c.graph, 0.9, nullptr, false, nullptr,
                                          true, surfaces, meshSegments, visibility, temperatures);
    EXPECT_EQ(meshSegments, (std::vector<unsigned>{segments[1], segments[2]}));
    EXPECT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(visibility.size(), 2u);
    EXPECT_EQ(temperatures.size(), 2u);
}

// Holes carry the material of the region they are a hole of.

// A frame with a hole holding two type-7 cavities side by side, (1..2) and (2..3) × (1..2).
TEST(RadiativePassTest, TwoAdjacentRadiosityCavitiesFormOne)
{
    Section s;
    const Material cavity = cavityOf(Material::Cavity10077Radiosity);
    Graph::Cycle* hole = region(*s.graph, {Vec(1, 1), Vec(1, 2), Vec(2, 2), Vec(3, 2), Vec(3, 1), Vec(2, 1)},
                                material(Material::Standard));
    Graph::Cycle* a = region(*s.graph, rect(1, 1, 2, 2), cavity);
    Graph::Cycle* b = region(*s.graph, rect(2, 1, 3, 2), cavity);
    Graph::Cycle* frame = region(*s.graph, rect(0, 0, 4, 3), material(Material::Standard));
    s.graph->addSubcycles(frame, {hole});
    archOf(frame, Vec(0, 3), Vec(0, 0))->boundaryID = 0;
    s.solve(namingSolver({{}}));

    std::vector<bool> visited(s.graph->getCycles().size(), false);
    std::set<unsigned> regions;
    Analysis::cavity_path_list_t paths;
    s.analysis->getRadiativeCavitiesSegments(*s.mesh, *s.graph, unsigned(a->getID()), {}, visited, regions,
                                             paths);
    EXPECT_EQ(regions, (std::set<unsigned>{unsigned(a->getID()), unsigned(b->getID())}));
    EXPECT_TRUE(visited[std::size_t(b->getID())]);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].first.size(), 6u) << "the common wall is no surface";
    EXPECT_FALSE(paths[0].second) << "the outline walked counter-clockwise turns by +2π";
    const int common = segmentBetween(*s.mesh, Vec(2, 1), Vec(2, 2));
    EXPECT_EQ(std::count(paths[0].first.begin(), paths[0].first.end(), unsigned(common)), 0);

    EXPECT_TRUE(s.pass());
    EXPECT_NEAR(s.sumOf(paths[0].first), 0.0, 1e-9);
    EXPECT_EQ(s.record(unsigned(common)).radiative_flow, 0.0);
}

// A type-7 cavity (1..4)² in a frame, with a hole (2..3)² holding a solid island that nothing else
// touches (an isolated solid).
struct CavityAroundIsland : Section
{
    Graph::Cycle* cavity = nullptr;
    Graph::Cycle* hole = nullptr;
    Graph::Cycle* island = nullptr;

    explicit CavityAroundIsland(const Material& m)
    {
        hole = region(*graph, rect(2, 2, 3, 3, false), m);
        island = region(*graph, rect(2, 2, 3, 3), material(Material::Standard, L"island", 0.5));
        Graph::Cycle* cavityHole =
            region(*graph, rect(1, 1, 4, 4, false), material(Material::Standard, L"frame", 0.8));
        cavity = region(*graph, rect(1, 1, 4, 4), m);
        Graph::Cycle* frame = region(*graph, rect(0, 0, 5, 5), material(Material::Standard, L"frame", 0.8));
        graph->addSubcycles(cavity, {hole});
        graph->addSubcycles(frame, {cavityHole});
        archOf(frame, Vec(0, 5), Vec(0, 0))->boundaryID = 0;
        archOf(frame, Vec(5, 0), Vec(5, 5))->boundaryID = 1;
        solve(namingSolver({{}, {}}));
    }
};

TEST(RadiativePassTest, CavityPathsAndTheirTurningSums)
{
    {
        CavityAroundIsland c(cavityOf(Material::Cavity10077Radiosity));
        std::vector<bool> visited(c.graph->getCycles().size(), false), isolated;
        std::set<unsigned> regions;
        Analysis::cavity_path_list_t paths;
        c.analysis->getRadiativeCavitiesSegments(*c.mesh, *c.graph, unsigned(c.cavity->getID()), isolated,
                                                 visited, regions, paths);
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_EQ(paths[0].first.size(), 4u);
        EXPECT_FALSE(paths[0].second) << "the outline: +2π";
        EXPECT_EQ(paths[1].first.size(), 4u);
        EXPECT_TRUE(paths[1].second) << "around the island: -2π";

        // A run on isolated solids inside an unflagged path becomes a flagged path of its own.
        std::vector<bool> marks(c.mesh->getSegments().size(), false);
        marks[paths[0].first[1]] = marks[paths[0].first[2]] = true;
        std::vector<bool> visited2(c.graph->getCycles().size(), false);
        Analysis::cavity_path_list_t split;
        c.analysis->getRadiativeCavitiesSegments(*c.mesh, *c.graph, unsigned(c.cavity->getID()), marks,
                                                 visited2, regions, split);
        ASSERT_EQ(split.size(), 3u);
        EXPECT_EQ(split[0].first, (std::vector<unsigned>{paths[0].first[0], paths[0].first[3]}));
        EXPECT_FALSE(split[0].second);
        EXPECT_EQ(split[2].first, (std::vector<unsigned>{paths[0].first[1], paths[0].first[2]}));
        EXPECT_TRUE(split[2].second);
    }
    {
        // Another radiative cavity type: one path per segment, turning sum 0, flag clear.
        FramedCavity c(cavityOf(Material::Cavity10077UnventilatedRadiosity));
        std::vector<bool> visited(c.graph->getCycles().size(), false);
        std::set<unsigned> regions;
        Analysis::cavity_path_list_t paths;
        c.analysis->getRadiativeCavitiesSegments(*c.mesh, *c.graph, unsigned(c.cavity->getID()), {}, visited,
                                                 regions, paths);
        ASSERT_EQ(paths.size(), 4u);
        for (const auto& p : paths)
        {
            EXPECT_EQ(p.first.size(), 1u);
            EXPECT_FALSE(p.second);
        }
    }
}

TEST(RadiativePassTest, ACavityWithAnIslandIsOneSystemAndItsRecordSumsTheHole)
{
    CavityAroundIsland c(cavityOf(Material::Cavity10077Radiosity));
    EXPECT_TRUE(c.pass());
    const auto& own = c.segmentsOf(c.cavity);
    const auto& hole = c.segmentsOf(c.hole);
    ASSERT_EQ(own.size(), 4u);
    ASSERT_EQ(hole.size(), 4u);
    EXPECT_NEAR(c.sumOf(own), 0.0, 1e-9) << "the counted outline is balanced";
    EXPECT_GT(std::fabs(c.sumOf(hole)), 0.0) << "the isolated island is corrected but not counted";
    const auto& r = c.analysis->getCycleAnalysis()[std::size_t(c.cavity->getID())];
    EXPECT_NEAR(r.radiative_flow, c.sumOf(own) + c.sumOf(hole), 1e-12);
    double minOwn = 1e300, maxOwn = -1e300;
    for (const unsigned s : own)
    {
        minOwn = std::min(minOwn, c.record(s).min_t);
        maxOwn = std::max(maxOwn, c.record(s).max_t);
    }
    EXPECT_LE(r.min_t, minOwn);
    EXPECT_GE(r.max_t, maxOwn);
}

// A strip 3 × 1 whose floor is cut into three arches carrying boundaries 0, 2 (middle) and 1.
struct Strip : Section
{
    int left = -1, middle = -1, right = -1;
    Strip(const std::vector<BoundaryCondition>& conditions, const std::string& groupBy, bool middleBoundary)
    {
        Graph::Cycle* c = region(*graph, {Vec(0, 0), Vec(1, 0), Vec(2, 0), Vec(3, 0), Vec(3, 1), Vec(0, 1)},
                                 material(Material::Standard, L"strip", 0.9));
        archOf(c, Vec(0, 0), Vec(1, 0))->boundaryID = 0;
        archOf(c, Vec(2, 0), Vec(3, 0))->boundaryID = 1;
        if (middleBoundary)
            archOf(c, Vec(1, 0), Vec(2, 0))->boundaryID = 2;
        solve(namingSolver(conditions, groupBy));
        left = segmentBetween(*mesh, Vec(0, 0), Vec(1, 0));
        right = segmentBetween(*mesh, Vec(2, 0), Vec(3, 0));
    }
};

TEST(RadiativePassTest, BlackbodyGroupsShareTheirRepresentativesTemperature)
{
    // The field is 20 - 5x: the left floor is at 17.5 °C on average, the right at 7.5 °C.
    const auto expectedFlux = [](double surface, double environment)
    { return 0.9 * sigma * (std::pow(surface + 273.15, 4) - std::pow(environment + 273.15, 4)); };
    struct Case
    {
        const char* name;
        std::wstring group0, group1;
        std::string groupBy;
        bool middle;
        double environmentLeft, environmentRight;
    };
    // Temperatures per boundary id: 0 → 17.5, 1 → 7.5, 2 → -10.
    const Case cases[] = {
        {"empty names never join", L"", L"", "group", false, 17.5, 7.5},
        {"equal names join by name", L"A", L"A", "group", false, 7.5, 7.5},
        {"names are ignored without grouping by name", L"A", L"A", "", false, 17.5, 7.5},
        {"different names", L"A", L"B", "group", false, 17.5, 7.5},
        {"an adjacent boundary joins everything", L"", L"", "", true, -10.0, -10.0},
    };
    for (const Case& k : cases)
    {
        BoundaryCondition b0, b1, b2;
        b0.group = k.group0;
        b1.group = k.group1;
        Strip s({b0, b1, b2}, k.groupBy, k.middle);
        ASSERT_TRUE(s.pass({}, {0, 1}, {17.5, 7.5, -10.0})) << k.name;
        const auto& segments = s.mesh->getSegments();
        EXPECT_NEAR(segments[std::size_t(s.left)].rad_flow, expectedFlux(17.5, k.environmentLeft), 1e-9)
            << k.name;
        EXPECT_NEAR(segments[std::size_t(s.right)].rad_flow, expectedFlux(7.5, k.environmentRight), 1e-9)
            << k.name;
        EXPECT_EQ(s.record(unsigned(s.left)).radiative_flow, 0.0)
            << "the blackbody case writes no record flow";
    }
    BoundaryCondition plain;
    Strip atEnvironment({plain, plain}, "", false);
    atEnvironment.pass({}, {0}, {17.5, 0.0});
    EXPECT_EQ(atEnvironment.mesh->getSegments()[std::size_t(atEnvironment.left)].rad_flow, 0.0)
        << "a segment at the environment temperature in the first step";
}

// A frame 3 × 3 with an open hole (1..2)² whose walls carry boundary 0, the enclosure.
struct Enclosure : Section
{
    explicit Enclosure(const BoundaryCondition& inside)
    {
        Graph::Cycle* hole = region(*graph, rect(1, 1, 2, 2, false), material(Material::Standard));
        Graph::Cycle* frame = region(*graph, rect(0, 0, 3, 3), material(Material::Standard, L"frame", 0.9));
        graph->addSubcycles(frame, {hole});
        setBoundary(hole, 0);
        archOf(frame, Vec(0, 3), Vec(0, 0))->boundaryID = 1;
        solve(namingSolver({inside, {}}));
    }
};

TEST(RadiativePassTest, RadiantEnclosureRecords)
{
    BoundaryCondition enclosure;
    enclosure.type = "radiant_enclosure";
    struct Case
    {
        const char* name;
        std::string gas;
        hc::GasType expectedGas;
    };
    const Case cases[] = {{"air", "air", hc::GasAir},
                          {"argon", "argon", hc::GasArgon},
                          {"capitalised Argon means air", "Argon", hc::GasAir},
                          {"no gas named", "", hc::GasAir}};
    for (const Case& k : cases)
    {
        enclosure.gas = k.gas;
        Enclosure e(enclosure);
        ASSERT_TRUE(e.pass({0}, {}, {20, 0})) << k.name;
        const auto& records = e.mesh->getRadiantEnclosures();
        ASSERT_EQ(records.size(), 1u) << k.name;
        // The walls of the square hole: 15 °C at x = 1, 10 °C at x = 2, 12.5 °C above and below; heat
        // flows from left to right across a 1 m × 1 m cavity.
        const double ha = hc::cavityUnventilatedISO15099_ha(1.0, 1.0, 1.0, 15.0, 10.0, 12.5, 3,
                                                            Material::FlowRight, k.expectedGas);
        ASSERT_GT(ha, 0.0);
        EXPECT_NEAR(records[0].surf_r, 1 / (2 * ha), 1e-12) << k.name;
        EXPECT_NEAR(records[0].air_t, 12.5, 1e-12) << "the length-weighted mean wall temperature";
        EXPECT_EQ(records[0].mode, hc::SimulationDataRadiantEnclosure::Default);
        for (const auto& segment : e.mesh->getSegments())
            EXPECT_EQ(segment.rad_enclosure_id, segment.boundary_id == 0 ? 0 : -1) << k.name;
    }

    // An enclosure of one straight wall has no extent: the coefficient vanishes and R is 1.0.
    Section flat;
    Graph::Cycle* c = region(*flat.graph, rect(0, 0, 3, 1), material(Material::Standard));
    archOf(c, Vec(3, 1), Vec(0, 1))->boundaryID = 0;
    enclosure.gas = "";
    flat.solve(namingSolver({enclosure}));
    ASSERT_TRUE(flat.pass({0}, {}, {20}));
    ASSERT_EQ(flat.mesh->getRadiantEnclosures().size(), 1u);
    EXPECT_EQ(flat.mesh->getRadiantEnclosures()[0].surf_r, 1.0);
}

TEST(RadiativePassTest, ASystemThatCannotBeSolvedGetsNoFlowsAndIsReported)
{
    // Two cavities of another radiative type, each solved on its own: (1..2) and (3..4) × (1..2).
    Section s;
    const Material m = cavityOf(Material::Cavity10077UnventilatedRadiosity);
    const Material frameMaterial = material(Material::Standard, L"frame", 0.8);
    Graph::Cycle* h1 = region(*s.graph, rect(1, 1, 2, 2, false), frameMaterial);
    Graph::Cycle* c1 = region(*s.graph, rect(1, 1, 2, 2), m);
    Graph::Cycle* h2 = region(*s.graph, rect(3, 1, 4, 2, false), frameMaterial);
    Graph::Cycle* c2 = region(*s.graph, rect(3, 1, 4, 2), m);
    Graph::Cycle* frame = region(*s.graph, rect(0, 0, 5, 3), frameMaterial);
    s.graph->addSubcycles(frame, {h1, h2});
    archOf(frame, Vec(0, 3), Vec(0, 0))->boundaryID = 0;
    s.solve(namingSolver({{}}));

    FailFirstDenseSolve substitute;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(s.pass());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Matrix inversion error!\n");
    EXPECT_EQ(s.analysis->unsolvedRadiositySystems(), 1);
    EXPECT_EQ(Analysis::radiosityUnsolvedWarningCode, 3);
    EXPECT_NE(errorLogText().find("Radiosity: the dense solve"), std::string::npos);
    for (const unsigned seg : s.segmentsOf(c1))
    {
        EXPECT_EQ(s.record(seg).radiative_flow, 0.0);
        EXPECT_EQ(s.mesh->getSegments()[seg].rad_flow, 0.0);
    }
    const int hot = segmentBetween(*s.mesh, Vec(3, 1), Vec(3, 2));
    EXPECT_GT(s.record(unsigned(hot)).radiative_flow, 1.0) << "the other cavity is solved";
    EXPECT_NEAR(s.sumOf(s.segmentsOf(c2)), 0.0, 1e-9);
}

} // namespace radiative_pass_test
