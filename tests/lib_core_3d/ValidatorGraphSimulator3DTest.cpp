// The 3D driver's pieces that need no project: the element budget of a step,
// the reference-flow change, the boundary tests on a boundary mesh, the
// section-element descriptor, and point sampling of a result on the model
// surface.

#include "Analysis3DTestSupport.h"
#include "ValidatorGraphInst.h"

#include "heat_conduction_3d/ConnectedBoundaries.h"
#include "heat_conduction_3d/SectionElement.h"
#include "heat_conduction_3d/SimulationResultPointSampling.h"
#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace ci::test3d;
using Driver = ci::heat_conduction_3d::ValidatorGraphSimulator3D;
using ci::heat_conduction_3d::maxElements3D;

TEST(ValidatorGraphSimulator3DTest, ElementBudgetsFollowTheStepAndTheOrder)
{
    const struct
    {
        const char* name;
        int order;
        std::size_t tets;
        int step, steps, refSteps;
        bool high;
        int expected;
    } cases[] = {
        {"first step: base 8000, L 4000", 0, 5000, 0, 3, 3, false, 12000},
        {"order 2, step 2, 3000 tets: L = 7200", 2, 3000, 2, 3, 3, false, 21600},
        {"order 0, step 1: L = min(2n, 8000)", 0, 100000, 1, 3, 3, false, 24000},
        {"one step, 10 refinement steps: k = 10", 0, 1000, 0, 1, 10, false, 12000},
        {"one step, 10 refinement steps, large mesh", 0, 100000, 0, 1, 10, false, 120000},
        {"the cap of order 0", 0, 1000000, 5, 6, 6, false, 120000},
        {"the high-quality mesh triples after the cap", 0, 1000000, 5, 6, 6, true, 360000},
        {"order 1: base 32000, cap 800000", 1, 1000000, 4, 6, 6, false, 768000},
        {"order 2: cap 500000", 2, 1000000, 6, 8, 8, false, 500000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maxElements3D(c.order, c.tets, c.step, c.steps, c.refSteps, c.high), c.expected) << c.name;
}

TEST(ValidatorGraphSimulator3DTest, ReferenceFlowChangeOfTheLastTwoSteps)
{
    EXPECT_DOUBLE_EQ(ci::heat_conduction_3d::referenceFlowChange3D({}), 1.0);
    EXPECT_DOUBLE_EQ(ci::heat_conduction_3d::referenceFlowChange3D({4.0}), 1.0);
    EXPECT_DOUBLE_EQ(ci::heat_conduction_3d::referenceFlowChange3D({4.0, 4.0}), 0.0);
    EXPECT_DOUBLE_EQ(ci::heat_conduction_3d::referenceFlowChange3D({0.0, 0.0}), 1.0);
    EXPECT_DOUBLE_EQ(ci::heat_conduction_3d::referenceFlowChange3D({9.0, 10.0, 12.0}), 2.0 / 12.0);
}

// Four triangles: 0 and 1 share an edge, 2 touches 1 at one vertex, 3 is apart.
boost::shared_ptr<BoundaryMesh> fourTriangles(const std::vector<int>& ids)
{
    auto mesh = boost::make_shared<BoundaryMesh>();
    mesh->positions = {V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(1, 1, 0), V3(2, 1, 0),
                       V3(2, 2, 0), V3(5, 5, 0), V3(6, 5, 0), V3(5, 6, 0)};
    const std::vector<std::vector<int>> corners{{0, 1, 2}, {1, 3, 2}, {3, 4, 5}, {6, 7, 8}};
    for (std::size_t t = 0; t < corners.size(); ++t)
    {
        BoundaryMesh::triangle_t triangle;
        triangle.node_indices = corners[t];
        triangle.data.boundary_id = ids[t];
        mesh->triangles.push_back(triangle);
    }
    return mesh;
}

TEST(ValidatorGraphSimulator3DTest, BoundaryTestsAnswerFromTheMeshOfTheRun)
{
    const auto driver =
        boost::make_shared<Driver>(boost::make_shared<const ci::heat_conduction_2d::ClimaticCountryList>());
    const auto mesh = fourTriangles({5, 2, 7, -1});
    EXPECT_TRUE(driver->connectedBoundaries(mesh, 5, 5)) << "a boundary touches itself";
    EXPECT_TRUE(driver->connectedBoundaries(mesh, 9, 9)) << "even one that does not exist";
    EXPECT_TRUE(driver->connectedBoundaries(mesh, 5, 2));
    EXPECT_TRUE(driver->connectedBoundaries(mesh, 2, 5));
    EXPECT_TRUE(driver->connectedBoundaries(mesh, 2, 7)) << "one shared vertex";
    EXPECT_FALSE(driver->connectedBoundaries(mesh, 5, 7));
    EXPECT_FALSE(driver->connectedBoundaries(mesh, -1, 5));
    EXPECT_FALSE(driver->connectedBoundaries(mesh, 40, 5));
    EXPECT_TRUE(driver->usedBoundary(mesh, -1));
    EXPECT_TRUE(driver->usedBoundary(mesh, 7));
    EXPECT_FALSE(driver->usedBoundary(mesh, 3)) << "an id on no triangle";

    std::vector<std::set<int>> table;
    ci::heat_conduction_3d::connectedBoundaries(mesh, std::vector<bool>{false, false, true}, table);
    ASSERT_EQ(table.size(), 8u);
    EXPECT_TRUE(table[5].empty()) << "boundary 2 is excluded";
    EXPECT_EQ(table[7], std::set<int>());
}

TEST(ValidatorGraphSimulator3DTest, ASectionElementDescriptorShowsItsCoefficientRows)
{
    const auto element = boost::make_shared<ci::heat_conduction_3d::SectionElementLinear>();
    const ci::ParameterMap descriptor = Driver::getBridgeSectionElementOutDescriptors(element);
    EXPECT_EQ(boost::any_cast<std::string>(descriptor.at("bind")), "element");
    EXPECT_EQ(descriptor.count("__tag__"), 0u);
    const auto& rows = boost::any_cast<const ci::DescriptorList&>(descriptor.at("parameter_map"));
    ASSERT_GE(rows.size(), 2u);
    for (const auto& row : rows)
    {
        const std::string bind = boost::any_cast<std::string>(row.at("bind"));
        EXPECT_NE(bind, "name");
        EXPECT_NE(bind, "locked");
        EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(row.at("span")), ci::math::vec2<int>(1, 4));
        EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(row.at("unit_size")), ci::math::vec2<int>(54, -1));
    }
    const auto& l = rows[rows.size() - 2];
    EXPECT_EQ(boost::any_cast<std::string>(l.at("bind")), "l");
    EXPECT_EQ(boost::any_cast<std::wstring>(l.at("unit")), L"W/K");
    EXPECT_EQ(boost::any_cast<std::string>(l.at("__tag__")), "l") << "narrow";
    EXPECT_EQ(boost::any_cast<std::wstring>(l.at("name")), element->m_valueName + L"xL");
    EXPECT_FALSE(boost::any_cast<bool>(rows.back().at("visible")));
}

// A 1 m cube of conductivity 2 with T = 3 + 4x − 2y + 5z, linear and quadratic.
TEST(ValidatorGraphSimulator3DTest, SamplesAreTakenOnTheNearestBoundaryFace)
{
    loadMathLibrary();
    const auto field = [](const V3& p) { return 3.0 + 4.0 * p.x - 2.0 * p.y + 5.0 * p.z; };
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(order);
        const auto data = meshBoxes(
            BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"Block", 2.0)}),
            makeSolver({{"adiabatic", 0.0, 0.0}, {"adiabatic", 0.0, 0.0}, {"adiabatic", 0.0, 0.0}}), order);
        const auto result = resultOf(*data, field);
        EXPECT_EQ(result->getNumC(), order == 1 ? 4 : 10);
        EXPECT_DOUBLE_EQ(ci::heat_conduction_3d::getWorldThreshold(*data), 0.0002) << "mean extent below 2";
        double threshold = 0.0;
        ci::heat_conduction_3d::adjustThreshold(*data, threshold);
        EXPECT_DOUBLE_EQ(threshold, 0.0002);
        threshold = 0.5;
        ci::heat_conduction_3d::adjustThreshold(*data, threshold);
        EXPECT_DOUBLE_EQ(threshold, 0.005);

        bool ok = false;
        // On the face x = 1 (a side face), slightly inside: projected onto x = 1.
        const V3 p(1.0 - 1e-5, 0.3, 0.6);
        EXPECT_NEAR(ci::heat_conduction_3d::sampleResultTemperature(p, 0.0, data, result, &ok),
                    field(V3(1.0, 0.3, 0.6)), 1e-9);
        EXPECT_TRUE(ok);
        // |q| = λ |∇T| = 2 · √(16 + 4 + 25).
        EXPECT_NEAR(ci::heat_conduction_3d::sampleResultFlow(p, 0.0, data, result, &ok),
                    2.0 * std::sqrt(45.0), 1e-9);
        // Outside the mesh: no tetrahedron, no face, no sample.
        EXPECT_DOUBLE_EQ(
            ci::heat_conduction_3d::sampleResultTemperature(V3(5.0, 5.0, 5.0), 0.0, data, result, &ok), 0.0);
        EXPECT_FALSE(ok);
        // A uniform field has no flux.
        const auto uniform = resultOf(*data, [](const V3&) { return 7.0; });
        EXPECT_DOUBLE_EQ(ci::heat_conduction_3d::sampleResultFlow(p, 0.0, data, uniform, &ok), 0.0);
        EXPECT_TRUE(ok);
    }
}

} // namespace
