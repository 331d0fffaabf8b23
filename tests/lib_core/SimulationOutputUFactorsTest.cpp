// U factors of U-factor ufGlobals: reference lengths, membership of arches, groups, temperatures.
// Expected values are hand computations on the fixtures' geometry; the segment flows are set by
// hand (|q| = 2 W/m per metre of surface), so L2D and U follow from lengths alone.

#include "SimulationAnalysisFixtures.h"
#include "SimulationUFactors.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace simulation_analysis_fixtures;
using ci::DescriptorList;
using ci::ParameterMap;

double ufDistance(const Vec& a, const Vec& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

struct UfArchPick
{
    Vec a;
    Vec b;
    int boundary;
};

// One region through `points` (counter-clockwise); the arches listed get their boundaries, every
// other arch stays without. Segment records carry q = -2 W/m per metre on arches of boundary 0 and
// 7 W/m per metre elsewhere, so that only the surface's arches make up its flow.
struct UfSection
{
    boost::shared_ptr<Graph> graph = newGraph();
    boost::shared_ptr<Solver> solver;
    boost::shared_ptr<Mesh> mesh;
    Analysis analysis;

    UfSection(const std::list<Vec>& points, const std::vector<UfArchPick>& picks,
              const std::vector<BoundarySetting>& boundaries,
              const Material& m = material(Material::Standard))
    {
        Graph::Cycle* cycle = region(*graph, points, m);
        for (auto* arch : cycle->getArches())
            for (const UfArchPick& pick : picks)
                if ((arch->v1 == pick.a && arch->v2 == pick.b) || (arch->v1 == pick.b && arch->v2 == pick.a))
                    arch->boundaryID = pick.boundary;
        solver = makeSolver(boundaries);
        solver->setTests(Solver::ConnectedTest(), [](int) { return true; });
        mesh = boost::make_shared<Mesh>(
            build(graph, Material::FlowHorizontal, Material::ConvectionRadiation, false, solver));
        const auto& positions = mesh->getPositions();
        for (const auto& segment : mesh->getSegments())
        {
            hc::PrimitiveAnalysis record;
            const double length = ufDistance(positions[segment.index0], positions[segment.index1]);
            int boundary = -1;
            if (segment.arch_ids.size() == 1)
                boundary = graph->getArches()[segment.arch_ids.front()]->boundaryID;
            record.q = boundary == 0 ? -2.0 * length : 7.0 * length;
            analysis.segment_analysis.push_back(record);
        }
    }

    ParameterMap run(const ParameterMap& globals, DescriptorList* descriptors = nullptr) const
    {
        ParameterMap output;
        DescriptorList local;
        hc::computeUFactors(*graph, *mesh, analysis, globals, output, descriptors ? *descriptors : local);
        return output;
    }
};

BoundarySetting ufAir(double temperature, const ParameterMap& flows = {})
{
    BoundarySetting s;
    s.air = temperature;
    s.flows = flows;
    return s;
}

ParameterMap ufGlobals(const ParameterMap& list, int hint = 3)
{
    return ParameterMap{{"u_factors", ParameterMap{{"u_factors", list}}}, {"flow_direction_hint", hint}};
}

const ParameterMap& ufEntry(const ParameterMap& output, const std::string& key)
{
    const ParameterMap* factors = ci::pparam("u_factors", output);
    EXPECT_NE(factors, nullptr);
    const ParameterMap* entry = factors ? ci::pparam(key.c_str(), *factors) : nullptr;
    EXPECT_NE(entry, nullptr) << key;
    return entry ? *entry : ci::emptyParameterMap;
}

double ufValue(const ParameterMap& map, const char* key)
{
    double v = -1.0;
    EXPECT_TRUE(ci::get_param(key, map, v)) << key;
    return v;
}

// A wall 0.3 m thick and 1.2 m high with its inside on x = 0 (boundary 0, 20 °C, surface 0) and
// its outside on x = 0.3 (boundary 1, 0 °C); the inside's surface turns along the bottom edge.
UfSection ufWall()
{
    return UfSection(
        rect(0, 0, 0.3, 1.2),
        {{Vec(0, 0), Vec(0, 1.2), 0}, {Vec(0, 0), Vec(0.3, 0), 0}, {Vec(0.3, 0), Vec(0.3, 1.2), 1}},
        {ufAir(20.0, {{"u_factor_surface", 0}}), ufAir(0.0)});
}

TEST(SimulationOutputUFactorsTest, AutoSurfaceTakesTheLargerExtent)
{
    const UfSection section = ufWall();
    for (const int hint : {0, 3, -1})
    {
        DescriptorList descriptors;
        const ParameterMap output = section.run(
            ufGlobals({{"s", ParameterMap{{"name", std::wstring(L"inside")}}}}, hint), &descriptors);
        const ParameterMap& entry = ufEntry(output, "u_factor_0");
        // Flow 2 W/m per metre over 1.2 + 0.3 m, through 20 K.
        EXPECT_NEAR(ufValue(entry, "length"), 1.2, 1e-12) << hint;
        EXPECT_NEAR(ufValue(entry, "l2d"), 3.0 / 20.0, 1e-12) << hint;
        EXPECT_NEAR(ufValue(entry, "factor"), 3.0 / 20.0 / 1.2, 1e-12) << hint;
        const auto& touched = boost::any_cast<const std::vector<boost::any>&>(entry.at("touched_boundaries"));
        ASSERT_EQ(touched.size(), 1u);
        EXPECT_EQ(boost::any_cast<int>(touched[0]), 0);

        ASSERT_EQ(descriptors.size(), 1u);
        const ParameterMap& block = descriptors[0];
        EXPECT_EQ(boost::any_cast<std::string>(block.at("bind")), "u_factors");
        EXPECT_EQ(boost::any_cast<std::wstring>(block.at("__tag__")), L"u_f");
        const auto& rows = boost::any_cast<const DescriptorList&>(block.at("parameter_map"));
        ASSERT_EQ(rows.size(), 2u); // the surface, then the group without name
        EXPECT_EQ(boost::any_cast<std::wstring>(rows[0].at("name")), L"U-factor inside");
        EXPECT_EQ(boost::any_cast<std::string>(rows[0].at("__tag__")), "u_f_0");
        EXPECT_EQ(boost::any_cast<std::string>(rows[0].at("__descriptor_name__")), "__u_factor_0__");
        EXPECT_EQ(boost::any_cast<std::string>(rows[1].at("bind")), "_f");
    }
}

struct UfLengthCase
{
    const char* label;
    std::list<Vec> outline;
    std::vector<UfArchPick> surfaceArches;
    ParameterMap surface;
    double length;
};

class SimulationOutputUFactorsLengthTest : public testing::TestWithParam<UfLengthCase>
{
};

TEST_P(SimulationOutputUFactorsLengthTest, ReferenceLength)
{
    const UfLengthCase& c = GetParam();
    const UfSection section(c.outline, c.surfaceArches, {ufAir(20.0, {{"u_factor_surface", 0}}), ufAir(0.0)});
    // Every condition counts as used: the outside one at 0 °C gives the second temperature.
    const ParameterMap output = section.run(ufGlobals({{"s", c.surface}}));
    const ParameterMap& entry = ufEntry(output, "u_factor_0");
    EXPECT_NEAR(ufValue(entry, "length"), c.length, 1e-9);
    // Every surface arch carries 2 W/m per metre, whatever the reference length.
    double archLength = 0.0;
    for (const UfArchPick& p : c.surfaceArches)
        archLength += ufDistance(p.a, p.b);
    EXPECT_NEAR(ufValue(entry, "l2d"), 2.0 * archLength / 20.0, 1e-12);
}

ParameterMap ufMode(const char* m, const char* key = nullptr, double v = 0.0)
{
    ParameterMap surface{{"mode", std::string(m)}};
    if (key != nullptr)
        surface[key] = v;
    return surface;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SimulationOutputUFactorsLengthTest,
    testing::Values(
        // Left side split at y = 1 and 2; arches [0, 1] and [2, 3] along y, a gap between.
        UfLengthCase{"gap",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 3), Vec(0, 3), Vec(0, 2), Vec(0, 1)},
                     {{Vec(0, 0), Vec(0, 1), 0}, {Vec(0, 2), Vec(0, 3), 0}},
                     ufMode("proj_y"),
                     2.0},
        // [0, 2] on the left, [1, 3] on the right: one run of 3.
        UfLengthCase{"overlap",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(1, 3), Vec(0, 3), Vec(0, 2)},
                     {{Vec(0, 0), Vec(0, 2), 0}, {Vec(1, 1), Vec(1, 3), 0}},
                     ufMode("proj_y"),
                     3.0},
        // [0, 1] on the left and [1, 2] on the right touch.
        UfLengthCase{"touching",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(1, 2), Vec(1, 3), Vec(0, 3), Vec(0, 1)},
                     {{Vec(0, 0), Vec(0, 1), 0}, {Vec(1, 1), Vec(1, 2), 0}},
                     ufMode("proj_y"),
                     2.0},
        // Along x only the bottom edge's 1 m counts.
        UfLengthCase{"proj_x",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 3), Vec(0, 3)},
                     {{Vec(0, 0), Vec(1, 0), 0}, {Vec(0, 3), Vec(0, 0), 0}},
                     ufMode("proj_x"),
                     1.0},
        UfLengthCase{"custom_length",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 3), Vec(0, 3)},
                     {{Vec(0, 3), Vec(0, 0), 0}},
                     ufMode("custom_length", "custom_length", 0.5),
                     0.5},
        // Zero falls back to the extent along y.
        UfLengthCase{"custom_length_zero",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 3), Vec(0, 3)},
                     {{Vec(0, 3), Vec(0, 0), 0}, {Vec(0, 0), Vec(1, 0), 0}},
                     ufMode("custom_length", "custom_length", 0.0),
                     3.0},
        // The sum of the arch lengths.
        UfLengthCase{"total_length",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 3), Vec(0, 3)},
                     {{Vec(0, 3), Vec(0, 0), 0}, {Vec(0, 0), Vec(1, 0), 0}},
                     ufMode("total_length"),
                     4.0},
        // 90 degrees measures along y; cos of the single-precision angle is -4.37e-8, not 0, so
        // the bottom edge adds its tiny projection to the 3 m.
        UfLengthCase{"custom_rotation",
                     {Vec(0, 0), Vec(1, 0), Vec(1, 3), Vec(0, 3)},
                     {{Vec(0, 3), Vec(0, 0), 0}, {Vec(0, 0), Vec(1, 0), 0}},
                     ufMode("custom_rotation", "custom_rotation", 90.0),
                     3.0 * std::sin(3.1415927410125732 / 2.0) +
                         1.0 * std::fabs(std::cos(3.1415927410125732 / 2.0))}),
    [](const testing::TestParamInfo<UfLengthCase>& info) { return std::string(info.param.label); });

TEST(SimulationOutputUFactorsTest, CustomRotationUsesSinglePrecisionPi)
{
    // The bottom edge alone, measured at 90°: its projection is |cos(pi_f / 2)| = 4.37e-8 m.
    const UfSection section(rect(0, 0, 1, 3), {{Vec(0, 0), Vec(1, 0), 0}},
                            {ufAir(20.0, {{"u_factor_surface", 0}}), ufAir(0.0)});
    const ParameterMap output =
        section.run(ufGlobals({{"s", ufMode("custom_rotation", "custom_rotation", 90.0)}}));
    const double expected = std::fabs(std::cos(3.1415927410125732 / 2.0));
    EXPECT_GT(expected, 1e-8);
    // Below DBL_EPSILON it would fall back to 0; 4.4e-8 m stands as the reference length.
    EXPECT_NEAR(ufValue(ufEntry(output, "u_factor_0"), "length"), expected, 1e-15);
}

TEST(SimulationOutputUFactorsTest, GroupsAreLowerCasedAndMerged)
{
    // Surfaces 0 and 1 on the left and bottom edges of one wall, a third without group on the top.
    const UfSection section(rect(0, 0, 1, 2),
                            {{Vec(0, 2), Vec(0, 0), 0},
                             {Vec(0, 0), Vec(1, 0), 2},
                             {Vec(1, 2), Vec(0, 2), 3},
                             {Vec(1, 0), Vec(1, 2), 1}},
                            {ufAir(20.0, {{"u_factor_surface", 10}}), ufAir(0.0),
                             ufAir(20.0, {{"u_factor_surface", 11}}),
                             ufAir(20.0, {{"u_factor_surface", 12}})});
    DescriptorList descriptors;
    const ParameterMap output = section.run(
        ufGlobals(
            {{"a", ParameterMap{{"id", 10}, {"group", std::string("Wall")}, {"mode", std::string("proj_y")}}},
             {"b", ParameterMap{{"id", 11}, {"group", std::string("wall")}, {"mode", std::string("proj_x")}}},
             {"c", ParameterMap{{"id", 12}, {"mode", std::string("proj_x")}}}}),
        &descriptors);
    const ParameterMap* factors = ci::pparam("u_factors", output);
    ASSERT_NE(factors, nullptr);
    // Only boundary 0 carries flow in the fixture: 2 W/m per metre on 2 m; the others carry 7 per
    // metre on 1 m each.
    const double l2dA = 4.0 / 20.0;
    const double l2dB = 7.0 / 20.0;
    EXPECT_EQ(boost::any_cast<std::string>(ufEntry(output, "u_factor_0").at("group")), "wall");
    EXPECT_EQ(boost::any_cast<std::string>(ufEntry(output, "u_factor_1").at("group")), "wall");
    EXPECT_NEAR(boost::any_cast<double>(factors->at("wall_f")), (l2dA + l2dB) / (2.0 + 1.0), 1e-12);
    EXPECT_NEAR(boost::any_cast<double>(factors->at("_f")), (7.0 / 20.0) / 1.0, 1e-12);
    EXPECT_EQ(factors->count("Wall_f"), 0u);

    const auto& rows = boost::any_cast<const DescriptorList&>(descriptors.at(0).at("parameter_map"));
    ASSERT_EQ(rows.size(), 5u);
    // Groups in byte order of their names: "" before "wall".
    EXPECT_EQ(boost::any_cast<std::string>(rows[3].at("bind")), "_f");
    EXPECT_EQ(boost::any_cast<std::string>(rows[4].at("bind")), "wall_f");
    EXPECT_EQ(boost::any_cast<std::wstring>(rows[4].at("name")), L"Group wall U-factor");
}

TEST(SimulationOutputUFactorsTest, SurfacesTakeTheirIndexFromKeyOrder)
{
    // Keys without a number (s1, s10, s2) keep the list's order: indices 0, 1, 2 and, without "id",
    // ids 0, 1, 2.
    const ParameterMap globals = ufGlobals({{"s1", ParameterMap{{"name", std::wstring(L"one")}}},
                                            {"s10", ParameterMap{{"name", std::wstring(L"ten")}}},
                                            {"s2", ParameterMap{{"name", std::wstring(L"two")}}},
                                            {"__descriptor_name__", std::string("__list__")}});
    const std::vector<ParameterMap> list = hc::readUFactorSurfaces(globals);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(boost::any_cast<std::wstring>(list[1].at("name")), L"ten");

    // Boundary 0 names surface id 1: the entry keyed s10.
    const UfSection section(rect(0, 0, 1, 2), {{Vec(0, 2), Vec(0, 0), 0}, {Vec(1, 0), Vec(1, 2), 1}},
                            {ufAir(20.0, {{"u_factor_surface", 1}}), ufAir(0.0)});
    int surface = -2;
    for (std::size_t a = 0; a < section.graph->getArches().size(); ++a)
        if (section.graph->getArches()[a]->boundaryID == 0)
            surface = hc::getUFactorSurface(*section.graph, int(a), *section.solver, list);
    EXPECT_EQ(surface, 1);

    const ParameterMap output = section.run(globals);
    EXPECT_NEAR(ufValue(ufEntry(output, "u_factor_1"), "l2d"), 4.0 / 20.0, 1e-12);
    EXPECT_EQ(ufValue(ufEntry(output, "u_factor_0"), "l2d"), 0.0);
    EXPECT_EQ(ufValue(ufEntry(output, "u_factor_2"), "factor"), 0.0);
}

// A section whose inside arch (boundary 0, which names no surface) carries a segment material
// tagged with surface index `tag`.
UfSection sectionWithTaggedSegment(int tag)
{
    UfSection section(rect(0, 0, 1, 2), {{Vec(0, 2), Vec(0, 0), 0}, {Vec(1, 0), Vec(1, 2), 1}},
                      {ufAir(20.0, {{"u_factor_surface", -1}}), ufAir(0.0)});
    auto segmentMaterial = boost::make_shared<Material>(material(Material::StandardSegment));
    segmentMaterial->m_iUFactorSurface = tag;
    for (auto* arch : section.graph->getArches())
        if (arch->boundaryID == 0)
            arch->material = segmentMaterial;
    return section;
}

int taggedArch(const UfSection& section)
{
    for (const auto* arch : section.graph->getArches())
        if (arch->boundaryID == 0)
            return arch->getID();
    return -1;
}

TEST(SimulationOutputUFactorsTest, NumberedSurfacesWithoutIdsTakeTheirKeysNumbers)
{
    // As the THERM import stored its tags before it wrote ids: "u_factors 1" ... "u_factors 12",
    // the segments naming tag k by index k - 1. As text, "u_factors 10" sorts before "u_factors 2".
    ParameterMap list{{"__descriptor_name__", std::string("__u_factor__")}};
    for (int k = 1; k <= 12; ++k)
        list["u_factors " + std::to_string(k)] = ParameterMap{{"name", L"T" + std::to_wstring(k)}};
    list["u_factors 12"] = ParameterMap{{"name", std::wstring(L"T12")}, {"id", 40}};
    const std::vector<ParameterMap> surfaces = hc::readUFactorSurfaces(ufGlobals(list));
    ASSERT_EQ(surfaces.size(), 12u);
    for (int k = 1; k <= 12; ++k)
    {
        const ParameterMap& surface = surfaces[std::size_t(k - 1)];
        EXPECT_EQ(boost::any_cast<std::wstring>(surface.at("name")), L"T" + std::to_wstring(k));
        EXPECT_EQ(boost::any_cast<int>(surface.at("id")), k == 12 ? 40 : k - 1) << "a stored id stands";
    }

    // A segment of tag 10 (index 9) finds the surface named T10.
    UfSection section = sectionWithTaggedSegment(9);
    const int archID = taggedArch(section);
    const int found = hc::getUFactorSurface(*section.graph, archID, *section.solver, surfaces);
    ASSERT_GE(found, 0);
    EXPECT_EQ(boost::any_cast<std::wstring>(surfaces[std::size_t(found)].at("name")), L"T10");
}

TEST(SimulationOutputUFactorsTest, MaterialNamesTheSurfaceWhenTheConditionDoesNot)
{
    // Boundary 0 says -1; the arch's own material names surface 3.
    UfSection section = sectionWithTaggedSegment(3);
    const int archID = taggedArch(section);
    const std::vector<ParameterMap> list{ParameterMap{{"id", 5}}, ParameterMap{{"id", 3}}};
    EXPECT_EQ(hc::getUFactorSurface(*section.graph, archID, *section.solver, list), 1);
    // Without the material the arch belongs to no surface.
    for (auto* arch : section.graph->getArches())
        arch->material.reset();
    EXPECT_EQ(hc::getUFactorSurface(*section.graph, archID, *section.solver, list), -1);
}

struct UfTemperatureCase
{
    const char* label;
    std::vector<double> temperatures;
    bool written;
};

class SimulationOutputUFactorsTemperatureTest : public testing::TestWithParam<UfTemperatureCase>
{
};

TEST_P(SimulationOutputUFactorsTemperatureTest, ExactlyTwoDistinctTemperatures)
{
    const UfTemperatureCase& c = GetParam();
    std::vector<BoundarySetting> boundaries;
    for (const double t : c.temperatures)
        boundaries.push_back(ufAir(t, {{"u_factor_surface", 0}}));
    const UfSection section(rect(0, 0, 1, 2), {{Vec(0, 2), Vec(0, 0), 0}}, boundaries);
    DescriptorList descriptors;
    const ParameterMap output = section.run(ufGlobals({{"s", ParameterMap{}}}), &descriptors);
    EXPECT_EQ(output.count("u_factors"), c.written ? 1u : 0u);
    EXPECT_EQ(descriptors.size(), c.written ? 1u : 0u);
    if (c.written)
    {
        EXPECT_NEAR(ufValue(ufEntry(output, "u_factor_0"), "l2d"), 4.0 / 20.0, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, SimulationOutputUFactorsTemperatureTest,
                         testing::Values(UfTemperatureCase{"two_of_three", {20.0, 20.0, 0.0}, true},
                                         UfTemperatureCase{"three", {20.0, 10.0, 0.0}, false},
                                         UfTemperatureCase{"one", {20.0}, false},
                                         UfTemperatureCase{"equal", {20.0, 20.0}, false}),
                         [](const testing::TestParamInfo<UfTemperatureCase>& info)
                         { return std::string(info.param.label); });

TEST(SimulationOutputUFactorsTest, OnlyUsedEnvironmentAirCounts)
{
    // A fixed-temperature boundary at 0 °C is no environment; an unused ufAir boundary does not count.
    std::vector<BoundarySetting> boundaries{ufAir(20.0, {{"u_factor_surface", 0}}), ufAir(0.0), ufAir(-5.0)};
    boundaries[1].type = "fixed_temperature";
    UfSection section(rect(0, 0, 1, 2), {{Vec(0, 2), Vec(0, 0), 0}}, boundaries);
    section.solver->setTests(Solver::ConnectedTest(), [](int id) { return id != 2; });
    EXPECT_EQ(section.run(ufGlobals({{"s", ParameterMap{}}})).count("u_factors"), 0u);
    section.solver->setTests(Solver::ConnectedTest(), [](int) { return true; });
    EXPECT_NEAR(ufValue(ufEntry(section.run(ufGlobals({{"s", ParameterMap{}}})), "u_factor_0"), "l2d"),
                4.0 / 25.0, 1e-12);
}

TEST(SimulationOutputUFactorsTest, TwoTemperaturesWithoutSurfacesWriteEmptyBlock)
{
    const UfSection section = ufWall();
    DescriptorList descriptors;
    const ParameterMap output = section.run(ParameterMap{}, &descriptors);
    const ParameterMap* factors = ci::pparam("u_factors", output);
    ASSERT_NE(factors, nullptr);
    EXPECT_TRUE(factors->empty());
    ASSERT_EQ(descriptors.size(), 1u);
    EXPECT_TRUE(boost::any_cast<const DescriptorList&>(descriptors[0].at("parameter_map")).empty());
}

} // namespace
