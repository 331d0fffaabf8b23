// The frame transmittance Uf with the insulation panel: results maps built by
// hand around a meshed section of frame and panel strips, 24 mm thick, heat
// flowing across them (x) between an inside surface resistance of 0.13 and an
// outside one of 0.04 m²K/W (EN ISO 6946 table 7, horizontal heat flow). The
// expected values are hand computations of EN ISO 10077-2's
// Uf = (L2D - Up·bp) / bf, the panel's Up·bp being bp / (Rsi + dp/0.035 + Rse).

#include "FrameUf.h"

#include "../lib_core/SimulationAnalysisFixtures.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltrin::test::frame_uf_test
{
namespace
{

namespace fx = simulation_analysis_fixtures;
namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using ElementPtr = boost::shared_ptr<hc::SectionElement>;

constexpr double kThickness = 0.024;
constexpr double kRsi = 0.13;
constexpr double kRse = 0.04;
constexpr double kPanelR = kRsi + kThickness / 0.035 + kRse; // ≈ 0.8557 m²K/W
constexpr double kUntouched = -12345.0;

// One strip of the section, from y0 to y1, across the whole thickness.
struct Strip
{
    double y0, y1;
    hc::Material material;
};

hc::Material standard(double lambda)
{
    hc::Material m = fx::material(hc::Material::Standard, L"Frame");
    m.m_conductivity = ci::math::vec3<double>(lambda, lambda, lambda);
    return m;
}

// The panel material conducts with 0.035 W/(m*K) whatever its other fields hold.
hc::Material panelMaterial()
{
    return fx::material(hc::Material::Insulation10077, L"10077_insulation");
}

// A meshed and analysed section of strips; the inside face x = 0 carries
// boundary 0, the outside face boundary 1, the strips' ends are adiabatic.
struct MeshedSection
{
    boost::shared_ptr<fx::Graph> graph;
    boost::shared_ptr<fx::Mesh> mesh;
    boost::shared_ptr<fx::Analysis> analysis;
};

MeshedSection meshSection(const std::vector<Strip>& strips, bool withSolver = true)
{
    MeshedSection s;
    s.graph = fx::newGraph();
    for (const Strip& strip : strips)
    {
        const auto* cycle = fx::region(*s.graph, fx::rect(0, strip.y0, kThickness, strip.y1), strip.material);
        for (auto* arch : cycle->getArches())
        {
            if (arch->v1.x == 0.0 && arch->v2.x == 0.0)
                arch->boundaryID = 0;
            if (arch->v1.x == kThickness && arch->v2.x == kThickness)
                arch->boundaryID = 1;
        }
    }
    fx::BoundarySetting inside;
    inside.surfaceResistance = kRsi;
    fx::BoundarySetting outside;
    outside.surfaceResistance = kRse;
    outside.air = 0.0;
    const auto solver = withSolver ? fx::makeSolver({inside, outside}) : boost::shared_ptr<fx::Solver>();
    s.mesh = boost::make_shared<fx::Mesh>(
        fx::build(s.graph, hc::Material::FlowHorizontal, hc::Material::ConvectionRadiation, false, solver));
    s.analysis =
        fx::analyse(s.mesh, fx::linearResult(*s.mesh, [](const fx::Vec& p) { return 20.0 - 500.0 * p.x; }));
    return s;
}

// A section element along y from y0 to y1 at mid-thickness, its width line
// crossing the section from inside to outside.
ElementPtr element(double y0, double y1, const std::string& type = "default", double psi = 0.0)
{
    auto e = boost::make_shared<hc::SectionElement>();
    e->setV1({kThickness / 2, y0}, 0);
    e->setV2({kThickness / 2, y1}, 0);
    e->m_width = kThickness + 0.02;
    e->m_parameterMap["type"] = type;
    e->m_parameterMap["psi"] = psi;
    return e;
}

// The "elements_1" map a run writes: one empty entry per element.
ParameterMap elementResults(std::size_t count)
{
    ParameterMap entries{{"__descriptor_name__", std::string("__elements_1__")}};
    for (std::size_t i = 0; i < count; ++i)
        entries["element_" + std::to_string(i)] = ParameterMap();
    return entries;
}

ParameterMap simulationEntry(const MeshedSection& s, double lf2d, std::size_t elements,
                             const std::string& variant = "mold")
{
    return ParameterMap{{"lf2d", lf2d},
                        {"simulation_data", s.mesh},
                        {"simulation_analysis", s.analysis},
                        {"boundary_graph", s.graph},
                        {"boundary_variant", variant},
                        {"advanced_results", ParameterMap{{"elements_1", elementResults(elements)}}}};
}

ParameterMap& nested(ParameterMap& map, const char* key)
{
    return boost::any_cast<ParameterMap&>(map.at(key));
}

ParameterMap& first(ParameterMap& results)
{
    return nested(results, "simulation_1");
}

ParameterMap& elementEntry(ParameterMap& results, const char* simulation, const std::string& key)
{
    return boost::any_cast<ParameterMap&>(
        nested(nested(nested(results, simulation), "advanced_results"), "elements_1").at(key));
}

// What solveUf gave, the outputs starting at a value it must not invent.
struct UfRun
{
    bool solved = false;
    double uf = kUntouched, utj = kUntouched, bf = kUntouched, bp = kUntouched, psi = kUntouched,
           psij = kUntouched;
    std::vector<double> dp;
};

UfRun run(ParameterMap& results, const std::vector<ElementPtr>& elements)
{
    UfRun r;
    r.solved = solveUf(results, elements, nullptr, r.uf, r.utj, r.bf, r.bp, r.dp, r.psi, r.psij);
    return r;
}

// A frame strip 0.1 m high under a panel strip 0.2 m high.
std::vector<Strip> frameAndPanel()
{
    return {{0.0, 0.1, standard(0.2)}, {0.1, 0.3, panelMaterial()}};
}

TEST(FrameUfTest, PanelExampleGivesUfFromThePanelConductance)
{
    const MeshedSection section = meshSection(frameAndPanel());
    const double l2d = 0.45, l1 = 0.5, psiE = 0.01;
    ParameterMap results{{"lf2d", l2d}, {"simulation_1", simulationEntry(section, l1, 2)}};
    const std::vector<ElementPtr> elements{element(0.0, 0.1, "10077_frame", psiE), element(0.1, 0.3)};

    UfRun r = run(results, elements);
    ASSERT_TRUE(r.solved);
    const double upbp = 0.2 / kPanelR;
    EXPECT_NEAR(kPanelR, 0.8557, 1e-4);
    EXPECT_NEAR(r.bf, 0.1, 1e-12);
    EXPECT_NEAR(r.bp, 0.2, 1e-12);
    EXPECT_NEAR(r.uf, (l2d - upbp) / 0.1, 1e-9);
    ASSERT_EQ(r.dp.size(), 1u);
    EXPECT_NEAR(r.dp[0], kThickness, 1e-12);
    // The panel's own flow I = bp / R equals Up·bp here, so psi = L1 - L2D - psi_e.
    EXPECT_NEAR(r.psi, l1 - l2d - psiE, 1e-9);
    EXPECT_EQ(r.utj, kUntouched);
    EXPECT_EQ(r.psij, kUntouched);

    // The element maps are regenerated from the cut.
    ParameterMap& panel = elementEntry(results, "simulation_1", "element_1");
    EXPECT_TRUE(ci::bparam("10077_insulation_panel", panel));
    EXPECT_NEAR(ci::dparam("u", panel), 1.0 / kPanelR, 1e-9);
    EXPECT_NEAR(ci::dparam("length", panel), 0.2, 1e-12);
    ParameterMap& frame = elementEntry(results, "simulation_1", "element_0");
    EXPECT_FALSE(ci::bparam("10077_insulation_panel", frame));
    EXPECT_NEAR(ci::dparam("psi", frame), psiE, 1e-15);

    // dp is appended to.
    std::vector<double> earlier{0.5};
    double uf = 0, utj = kUntouched, bf = 0, bp = 0, psi = 0, psij = kUntouched;
    ASSERT_TRUE(solveUf(results, elements, nullptr, uf, utj, bf, bp, earlier, psi, psij));
    EXPECT_EQ(earlier.size(), 2u);
    EXPECT_EQ(utj, kUntouched) << "one panel in this call, whatever dp held before";
}

TEST(FrameUfTest, PanelLayersCountWithThePanelConductivityNotTheirMaterials)
{
    // A panel element across a standard material of λ 0.05: Up·bp still takes
    // 0.035, the panel's own flow I the material's conductivity.
    const MeshedSection section = meshSection({{0.0, 0.1, standard(0.2)}, {0.1, 0.3, standard(0.05)}});
    const double l2d = 0.45, l1 = 0.5;
    ParameterMap results{{"lf2d", l2d}, {"simulation_1", simulationEntry(section, l1, 2)}};
    UfRun r = run(results, {element(0.0, 0.1), element(0.1, 0.3, "10077_insulation_glazing")});
    ASSERT_TRUE(r.solved);
    const double upbp = 0.2 / kPanelR;
    const double i = 0.2 / (kRsi + kThickness / 0.05 + kRse);
    EXPECT_NEAR(r.uf, (l2d - upbp) / 0.1, 1e-9);
    EXPECT_NEAR(r.psi, l1 - i - (l2d - upbp), 1e-9);
}

TEST(FrameUfTest, PanelResistanceFromTheLayerProfile)
{
    struct Case
    {
        const char* what;
        std::vector<double> thicknesses, resistances;
        int first, last;
        double expected;
    };
    const double panel = 0.024 / 0.035;
    const std::vector<Case> cases{
        {"surfaces at both ends", {0, 0.024, 0}, {0.13, 0.5, 0.04}, 0, 1, 0.13 + panel + 0.04},
        {"layers without resistance add nothing",
         {0, 0.01, 0.024, 0.02, 0},
         {0.13, 0.0, 0.5, -1.0, 0.04},
         0,
         1,
         0.13 + panel + 0.04},
        {"no boundary at the start: the first layer is panel",
         {0.01, 0.024, 0},
         {0.2, 0.5, 0.04},
         -1,
         1,
         0.01 / 0.035 + panel + 0.04},
        {"no boundary at the end: the last layer is panel",
         {0, 0.024, 0.01},
         {0.13, 0.5, 0.2},
         0,
         -1,
         0.13 + panel + 0.01 / 0.035},
        {"a first layer without resistance and no start boundary", {0.01, 0.024}, {0.0, 0.5}, -1, -1, panel},
        {"the only layer, on the end boundary", {0.3}, {0.17}, -1, 1, 0.17},
        {"the only layer, on the start boundary", {0.3}, {0.17}, 0, -1, 0.17},
        {"the only layer, on no boundary", {0.024}, {0.5}, -1, -1, panel},
        {"no layer", {}, {}, 0, 1, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(insulationPanelResistance(c.thicknesses, c.resistances, c.first, c.last), c.expected,
                    1e-12)
            << c.what;
}

TEST(FrameUfTest, NoL2dTouchesNothing)
{
    const MeshedSection section = meshSection(frameAndPanel());
    for (const boost::any& lf2d : {boost::any(), boost::any(std::string("0.45"))})
    {
        ParameterMap results{{"simulation_1", simulationEntry(section, 0.5, 2)}};
        if (!lf2d.empty())
            results["lf2d"] = lf2d;
        const UfRun r = run(results, {element(0.0, 0.1), element(0.1, 0.3)});
        EXPECT_FALSE(r.solved);
        for (const double value : {r.uf, r.utj, r.bf, r.bp, r.psi, r.psij})
            EXPECT_EQ(value, kUntouched);
        EXPECT_TRUE(r.dp.empty());
        EXPECT_TRUE(elementEntry(results, "simulation_1", "element_0").empty()) << "no map regenerated";
    }
}

TEST(FrameUfTest, MissingInputsReturnFalseWithWidthsAndPsiAtZero)
{
    const MeshedSection section = meshSection(frameAndPanel());
    const MeshedSection unsolvable = meshSection(frameAndPanel(), false);
    struct Case
    {
        const char* what;
        std::function<void(ParameterMap& results)> edit;
    };
    const std::vector<Case> cases{
        {"no simulation_1", [](ParameterMap& results) { results.erase("simulation_1"); }},
        {"simulation_1 of another type", [](ParameterMap& results) { results["simulation_1"] = 1; }},
        {"no simulation_analysis",
         [](ParameterMap& results) { first(results).erase("simulation_analysis"); }},
        {"an analysis of another type",
         [&](ParameterMap& results)
         {
             first(results)["simulation_analysis"] =
                 boost::shared_ptr<hc::SimulationAnalysisBase<double>>(section.analysis);
         }},
        {"no simulation_data", [](ParameterMap& results) { first(results).erase("simulation_data"); }},
        {"an empty boundary graph",
         [](ParameterMap& results) { first(results)["boundary_graph"] = boost::shared_ptr<fx::Graph>(); }},
        {"a mesh without boundary solver",
         [&](ParameterMap& results) { first(results)["simulation_data"] = unsolvable.mesh; }},
        {"no advanced_results", [](ParameterMap& results) { first(results).erase("advanced_results"); }},
        {"no elements_1", [](ParameterMap& results) { nested(first(results), "advanced_results").clear(); }},
        {"a flows simulation without elements_1",
         [&](ParameterMap& results)
         {
             ParameterMap flows = simulationEntry(section, 0.5, 2, "flows");
             flows.erase("advanced_results");
             results["simulation_2"] = flows;
         }},
    };
    for (const Case& c : cases)
    {
        ParameterMap results{{"lf2d", 0.45}, {"simulation_1", simulationEntry(section, 0.5, 2)}};
        c.edit(results);
        const UfRun r = run(results, {element(0.0, 0.1), element(0.1, 0.3)});
        EXPECT_FALSE(r.solved) << c.what;
        EXPECT_EQ(r.bf, 0.0) << c.what;
        EXPECT_EQ(r.bp, 0.0) << c.what;
        EXPECT_EQ(r.psi, 0.0) << c.what;
        EXPECT_EQ(r.uf, kUntouched) << c.what;
        EXPECT_TRUE(r.dp.empty()) << c.what;
    }
}

TEST(FrameUfTest, OnlyPanelElementsReturnFalse)
{
    const MeshedSection section = meshSection({{0.0, 0.2, panelMaterial()}, {0.2, 0.3, panelMaterial()}});
    ParameterMap results{{"lf2d", 0.45}, {"simulation_1", simulationEntry(section, 0.5, 2)}};
    const UfRun r = run(results, {element(0.0, 0.2), element(0.2, 0.3)});
    EXPECT_FALSE(r.solved);
    EXPECT_EQ(r.bf, 0.0);
    EXPECT_NEAR(r.bp, 0.3, 1e-12);
    EXPECT_EQ(r.dp.size(), 2u);
    EXPECT_EQ(r.psi, 0.0);
    EXPECT_EQ(r.uf, kUntouched);
    EXPECT_EQ(r.utj, kUntouched) << "two panels, but no frame to divide by";
}

// Panel A (0.2 m, panel material), a frame of 0.1 m, panel B (0.15 m, an
// element of panel type across a material of λ 0.05) and, for three panels,
// panel C (0.1 m, panel material).
TEST(FrameUfTest, TwoPanelsGiveTheValuesOfAFrameBetweenThemOneOrThreeDoNot)
{
    const double l2d = 0.9, l1 = 1.0;
    const double jA = 1.0 / kPanelR, jB = 1.0 / (kRsi + kThickness / 0.05 + kRse);
    const double iA = 0.2 * jA, iB = 0.15 * jB;
    const double upbpAB = 0.2 / kPanelR + 0.15 / kPanelR;
    {
        const MeshedSection section = meshSection(
            {{0.0, 0.2, panelMaterial()}, {0.2, 0.3, standard(0.2)}, {0.3, 0.45, standard(0.05)}});
        ParameterMap results{{"lf2d", l2d}, {"simulation_1", simulationEntry(section, l1, 3)}};
        const UfRun r = run(
            results, {element(0.0, 0.2), element(0.2, 0.3), element(0.3, 0.45, "10077_insulation_glazing")});
        ASSERT_TRUE(r.solved);
        EXPECT_NEAR(r.uf, (l2d - upbpAB) / 0.1, 1e-9);
        EXPECT_NEAR(r.psi, l1 - iA - iB - (l2d - upbpAB), 1e-9);
        EXPECT_NEAR(r.utj, (l1 - iA - iB) / 0.1, 1e-9);
        EXPECT_NEAR(r.psij, l1 - (0.2 + 0.05) * jA - (0.05 + 0.15) * jB, 1e-9);
        ASSERT_EQ(r.dp.size(), 2u);
    }
    {
        const MeshedSection section = meshSection({{0.0, 0.2, panelMaterial()},
                                                   {0.2, 0.3, standard(0.2)},
                                                   {0.3, 0.45, standard(0.05)},
                                                   {0.45, 0.55, panelMaterial()}});
        ParameterMap results{{"lf2d", l2d}, {"simulation_1", simulationEntry(section, l1, 4)}};
        const UfRun r = run(results, {element(0.0, 0.2), element(0.2, 0.3),
                                      element(0.3, 0.45, "10077_insulation_glazing"), element(0.45, 0.55)});
        ASSERT_TRUE(r.solved);
        const double upbp = upbpAB + 0.1 / kPanelR;
        EXPECT_NEAR(r.uf, (l2d - upbp) / 0.1, 1e-9);
        EXPECT_NEAR(r.psi, l1 - iA - iB - 0.1 * jA - (l2d - upbp), 1e-9);
        EXPECT_EQ(r.dp.size(), 3u);
        EXPECT_EQ(r.utj, kUntouched);
        EXPECT_EQ(r.psij, kUntouched);
    }
}

TEST(FrameUfTest, EntriesPairWithElementsInIndexOrder)
{
    // "__descriptor_name__" sorts before "element_0"; "element_10" before
    // "element_2" as text. Eleven frames of 0.01 m and a panel last.
    std::vector<Strip> strips;
    std::vector<ElementPtr> elements;
    for (int k = 0; k < 11; ++k)
    {
        strips.push_back({0.01 * k, 0.01 * (k + 1), standard(0.2)});
        elements.push_back(element(0.01 * k, 0.01 * (k + 1)));
    }
    strips.push_back({0.11, 0.31, panelMaterial()});
    elements.push_back(element(0.11, 0.31));
    const MeshedSection section = meshSection(strips);
    ParameterMap results{{"lf2d", 0.45}, {"simulation_1", simulationEntry(section, 0.5, 12)}};
    const UfRun r = run(results, elements);
    ASSERT_TRUE(r.solved);
    EXPECT_NEAR(r.bf, 0.11, 1e-12);
    EXPECT_NEAR(r.bp, 0.2, 1e-12);
    EXPECT_NEAR(r.uf, (0.45 - 0.2 / kPanelR) / 0.11, 1e-9);
    EXPECT_TRUE(ci::bparam("10077_insulation_panel", elementEntry(results, "simulation_1", "element_11")));
    EXPECT_NEAR(ci::dparam("length", elementEntry(results, "simulation_1", "element_11")), 0.2, 1e-12);
    EXPECT_NEAR(ci::dparam("length", elementEntry(results, "simulation_1", "element_2")), 0.01, 1e-12);
}

TEST(FrameUfTest, ElementsWithoutAResultMapCountNowhere)
{
    const MeshedSection section = meshSection(frameAndPanel());
    struct Case
    {
        const char* what;
        std::function<void(ParameterMap& entries)> edit;
        std::vector<ElementPtr> elements;
    };
    const ElementPtr frame = element(0.0, 0.1, "default", 0.01);
    const ElementPtr panel = element(0.1, 0.3);
    const ElementPtr extraFrame = element(0.0, 0.05, "default", 0.02);
    const std::vector<Case> cases{
        {"an entry that is not a parameter map",
         [](ParameterMap& e) { e["element_2"] = 3.0; },
         {frame, panel, extraFrame}},
        {"an element beyond the last entry", [](ParameterMap&) {}, {frame, panel, extraFrame}},
        {"an empty element pointer",
         [](ParameterMap& e) { e["element_2"] = ParameterMap(); },
         {frame, panel, nullptr}},
    };
    for (const Case& c : cases)
    {
        ParameterMap results{{"lf2d", 0.45}, {"simulation_1", simulationEntry(section, 0.5, 2)}};
        c.edit(nested(nested(nested(results, "simulation_1"), "advanced_results"), "elements_1"));
        const UfRun r = run(results, c.elements);
        ASSERT_TRUE(r.solved) << c.what;
        EXPECT_NEAR(r.bf, 0.1, 1e-12) << c.what;
        EXPECT_NEAR(r.bp, 0.2, 1e-12) << c.what;
        EXPECT_NEAR(r.psi, 0.5 - 0.45 - 0.01, 1e-9) << c.what << ": only the counted element's psi";
    }
}

TEST(FrameUfTest, PanelWithoutLayersHasNoConductance)
{
    // The panel element's line misses the section: nothing to cut, R = 0.
    const MeshedSection section = meshSection(frameAndPanel());
    ParameterMap results{{"lf2d", 0.45}, {"simulation_1", simulationEntry(section, 0.5, 2)}};
    auto away = element(0.1, 0.3, "10077_insulation_glazing");
    away->setV1({5.0, 0.1}, 0);
    away->setV2({5.0, 0.3}, 0);
    const UfRun r = run(results, {element(0.0, 0.1), away});
    ASSERT_TRUE(r.solved);
    EXPECT_NEAR(r.bp, 0.2, 1e-12);
    EXPECT_NEAR(r.uf, 0.45 / 0.1, 1e-9);
}

TEST(FrameUfTest, FlowsSimulationDecidesThePanelAndSimulation1GivesItsFlow)
{
    // simulation_1 ran with glass (λ 1.0) where the flows simulation had the
    // panel: the panel is recognised on the flows result, Up·bp comes from its
    // cut, I from simulation_1's.
    const MeshedSection panelled = meshSection(frameAndPanel());
    const MeshedSection glazed = meshSection({{0.0, 0.1, standard(0.2)}, {0.1, 0.3, standard(1.0)}});
    const double l2d = 0.45, l1 = 0.6;
    ParameterMap results{{"lf2d", l2d},
                         {"simulation_1", simulationEntry(glazed, l1, 2)},
                         {"simulation_0", simulationEntry(panelled, 0.0, 2, "dew")},
                         {"simulation_2", simulationEntry(panelled, 0.0, 2, "flows")},
                         {"simulation_3", simulationEntry(glazed, 0.0, 0, "flows")}};
    const UfRun r = run(results, {element(0.0, 0.1), element(0.1, 0.3)});
    ASSERT_TRUE(r.solved);
    const double upbp = 0.2 / kPanelR;
    const double i = 0.2 / (kRsi + kThickness / 1.0 + kRse);
    EXPECT_NEAR(r.uf, (l2d - upbp) / 0.1, 1e-9);
    EXPECT_NEAR(r.psi, l1 - i - (l2d - upbp), 1e-9);
    EXPECT_TRUE(ci::bparam("10077_insulation_panel", elementEntry(results, "simulation_2", "element_1")));
    EXPECT_FALSE(ci::bparam("10077_insulation_panel", elementEntry(results, "simulation_1", "element_1")));
    EXPECT_TRUE(elementEntry(results, "simulation_0", "element_1").empty()) << "not the flows simulation";

    // Without simulation_1's element results, I comes from the flows result.
    nested(nested(results, "simulation_1"), "advanced_results").clear();
    const UfRun alone = run(results, {element(0.0, 0.1), element(0.1, 0.3)});
    ASSERT_TRUE(alone.solved);
    EXPECT_NEAR(alone.psi, l1 - upbp - (l2d - upbp), 1e-9);
}

} // namespace
} // namespace Veltrin::test::frame_uf_test
