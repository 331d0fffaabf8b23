#pragma once

// Small solved sections for the result rendering-data tests, built in code: regions of a boundary
// graph meshed as the program meshes them, results of known fields on their nodes (first order, or
// second order with the middle nodes), and analyses whose records the tests set by hand.

#include "SimulationAnalisysInst.h"
#include "SimulationCacheItemInst.h"
#include "SimulationDataInst.h"
#include "SimulationRenderingDataManagerInst.h"
#include "SimulationResultInst.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <list>
#include <vector>

namespace result_rendering_fixtures
{

namespace hc = ci::heat_conduction_2d;
using Graph = ci::geometry::BoundaryGraph2D;
using Mesh = hc::SimulationData2D;
using Result = hc::SimulationResult<double>;
using Analysis = hc::SimulationAnalysis2D;
using Manager = hc::SimulationRenderingDataManager2D;
using Vec = ci::math::vec2<double>;
using Field = std::function<double(const Vec&)>;
using Colour = ci::math::vec4<float>;

// The field on the mesh nodes (and, for second order, on the middle nodes), made ready as a
// simulation step makes it.
inline boost::shared_ptr<Result> fieldResult(const Mesh& mesh, int degree, const Field& field)
{
    std::vector<Vec> points = mesh.getPositions();
    if (degree == 2)
    {
        std::vector<int> nodeMap;
        hc::MiddleNodeEdgeMap edges;
        std::vector<std::vector<unsigned>> extra;
        hc::generateMiddleNodes(2, mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), nodeMap, edges,
                                points, extra, false);
    }
    std::vector<double> t;
    for (const Vec& p : points)
        t.push_back(field(p));
    auto made = boost::make_shared<Result>(degree, 0.0, t, false);
    made->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return made;
}

inline hc::Material material(double lambdaX, double lambdaY, double thickness = 0.0)
{
    hc::Material m;
    m.m_bIsotropic = lambdaX == lambdaY;
    m.m_conductivity = ci::math::vec3<double>(lambdaX, lambdaY, lambdaX);
    m.m_dThickness = thickness;
    return m;
}

inline std::list<Vec> rect(double x0, double y0, double x1, double y1)
{
    return {Vec(x0, y0), Vec(x1, y0), Vec(x1, y1), Vec(x0, y1)};
}

// Regions added in order, meshed once on first use.
struct Section
{
    boost::shared_ptr<Graph> graph = boost::make_shared<Graph>();
    boost::shared_ptr<Mesh> mesh;

    Section& add(const std::list<Vec>& corners, const hc::Material& m)
    {
        auto* cycle = graph->addCycle(corners, nullptr);
        EXPECT_NE(cycle, nullptr);
        if (cycle != nullptr)
            graph->updateCycle(cycle, m);
        return *this;
    }
    Section& build(const boost::shared_ptr<hc::BoundarySolver>& solver = {})
    {
        mesh = boost::make_shared<Mesh>(graph, solver, hc::Material::FlowHorizontal,
                                        hc::Material::ConvectionRadiation, false);
        return *this;
    }

    // The field on the mesh nodes (and, for second order, on the middle nodes), made ready as a
    // simulation step makes it.
    boost::shared_ptr<Result> result(int degree, const Field& field) const
    {
        return fieldResult(*mesh, degree, field);
    }
};

// A unit square of one material.
inline Section square(double lambda = 1.0)
{
    Section s;
    s.add(rect(0, 0, 1, 1), material(lambda, lambda));
    s.build();
    return s;
}

// n x n unit squares of one material; with `hole` the centre square of an odd n is left out, so the
// mesh has a hole.
inline Section grid(int n, double lambda, bool hole = false)
{
    Section s;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (!(hole && i == n / 2 && j == n / 2))
                s.add(rect(i, j, i + 1, j + 1), material(lambda, lambda));
    s.build();
    return s;
}

inline boost::shared_ptr<Analysis> emptyAnalysis()
{
    return boost::make_shared<Analysis>();
}

inline ci::ParameterMap globalAnalysis(double minT, double maxT, double minFlux = 0.0, double maxFlux = 0.0)
{
    return {{"min_t", minT}, {"max_t", maxT}, {"min_flux", minFlux}, {"max_flux", maxFlux}};
}

struct ManagerSetup
{
    ci::ParameterMap global;
    Manager::Settings temperature;
    Manager::Settings flow;
    Manager::CondensationSettings condensation;
    std::vector<Manager::IsothermSettings> isotherms;
    std::vector<Manager::IsothermSettings> condensationIsotherms;
    double graphsHeight = 0.1;
};

inline void initManager(Manager& manager, const Section& section, const boost::shared_ptr<Result>& result,
                        const boost::shared_ptr<Analysis>& analysis, const ManagerSetup& setup)
{
    manager.init(section.mesh, result, analysis, setup.global, setup.graphsHeight, ci::ParameterMap{},
                 setup.temperature, setup.flow, 0.01, 0.02, setup.isotherms, setup.condensation,
                 setup.condensationIsotherms, Manager::TemperatureSampler());
}

inline Colour temperatureColour(double x)
{
    Colour c;
    hc::SimulationRenderingDataManagerBase<double>::getTemperatureGradientColor(x, c);
    return c;
}

inline Colour flowColour(double x)
{
    Colour c;
    hc::SimulationRenderingDataManagerBase<double>::getFlowGradientColor(x, c);
    return c;
}

inline void expectSameColour(const Colour& actual, const Colour& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

} // namespace result_rendering_fixtures
