// The cut of a section line through hand-built boundary graphs: the raw
// section, the layer profile with its surface and thin-layer entries, the
// drying split, the surface resistances and the element's U.

#include "SectionCutInst.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>

namespace section_element_cut_test
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Vec = Graph::vec2_t;
using ci::ParameterMap;

constexpr double kRsi = 0.13;
constexpr double kRse = 0.04;

std::list<Vec> box(double x0, double x1)
{
    return {Vec(x0, 0), Vec(x1, 0), Vec(x1, 1), Vec(x0, 1)};
}

hc::Material material(const wchar_t* name, double lambda, double mu, hc::Material::Type type = hc::Material::Standard)
{
    hc::Material m;
    m.m_strName = name;
    m.m_conductivity = {lambda, lambda, lambda};
    m.m_dVapourDiffusion = mu;
    m.m_type = type;
    return m;
}

boost::shared_ptr<hc::BoundarySolver> solver()
{
    const auto surface = [](int id, const wchar_t* name, double r, ci::math::vec4<float> colour)
    {
        return ParameterMap{{"id", id},
                            {"name", std::wstring(name)},
                            {"type", std::string("environment_air")},
                            {"color", colour},
                            {"glaser_surface_resistance_type", std::string("fixed")},
                            {"glaser_surface_resistance", r}};
    };
    const std::vector<ParameterMap> boundaries{
        surface(0, L"Inside", kRsi, {1.0f, 0.0f, 0.0f, 1.0f}), surface(1, L"Outside", kRse, {0.0f, 0.0f, 1.0f, 1.0f}),
        ParameterMap{{"id", 2}, {"name", std::wstring(L"Adiabatic")}, {"type", std::string("adiabatic")}}};
    return boost::make_shared<hc::BoundarySolver>(ParameterMap{}, boundaries, ParameterMap{}, ParameterMap{},
                                                  ParameterMap{}, nullptr, hc::BoundarySolver::ConnectedTest(),
                                                  hc::BoundarySolver::UsedTest(), "flows", L"", false);
}

// Arches of the cycle lying on the vertical line x.
std::vector<Graph::Arch*> archesAt(Graph::Cycle* cycle, double x)
{
    std::vector<Graph::Arch*> found;
    for (Graph::Arch* a : cycle->getArches())
        if (std::fabs(a->v1.x - x) < 1e-12 && std::fabs(a->v2.x - x) < 1e-12)
            found.push_back(a);
    return found;
}

// Three layers side by side from x = 0 to 0.35 (0.1 brick, 0.2 insulation,
// 0.05 plaster), "Inside" on the face x = 0 and "Outside" on x = 0.35.
struct Wall
{
    Graph graph{Vec(2, 2), false};
    std::vector<Graph::Cycle*> layers;

    explicit Wall(const std::vector<std::pair<double, double>>& spans = {{0.0, 0.1}, {0.1, 0.3}, {0.3, 0.35}},
                  const std::vector<hc::Material>& materials = {material(L"Brick", 0.8, 10.0),
                                                                material(L"Insulation", 0.04, 1.0),
                                                                material(L"Plaster", 0.7, 20.0)})
    {
        for (std::size_t i = 0; i < spans.size(); ++i)
        {
            Graph::Cycle* c = graph.addCycle(box(spans[i].first, spans[i].second), nullptr);
            graph.updateCycle(c, materials[i]);
            layers.push_back(c);
        }
        for (Graph::Arch* a : archesAt(layers.front(), spans.front().first))
            a->boundaryID = 0;
        for (Graph::Arch* a : archesAt(layers.back(), spans.back().second))
            a->boundaryID = 1;
    }
};

struct Profile
{
    int firstId = -2, lastId = -2;
    std::vector<double> thickness, resistance, mu;
    std::vector<std::pair<double, double>> interval;
    std::vector<hc::Material> materials;
    std::vector<std::wstring> names;
    double total = -1.0;
};

Profile cut(const Graph& graph, const hc::SectionSimulation& simulation, bool glaser = false,
            Vec a = Vec(-0.05, 0.5), Vec b = Vec(0.4, 0.5), int dryingLayer = -1)
{
    std::vector<const Graph::Cycle*> regions;
    std::vector<const Graph::Arch*> arches;
    std::vector<double> thicknesses;
    std::vector<std::pair<double, double>> intervals;
    ci::geometry::getSection(graph, a, b, hc::kSectionTolerance, regions, arches, thicknesses, intervals);
    Profile p;
    hc::getSectionInfo(simulation, a, b, regions, arches, thicknesses, intervals, dryingLayer, glaser, p.firstId,
                       p.lastId, p.thickness, p.interval, p.resistance, p.mu, p.materials, p.names, p.total);
    return p;
}

double sum(const std::vector<double>& v)
{
    double s = 0.0;
    for (const double x : v)
        s += x;
    return s;
}

TEST(SectionCutTest, ThreeLayerWallBetweenTwoAirBoundaries)
{
    Wall wall;
    const hc::BoundarySolverSection simulation(solver());
    const Profile p = cut(wall.graph, simulation);
    ASSERT_EQ(p.names.size(), 5u);
    EXPECT_EQ(p.names, (std::vector<std::wstring>{L"Inside", L"Brick (0.800)", L"Insulation (0.040)",
                                                  L"Plaster (0.700)", L"Outside"}));
    const std::vector<double> thickness{0.0, 0.1, 0.2, 0.05, 0.0};
    const std::vector<double> resistance{kRsi, 0.1 / 0.8, 0.2 / 0.04, 0.05 / 0.7, kRse};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(p.thickness[i], thickness[i], 1e-12) << i;
        EXPECT_NEAR(p.resistance[i], resistance[i], 1e-12) << i;
    }
    EXPECT_EQ(p.mu, (std::vector<double>{0.0, 10.0, 1.0, 20.0, 0.0}));
    EXPECT_EQ(static_cast<int>(p.materials[0].m_type), 10);
    EXPECT_EQ(static_cast<int>(p.materials[4].m_type), 10);
    EXPECT_EQ(p.interval[0], std::make_pair(0.05, 0.05));
    EXPECT_NEAR(p.interval[2].first, 0.15, 1e-12);
    EXPECT_NEAR(p.interval[2].second, 0.35, 1e-12);
    EXPECT_NEAR(p.total, sum(resistance), 1e-12);
    EXPECT_EQ(p.firstId, 0);
    EXPECT_EQ(p.lastId, 1);
}

TEST(SectionCutTest, ThinLayersAndSurfaceEntries)
{
    const hc::BoundarySolverSection simulation(solver());
    const auto membrane = boost::make_shared<hc::Material>(material(L"Membrane", 0.2, 1000.0, hc::Material::StandardSegment));
    membrane->m_dLayerThickness = 0.002;

    // A thin layer on the first face: an end surface entry, then the thin layer.
    {
        Wall wall;
        for (Graph::Arch* a : archesAt(wall.layers[0], 0.0))
            a->material = membrane;
        const Profile p = cut(wall.graph, simulation);
        ASSERT_EQ(p.names.size(), 6u);
        EXPECT_EQ(p.names[0], L"Inside");
        EXPECT_EQ(static_cast<int>(p.materials[0].m_type), 10);
        EXPECT_DOUBLE_EQ(p.resistance[0], kRsi);
        EXPECT_EQ(p.thickness[0], 0.0);
        EXPECT_EQ(p.names[1], L"Membrane");
        EXPECT_DOUBLE_EQ(p.thickness[1], 0.002);
        EXPECT_EQ(p.resistance[1], 0.0);
        EXPECT_EQ(p.mu[1], 1000.0);
        EXPECT_EQ(p.materials[1].m_type, hc::Material::StandardSegment);
        EXPECT_EQ(p.firstId, 0);
        EXPECT_NEAR(p.total, kRsi + 0.1 / 0.8 + 0.2 / 0.04 + 0.05 / 0.7 + kRse, 1e-12);
    }
    // A thin layer between two layers: its thickness and μ, no resistance.
    {
        Wall wall;
        for (Graph::Arch* a : archesAt(wall.layers[0], 0.1))
            a->material = membrane;
        const Profile p = cut(wall.graph, simulation);
        ASSERT_EQ(p.names.size(), 6u);
        EXPECT_EQ(p.names[2], L"Membrane");
        EXPECT_DOUBLE_EQ(p.thickness[2], 0.002);
        EXPECT_EQ(p.resistance[2], 0.0);
        EXPECT_EQ(p.mu[2], 1000.0);
        EXPECT_NEAR(p.interval[2].first, 0.15, 1e-12);
        EXPECT_NEAR(p.interval[2].second, 0.15, 1e-12);
    }
}

TEST(SectionCutTest, RawSectionCases)
{
    const hc::BoundarySolverSection simulation(solver());
    struct Case
    {
        const char* what;
        std::vector<std::pair<double, double>> spans;
        std::vector<std::pair<double, double>> expectedIntervals; // of the material layers, along the line
    };
    const std::vector<Case> cases{
        {"crossings 4e-6 apart merge at the first one", {{0.0, 0.1}, {0.100004, 0.3}, {0.3, 0.35}},
         {{0.05, 0.15}, {0.15, 0.35}, {0.35, 0.4}}},
        {"crossings 6e-6 apart stay two", {{0.0, 0.1}, {0.100006, 0.3}, {0.3, 0.35}},
         {{0.05, 0.15}, {0.150006, 0.35}, {0.35, 0.4}}},
        {"air between two blocks gives no layer", {{0.0, 0.1}, {0.2, 0.3}, {0.3, 0.35}},
         {{0.05, 0.15}, {0.25, 0.35}, {0.35, 0.4}}},
    };
    for (Case c : cases)
    {
        Wall wall(c.spans);
        if (c.spans[1].first == 0.100004)
        {
            // The group keeps the distance of the crossing found first.
            Graph::arch_list_t candidates;
            wall.graph.findArches(Vec(-0.05 - 1e-5, 0.5 - 1e-5), Vec(0.4 + 1e-5, 0.5 + 1e-5), candidates, true);
            for (const Graph::Arch* a : candidates)
                if (a->v1.x == a->v2.x && (a->v1.x == 0.1 || a->v1.x == 0.100004))
                {
                    const double t = a->v1.x + 0.05;
                    c.expectedIntervals[0].second = t;
                    c.expectedIntervals[1].first = t;
                    break;
                }
        }
        const Profile p = cut(wall.graph, simulation);
        std::vector<std::pair<double, double>> layers;
        for (std::size_t i = 0; i < p.names.size(); ++i)
            if (p.thickness[i] > 0.0)
                layers.push_back(p.interval[i]);
        ASSERT_EQ(layers.size(), c.expectedIntervals.size()) << c.what;
        for (std::size_t i = 0; i < layers.size(); ++i)
        {
            EXPECT_NEAR(layers[i].first, c.expectedIntervals[i].first, 1e-12) << c.what << " " << i;
            EXPECT_NEAR(layers[i].second, c.expectedIntervals[i].second, 1e-12) << c.what << " " << i;
        }
    }

    // An empty hole in the middle of a region: layers before and after it only.
    Graph graph(Vec(2, 2), false);
    Graph::Cycle* outer = graph.addCycle(box(0.0, 0.3), nullptr);
    Graph::Cycle* hole =
        graph.addCycle({Vec(0.1, 0.25), Vec(0.1, 0.75), Vec(0.2, 0.75), Vec(0.2, 0.25)}, nullptr);
    graph.addSubcycles(outer, {hole});
    graph.updateCycle(outer, material(L"Concrete", 2.0, 100.0));
    std::vector<const Graph::Cycle*> regions;
    std::vector<const Graph::Arch*> arches;
    std::vector<double> thicknesses;
    std::vector<std::pair<double, double>> intervals;
    ci::geometry::getSection(graph, Vec(-0.05, 0.5), Vec(0.4, 0.5), hc::kSectionTolerance, regions, arches,
                             thicknesses, intervals);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0], outer);
    EXPECT_EQ(regions[1], outer);
    EXPECT_NEAR(intervals[0].second, 0.15, 1e-12);
    EXPECT_NEAR(intervals[1].first, 0.25, 1e-12);
    EXPECT_NEAR(thicknesses[0] + thicknesses[1], 0.2, 1e-12);
}

TEST(SectionCutTest, CrossedArchOfNoRegionIsSkipped)
{
    const hc::BoundarySolverSection simulation(solver());
    Wall wall;
    // A loose arch across the line inside the insulation, on no region's outline.
    Graph::Arch* loose = wall.graph.addArch(wall.graph.addNode(Vec(0.2, 0.3), false, 0.0),
                                            wall.graph.addNode(Vec(0.2, 0.7), false, 0.0));
    ASSERT_NE(loose, nullptr);
    loose->boundaryID = 0;
    Graph::arch_list_t candidates;
    wall.graph.findArches(Vec(-0.05, 0.5), Vec(0.4, 0.5), candidates, true);
    ASSERT_NE(std::find(candidates.begin(), candidates.end(), loose), candidates.end()) << "the cut meets it";
    const Profile p = cut(wall.graph, simulation);
    ASSERT_EQ(p.names.size(), 5u);
    EXPECT_EQ(p.names[2], L"Insulation (0.040)");
    EXPECT_NEAR(p.thickness[2], 0.2, 1e-12);
    EXPECT_NEAR(p.total, kRsi + 0.1 / 0.8 + 0.2 / 0.04 + 0.05 / 0.7 + kRse, 1e-12);
}

TEST(SectionCutTest, AdiabaticRegionHasThicknessWithoutResistance)
{
    const hc::BoundarySolverSection simulation(solver());
    Wall wall({{0.0, 0.1}, {0.1, 0.3}, {0.3, 0.35}},
              {material(L"Brick", 0.8, 10.0), material(L"Adiabatic", 0.0, 5.0, hc::Material::Adiabatic),
               material(L"Plaster", 0.7, 20.0)});
    const Profile p = cut(wall.graph, simulation);
    ASSERT_EQ(p.names.size(), 5u);
    EXPECT_NEAR(p.thickness[2], 0.2, 1e-12);
    EXPECT_EQ(p.resistance[2], 0.0);
    EXPECT_NEAR(p.total, kRsi + 0.1 / 0.8 + 0.05 / 0.7 + kRse, 1e-12);
}

boost::shared_ptr<hc::SectionElement> elementAcross(double xc, double width, const std::string& glaserType)
{
    auto element = boost::make_shared<hc::SectionElement>();
    element->setV1({xc, 0.0}, 0);
    element->setV2({xc, 1.0}, 0);
    element->m_width = width;
    element->m_parameterMap["glaser_analysis"] = ParameterMap{{"type", glaserType}};
    return element;
}

TEST(SectionCutTest, DryingLayerIsSplitAndFoundOnTheProfile)
{
    Wall wall;
    const hc::BoundarySolverSection simulation(solver());
    struct Case
    {
        double xc, width;
        int expectedIndex;
    };
    // Centre on the split of the insulation (first half), then in its second half.
    for (const Case& c : {Case{0.2, 0.5, 2}, Case{0.25, 0.6, 3}})
    {
        const auto element = elementAcross(c.xc, c.width, "drying_13788");
        hc::SectionElement::Point v3;
        element->getV3(v3);
        ASSERT_NEAR(v3.x, -0.05, 1e-12);
        Profile p;
        int drying = -2;
        hc::solveSectionElement(element, simulation, wall.graph, false, p.total, p.firstId, p.lastId, p.names,
                                p.thickness, p.interval, p.resistance, p.mu, p.materials, drying);
        ASSERT_EQ(p.names.size(), 6u);
        EXPECT_EQ(drying, c.expectedIndex) << c.xc;
        EXPECT_NEAR(p.thickness[2], 0.1, 1e-12);
        EXPECT_NEAR(p.thickness[3], 0.1, 1e-12);
        EXPECT_NEAR(p.resistance[2], 2.5, 1e-12);
        EXPECT_NEAR(p.resistance[3], 2.5, 1e-12);
        EXPECT_NEAR(p.interval[2].second, 0.25, 1e-12);
        EXPECT_NEAR(p.interval[3].first, 0.25, 1e-12);
        EXPECT_NEAR(p.total, kRsi + 0.1 / 0.8 + 5.0 + 0.05 / 0.7 + kRse, 1e-12);
    }
    Profile p;
    int drying = -2;
    hc::solveSectionElement(elementAcross(0.2, 0.5, "montly_13788"), simulation, wall.graph, false, p.total,
                            p.firstId, p.lastId, p.names, p.thickness, p.interval, p.resistance, p.mu, p.materials,
                            drying);
    EXPECT_EQ(drying, -1);
    EXPECT_EQ(p.names.size(), 5u);
}

// A simulation whose mesh has a segment made from exactly the arches of the
// first face, with a normal and a Glaser resistance of its own.
class MatchedSegment final : public hc::SectionSimulation
{
public:
    MatchedSegment(boost::shared_ptr<hc::BoundarySolver> solver, std::vector<int> archIds)
        : m_solver(std::move(solver)), m_archIds(std::move(archIds))
    {
    }
    const hc::BoundarySolver& boundarySolver() const override { return *m_solver; }
    bool segmentSurfaceResistance(int archId, int, const ci::math::vec2<double>&, bool glaser,
                                  double& resistance) const override
    {
        if (std::find(m_archIds.begin(), m_archIds.end(), archId) == m_archIds.end())
            return false;
        resistance = glaser ? 0.25 : 0.2;
        return true;
    }

private:
    boost::shared_ptr<hc::BoundarySolver> m_solver;
    std::vector<int> m_archIds;
};

TEST(SectionCutTest, SurfaceResistanceOfAMatchedSegmentAndTheGlaserFlag)
{
    Wall wall;
    std::vector<int> ids;
    for (Graph::Arch* a : archesAt(wall.layers[0], 0.0))
        ids.push_back(a->getID());
    const MatchedSegment simulation(solver(), ids);
    const Profile normal = cut(wall.graph, simulation, false);
    const Profile glaser = cut(wall.graph, simulation, true);
    EXPECT_DOUBLE_EQ(normal.resistance[0], 0.2);
    EXPECT_DOUBLE_EQ(glaser.resistance[0], 0.25);
    EXPECT_DOUBLE_EQ(normal.resistance[4], kRse) << "no segment: the Glaser surface resistance";
    EXPECT_DOUBLE_EQ(glaser.resistance[4], kRse);
}

TEST(SectionCutTest, SurfaceResistanceOnlyAtAirBoundaries)
{
    Wall wall;
    for (Graph::Arch* a : archesAt(wall.layers.back(), 0.35))
        a->boundaryID = 2; // adiabatic
    const hc::BoundarySolverSection simulation(solver());
    const Profile p = cut(wall.graph, simulation);
    ASSERT_EQ(p.names.size(), 5u);
    EXPECT_EQ(p.names[4], L"Adiabatic");
    EXPECT_EQ(p.resistance[4], 0.0);
    EXPECT_EQ(p.lastId, 2);

    // A line that crosses nothing.
    const Profile empty = cut(wall.graph, simulation, false, Vec(1.5, 0.5), Vec(1.9, 0.5));
    EXPECT_TRUE(empty.names.empty());
    EXPECT_EQ(empty.total, 0.0);
    EXPECT_EQ(empty.firstId, -1);
    EXPECT_EQ(empty.lastId, -1);
}

TEST(SectionElementUTest, AffectHeatFlowAutoUAndLengths)
{
    auto element = elementAcross(0.2, 0.5, "none");
    std::vector<double> perLength;
    double u = -1.0;
    hc::solveSectionElement(element, 4.0, perLength, u);
    EXPECT_DOUBLE_EQ(u, 0.25);
    ASSERT_EQ(perLength.size(), 1u);
    EXPECT_DOUBLE_EQ(perLength[0], 0.25 * element->getLength(0));

    hc::solveSectionElement(element, 0.0, perLength, u);
    EXPECT_EQ(u, 0.0) << "no resistance";

    element->m_parameterMap["affect_heat_flow"] = false;
    hc::solveSectionElement(element, 4.0, perLength, u);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(perLength, std::vector<double>{0.0});

    element->m_parameterMap["affect_heat_flow"] = true;
    element->m_parameterMap["auto_u"] = false;
    hc::solveSectionElement(element, 4.0, perLength, u);
    EXPECT_EQ(u, 0.0) << "\"u\" missing";
    element->m_parameterMap["u"] = 1.7;
    hc::solveSectionElement(element, 4.0, perLength, u);
    EXPECT_EQ(u, 1.7);

    ParameterMap map = element->m_parameterMap;
    map["double_length"] = true;
    element->setParameterMap(map);
    hc::solveSectionElement(element, 4.0, perLength, u);
    ASSERT_EQ(perLength.size(), 2u);
    EXPECT_DOUBLE_EQ(perLength[1], 1.7 * element->getLength(1));
}

} // namespace section_element_cut_test
