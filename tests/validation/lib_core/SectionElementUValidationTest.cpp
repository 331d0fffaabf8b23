// Source: EN ISO 6946:2017, clauses 6.7.1 and 6.7.2: the total thermal
// resistance of a plane construction of thermally homogeneous layers is
// R_T = R_si + R_1 + R_2 + ... + R_n + R_se with R_j = d_j/λ_j (clause 6.2), and
// its thermal transmittance is U = 1/R_T. The expected U below is computed
// from the layer thicknesses, conductivities and the surface resistances given
// to the two boundaries; the section element's cut of the same wall, drawn as
// three adjacent regions, must give the same U.

#include "SectionCutInst.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace section_element_u_validation
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Vec = Graph::vec2_t;
using ci::ParameterMap;

TEST(SectionElementUValidation, PlaneThreeLayerWall)
{
    const double rsi = 0.13, rse = 0.04;
    const double d[3] = {0.015, 0.24, 0.08};
    const double lambda[3] = {0.7, 0.9, 0.035};

    Graph graph(Vec(2, 2), false);
    std::vector<Graph::Cycle*> cycles;
    double x = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        Graph::Cycle* c =
            graph.addCycle({Vec(x, 0), Vec(x + d[i], 0), Vec(x + d[i], 1), Vec(x, 1)}, nullptr);
        hc::Material m;
        m.m_conductivity = {lambda[i], lambda[i], lambda[i]};
        graph.updateCycle(c, m);
        cycles.push_back(c);
        x += d[i];
    }
    for (Graph::Arch* a : cycles.front()->getArches())
        if (a->v1.x == 0.0 && a->v2.x == 0.0)
            a->boundaryID = 0;
    for (Graph::Arch* a : cycles.back()->getArches())
        if (std::fabs(a->v1.x - x) < 1e-15 && std::fabs(a->v2.x - x) < 1e-15)
            a->boundaryID = 1;

    const auto air = [](int id, double r)
    {
        return ParameterMap{{"id", id},
                            {"name", std::wstring(L"air")},
                            {"type", std::string("environment_air")},
                            {"glaser_surface_resistance_type", std::string("fixed")},
                            {"glaser_surface_resistance", r}};
    };
    const auto solver = boost::make_shared<hc::BoundarySolver>(
        ParameterMap{}, std::vector<ParameterMap>{air(0, rsi), air(1, rse)}, ParameterMap{}, ParameterMap{},
        ParameterMap{}, nullptr, hc::BoundarySolver::ConnectedTest(), hc::BoundarySolver::UsedTest(), "flows", L"",
        false);
    const hc::BoundarySolverSection simulation(solver);

    auto element = boost::make_shared<hc::SectionElement>();
    element->setV1({0.2, 0.0}, 0);
    element->setV2({0.2, 1.0}, 0);
    element->m_width = 0.6;
    double total = 0.0;
    int first = -1, last = -1, drying = -1;
    std::vector<std::wstring> names;
    std::vector<double> thickness, resistance, mu;
    std::vector<std::pair<double, double>> interval;
    std::vector<hc::Material> materials;
    hc::solveSectionElement(element, simulation, graph, false, total, first, last, names, thickness, interval,
                            resistance, mu, materials, drying);
    std::vector<double> perLength;
    double u = 0.0;
    hc::solveSectionElement(element, total, perLength, u);

    const double expected = 1.0 / (rsi + d[0] / lambda[0] + d[1] / lambda[1] + d[2] / lambda[2] + rse);
    EXPECT_NEAR(u, expected, 1e-12 * expected);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
}

} // namespace section_element_u_validation
