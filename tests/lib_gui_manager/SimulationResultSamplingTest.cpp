// Point sampling of a solved 2D result: fields that the result's polynomials hold exactly are sampled
// back at arbitrary points, and the heat-flux density is |λ∘∇T| of the region's conductivity.

#include "ResultRenderingFixtures.h"
#include "SimulationResultGUIManager.h"

#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <list>
#include <vector>

namespace result_sampling_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::heat_conduction_2d::SimulationResultGUIManager;
using Mesh = SimulationResultGUIManager::Mesh;
using Result = SimulationResultGUIManager::Result;
using Graph = SimulationResultGUIManager::BoundaryGraph;
using Vec = ci::math::vec2<double>;
using Field = std::function<double(const Vec&)>;

// A 2 m x 1 m section: conductivity (1, 1) left of x = 1, (2, 3) right of it.
struct Section
{
    boost::shared_ptr<Graph> graph = boost::make_shared<Graph>();
    boost::shared_ptr<Mesh> mesh;

    Section()
    {
        add({Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, Vec(1, 1));
        add({Vec(1, 0), Vec(2, 0), Vec(2, 1), Vec(1, 1)}, Vec(2, 3));
        mesh =
            boost::make_shared<Mesh>(graph, boost::shared_ptr<hc::BoundarySolver>(),
                                     hc::Material::FlowHorizontal, hc::Material::ConvectionRadiation, false);
    }
    void add(const std::list<Vec>& corners, const Vec& conductivity)
    {
        hc::Material m;
        m.m_bIsotropic = false;
        m.m_conductivity = ci::math::vec3<double>(conductivity.x, conductivity.y, 1.0);
        auto* cycle = graph->addCycle(corners, nullptr);
        ASSERT_NE(cycle, nullptr);
        graph->updateCycle(cycle, m);
    }

    boost::shared_ptr<Result> result(int degree, const Field& field) const
    {
        return result_rendering_fixtures::fieldResult(*mesh, degree, field);
    }
};

struct Case
{
    const char* name;
    int degree;
    Field field;
    // The gradient of the field.
    std::function<Vec(const Vec&)> gradient;
};

TEST(SimulationResultSamplingTest, FieldsHeldExactlyAreSampledBack)
{
    const Section section;
    const std::vector<Case> cases = {
        {"linear", 1, [](const Vec& p) { return 20.0 - 15.0 * p.x + 4.0 * p.y; },
         [](const Vec&) { return Vec(-15.0, 4.0); }},
        {"quadratic", 2, [](const Vec& p) { return p.x * p.x - 3.0 * p.x * p.y + 2.0 * p.y * p.y + p.y; },
         [](const Vec& p) { return Vec(2.0 * p.x - 3.0 * p.y, -3.0 * p.x + 4.0 * p.y + 1.0); }},
    };
    const std::vector<Vec> points = {Vec(0.25, 0.5),  Vec(0.9, 0.1), Vec(1.5, 0.75),
                                     Vec(1.99, 0.01), Vec(0.5, 0.0), Vec(1.3, 1.0)};
    for (const Case& c : cases)
    {
        const auto result = section.result(c.degree, c.field);
        for (const Vec& p : points)
        {
            bool found = false;
            EXPECT_NEAR(
                SimulationResultGUIManager::sampleTemperature(p, section.mesh, result, section.graph, &found),
                c.field(p), 1e-9)
                << c.name << " at " << p.x << ", " << p.y;
            EXPECT_TRUE(found);
            const Vec k = p.x < 1.0 ? Vec(1, 1) : Vec(2, 3);
            const Vec g = c.gradient(p);
            EXPECT_NEAR(
                SimulationResultGUIManager::sampleFlow(p, section.mesh, result, section.graph, &found),
                std::hypot(k.x * g.x, k.y * g.y), 1e-8)
                << c.name << " at " << p.x << ", " << p.y;
            EXPECT_TRUE(found);
        }
    }
}

TEST(SimulationResultSamplingTest, PointsOutsideTheSectionOrWithoutAResultGiveNothing)
{
    const Section section;
    const auto result = section.result(1, [](const Vec& p) { return 5.0 + p.x; });
    for (const Vec& p : {Vec(-0.1, 0.5), Vec(2.5, 0.5), Vec(1.0, 1.2)})
    {
        bool found = true;
        EXPECT_EQ(
            SimulationResultGUIManager::sampleTemperature(p, section.mesh, result, section.graph, &found),
            0.0);
        EXPECT_FALSE(found);
        found = true;
        EXPECT_EQ(SimulationResultGUIManager::sampleFlow(p, section.mesh, result, section.graph, &found),
                  0.0);
        EXPECT_FALSE(found);
    }
    bool found = true;
    EXPECT_EQ(SimulationResultGUIManager::sampleTemperature(
                  Vec(0.5, 0.5), section.mesh, boost::make_shared<Result>(), section.graph, &found),
              0.0)
        << "an unsolved result";
    EXPECT_FALSE(found);
    EXPECT_EQ(SimulationResultGUIManager::sampleTemperature(Vec(0.5, 0.5), nullptr, result, section.graph),
              0.0);
    EXPECT_EQ(SimulationResultGUIManager::sampleFlow(Vec(0.5, 0.5), section.mesh, nullptr, section.graph),
              0.0);
}

} // namespace
} // namespace result_sampling_test
