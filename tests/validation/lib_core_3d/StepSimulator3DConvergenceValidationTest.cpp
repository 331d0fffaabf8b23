// Adaptive refinement of a 3D steady step, the test playing the driver: steady
// step, refinement of a copy of the mesh to the step's volume limits, next
// step. The domain is the L-shaped section (−1, 1)² without [0, 1] × [−1, 0]
// extruded along z, its whole boundary held at T = r^(2/3)·sin(2θ/3), the
// classical re-entrant corner singularity (Strang & Fix, An Analysis of the
// Finite Element Method, ch. 8; Verfürth, A Review of A Posteriori Error
// Estimation, 1996, example 1.4). T does not depend on z, so it is harmonic in
// the prism too; its gradient grows like r^(−1/3) at the re-entrant edge,
// which the limits must grade the mesh towards. The error is the energy norm
// ‖∇(T − T_h)‖ (unit conductivity) by a degree-2 rule on every tetrahedron.

#include "../../lib_core_3d/Analysis3DTestSupport.h"

#include "StepSimulators3DInst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <vector>

namespace
{

using namespace ci::test3d;

constexpr double kPi = 3.14159265358979323846;

// One prism over a polygon (counter-clockwise, star-shaped from its first
// corner) from z = 0 to z = h, every face of boundary id 0.
boost::shared_ptr<BoundaryMesh> prism(const std::vector<V3>& footprint, double h, const Material& m)
{
    auto mesh = boost::make_shared<BoundaryMesh>();
    const int n = static_cast<int>(footprint.size());
    for (const double z : {0.0, h})
        for (const V3& p : footprint)
            mesh->positions.push_back(V3(p.x, p.y, z));
    BoundaryMesh::volume_t volume;
    volume.data = m;
    const auto add = [&](int a, int b, int c)
    {
        BoundaryMesh::triangle_t triangle;
        triangle.node_indices = {a, b, c};
        triangle.data.boundary_id = 0;
        volume.indices.push_back(static_cast<int>(mesh->triangles.size()));
        mesh->triangles.push_back(triangle);
    };
    for (int k = 1; k + 1 < n; ++k)
    {
        add(0, k + 1, k);         // bottom, facing down
        add(n, n + k, n + k + 1); // top, facing up
    }
    for (int k = 0; k < n; ++k)
    {
        const int j = (k + 1) % n;
        add(k, j, n + j);
        add(k, n + j, n + k);
    }
    mesh->volumes.push_back(volume);
    ci::geometry::initMeshTopology(mesh->volumes, mesh->triangles, mesh->edges, mesh->nodes);
    return mesh;
}

double angleOf(const V3& p)
{
    const double theta = std::atan2(p.y, p.x);
    return theta < 0.0 ? theta + 2.0 * kPi : theta;
}

double exact(const V3& p)
{
    const double r = std::hypot(p.x, p.y);
    return std::pow(r, 2.0 / 3.0) * std::sin(2.0 * angleOf(p) / 3.0);
}

V3 exactGradient(const V3& p)
{
    const double r = std::hypot(p.x, p.y);
    const double theta = angleOf(p);
    const double s = 2.0 / 3.0 * std::pow(r, -1.0 / 3.0);
    return V3(-s * std::sin(theta / 3.0), s * std::cos(theta / 3.0), 0.0);
}

// ∫ |g − ∇T|² over the tetrahedron p by a degree-2 rule on each of its
// eight midpoint children, `depth` times over (the integrand is singular at
// the re-entrant edge); g(x) is the computed gradient at x.
template <class Gradient> double squaredError(const std::array<V3, 4>& p, const Gradient& g, int depth)
{
    if (depth > 0)
    {
        const auto mid = [&](int i, int j) { return (p[std::size_t(i)] + p[std::size_t(j)]) * 0.5; };
        const V3 m01 = mid(0, 1), m02 = mid(0, 2), m03 = mid(0, 3), m12 = mid(1, 2), m13 = mid(1, 3),
                 m23 = mid(2, 3);
        const std::array<std::array<V3, 4>, 8> children{{{p[0], m01, m02, m03},
                                                         {m01, p[1], m12, m13},
                                                         {m02, m12, p[2], m23},
                                                         {m03, m13, m23, p[3]},
                                                         {m01, m02, m03, m13},
                                                         {m01, m02, m12, m13},
                                                         {m02, m03, m13, m23},
                                                         {m02, m12, m13, m23}}};
        double sum = 0.0;
        for (const auto& child : children)
            sum += squaredError(child, g, depth - 1);
        return sum;
    }
    const double a = 0.5854101966249685, b = 0.1381966011250105;
    const double volume = std::fabs((p[1] - p[0]).dot((p[2] - p[0]).cross(p[3] - p[0]))) / 6.0;
    double sum = 0.0;
    for (std::size_t q = 0; q < 4; ++q)
    {
        V3 x(0.0, 0.0, 0.0);
        for (std::size_t k = 0; k < 4; ++k)
            x += p[k] * (k == q ? a : b);
        const V3 d = g(x) - exactGradient(x);
        sum += volume / 4.0 * d.dot(d);
    }
    return sum;
}

// ‖∇(T − T_h)‖: T_h is linear on each tetrahedron of order 1, and on order 2
// quadratic through its corners and the mid-edge nodes (found by position).
double energyError(const SimulationMesh& mesh, const std::vector<double>& t, int order)
{
    double sum = 0.0;
    for (const auto& volume : mesh.volumes)
    {
        std::array<V3, 4> p;
        std::array<double, 4> value;
        for (int k = 0; k < 4; ++k)
        {
            const int node =
                mesh.triangles[static_cast<std::size_t>(volume.indices[static_cast<std::size_t>(k)])]
                    .node_indices[0];
            p[static_cast<std::size_t>(k)] = mesh.positions[static_cast<std::size_t>(node)];
            value[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(node)];
        }
        // The barycentric gradients, by the inverse Jacobian's rows.
        const V3 e1 = p[1] - p[0], e2 = p[2] - p[0], e3 = p[3] - p[0];
        const double det = e1.dot(e2.cross(e3));
        std::array<V3, 4> dl;
        dl[1] = e2.cross(e3) / det;
        dl[2] = e3.cross(e1) / det;
        dl[3] = e1.cross(e2) / det;
        dl[0] = (dl[1] + dl[2] + dl[3]) * -1.0;
        const auto lambda = [&](const V3& x)
        {
            const V3 d = x - p[0];
            std::array<double, 4> l{0.0, dl[1].dot(d), dl[2].dot(d), dl[3].dot(d)};
            l[0] = 1.0 - l[1] - l[2] - l[3];
            return l;
        };
        // Mid-edge values: edge (i, j) at the node whose position is its middle.
        std::array<std::array<double, 4>, 4> mid{};
        if (order == 2)
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t j = i + 1; j < 4; ++j)
                {
                    const V3 middle = (p[i] + p[j]) * 0.5;
                    bool found = false;
                    for (const int node : volume.data.second_order_nodes)
                    {
                        const V3 offset = mesh.positions[static_cast<std::size_t>(node)] - middle;
                        if (offset.dot(offset) < 1e-24)
                        {
                            mid[i][j] = t[static_cast<std::size_t>(node)];
                            found = true;
                        }
                    }
                    EXPECT_TRUE(found) << "a mid-edge node of a quadratic tetrahedron";
                }
        const auto gradient = [&](const V3& x)
        {
            V3 g(0.0, 0.0, 0.0);
            if (order == 1)
            {
                for (std::size_t i = 0; i < 4; ++i)
                    g += dl[i] * value[i];
                return g;
            }
            const auto l = lambda(x);
            for (std::size_t i = 0; i < 4; ++i)
            {
                g += dl[i] * ((4.0 * l[i] - 1.0) * value[i]);
                for (std::size_t j = i + 1; j < 4; ++j)
                    g += (dl[j] * l[i] + dl[i] * l[j]) * (4.0 * mid[i][j]);
            }
            return g;
        };
        // Finer where the gradient is singular.
        const bool nearEdge = std::min({std::hypot(p[0].x, p[0].y), std::hypot(p[1].x, p[1].y),
                                        std::hypot(p[2].x, p[2].y), std::hypot(p[3].x, p[3].y)}) < 0.1;
        sum += squaredError(p, gradient, nearEdge ? 2 : 0);
    }
    return std::sqrt(sum);
}

// Tetrahedra whose centroid lies within `radius` of the re-entrant edge, as a share of all.
double shareNearTheEdge(const SimulationMesh& mesh, double radius)
{
    std::size_t near = 0;
    for (const auto& volume : mesh.volumes)
    {
        V3 c(0.0, 0.0, 0.0);
        for (int k = 0; k < 4; ++k)
            c += corner(mesh, volume, k) * 0.25;
        near += std::hypot(c.x, c.y) < radius;
    }
    return static_cast<double>(near) / static_cast<double>(mesh.volumes.size());
}

// One steady step of the adaptive run: its mesh's size, true error and
// grading, and how closely the refinement that made the next mesh met the
// limits of this step.
struct StepRecord
{
    std::size_t tetrahedra = 0;
    std::size_t nodes = 0;
    double error = 0.0;
    double share = 0.0;
    // Tetrahedra of the next mesh larger than the limit of the tetrahedron of
    // this mesh that holds their centroid, as a share of the next mesh.
    double overLimit = 0.0;
};

double shareOverLimit(const SimulationData& before, const std::vector<double>& limits,
                      const SimulationMesh& after)
{
    std::size_t over = 0;
    for (const auto& volume : after.volumes)
    {
        V3 c(0.0, 0.0, 0.0);
        for (int k = 0; k < 4; ++k)
            c += corner(after, volume, k) * 0.25;
        const int parent = before.getTetID(SimulationData::vec3_t(c.x, c.y, c.z), 1e-9);
        over += parent >= 0 &&
                std::fabs(signedTetVolume(after, volume)) > limits[static_cast<std::size_t>(parent)] * 1.01;
    }
    return static_cast<double>(over) / static_cast<double>(after.volumes.size());
}

// `steps` steady steps of the given order with the refinements in between,
// each to the element budget `cap`, from a mesh refined to `initialLimit` (m³).
std::vector<StepRecord> runAdaptive(int steps, int cap, int order = 1, double initialLimit = 2e-3)
{
    loadMathLibrary();
    const std::vector<V3> footprint = {V3(0, 0, 0),  V3(1, 0, 0),   V3(1, 1, 0),
                                       V3(-1, 1, 0), V3(-1, -1, 0), V3(0, -1, 0)};
    auto solver = makeSolver({{"fixed_temperature", 0.0, 0.0}});
    setTemperatureField(*solver, 1, exact);
    auto data = boost::make_shared<SimulationData>(order, prism(footprint, 0.25, material(L"Unit", 1.0)),
                                                   solver, Material::FlowNone,
                                                   Material::HeatTransmissionDefault, 1000.0, false);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), initialLimit), noAnalysis(), 1000000);

    boost::shared_ptr<ci::heat_conduction_2d::StepSimulatorBase<double>> simulator;
    if (order == 1)
        simulator = boost::make_shared<ci::heat_conduction_3d::LinearStepSimulator>();
    else
        simulator = boost::make_shared<ci::heat_conduction_3d::QuadraticStepSimulator>();
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>> result;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<double>> analysis =
        boost::make_shared<Analysis>();
    auto previous = data;
    std::vector<StepRecord> records;
    for (int step = 0; step < steps; ++step)
    {
        SCOPED_TRACE(testing::Message() << "step " << step);
        ci::heat_conduction_2d::StepSimulatorInput<double> in;
        in.simulationData = data;
        in.previousSimulationData = previous;
        in.previousResult = result;
        in.previousAnalysis = analysis;
        in.maxIterations = 100000;
        in.maxError = 1e-10;
        in.step = step;
        in.steps = steps;
        in.lastStep = step + 1 == steps;
        in.maxElements = cap;
        in.maxTriangleError = 1e-4;
        in.progressCallback = [](int) { return true; };
        std::vector<double> limits;
        double timeStep = 0.0;
        ci::heat_conduction_2d::StepSimulatorOutput<double> out(result, analysis, limits, timeStep);
        EXPECT_TRUE(simulator->simulate(in, out));
        EXPECT_TRUE(simulator->getWarnings().empty());
        const SimulationMesh& mesh = *data->getMesh();
        StepRecord record;
        record.tetrahedra = mesh.volumes.size();
        record.nodes = mesh.positions.size();
        record.error = energyError(mesh, result->temperatures, order);
        record.share = shareNearTheEdge(mesh, 0.2);
        records.push_back(record);
        if (in.lastStep)
            break;
        EXPECT_EQ(limits.size(), mesh.volumes.size());
        auto next = boost::make_shared<SimulationData>(*data);
        next->refine(limits, noAnalysis(), cap);
        records.back().overLimit = shareOverLimit(*data, limits, *next->getMesh());
        previous = data;
        data = next;
    }
    std::cout << "[   info   ] L-shaped wall, order " << order << ", budget " << cap << ":";
    for (const StepRecord& r : records)
        std::cout << " " << r.tetrahedra << " tetrahedra, " << r.nodes << " nodes, error " << r.error
                  << ", share near the edge " << r.share << ", next mesh over its limits " << r.overLimit
                  << ";";
    std::cout << "\n";
    return records;
}

// Within r < 0.2 of the edge lies 3/4·π·0.2² of the section's 3 m².
constexpr double kUniformShare = 0.75 * kPi * 0.04 / 3.0;

TEST(StepSimulator3DConvergenceValidationTest, LShapedWallRefinesTowardsTheReEntrantEdge)
{
    const auto records = runAdaptive(2, 40000);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_LT(records[1].error, 0.99 * records[0].error);
    EXPECT_GT(records[1].share, records[0].share);
    EXPECT_LE(records[1].tetrahedra, 40000u);
    // At least half again as dense near the edge as a uniform mesh.
    EXPECT_GT(records[1].share, 1.5 * kUniformShare);
}

// Refinement to the limits: while the budget leaves the refinement room, every
// step meets its limits and lowers the true error, and the mesh grows densest
// at the re-entrant edge. In the first two steps every limit is at most a fifth
// of its tetrahedron (twice finer where the error is largest), so the grading
// there comes from the smallest ratios near the edge.
TEST(StepSimulator3DConvergenceValidationTest, ThreeStepsLowerTheErrorAtEveryStep)
{
    const int cap = 400000;
    const auto records = runAdaptive(3, cap);
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t s = 1; s < records.size(); ++s)
    {
        EXPECT_LT(records[s].error, 0.9 * records[s - 1].error) << "step " << s;
        EXPECT_GT(records[s].share, records[s - 1].share) << "step " << s;
        EXPECT_LT(records[s - 1].overLimit, 0.05) << "step " << s - 1;
        EXPECT_LE(records[s].tetrahedra, static_cast<std::size_t>(cap)) << "step " << s;
    }
    EXPECT_GT(records.back().share, 1.5 * kUniformShare);
}

// The same with 10-node tetrahedra, from a coarser start: every refinement
// meets its limits and the error falls at every step.
TEST(StepSimulator3DConvergenceValidationTest, QuadraticStepsLowerTheErrorAtEveryStep)
{
    const int cap = 400000;
    const auto records = runAdaptive(3, cap, 2, 1e-2);
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t s = 1; s < records.size(); ++s)
    {
        EXPECT_LT(records[s].error, 0.9 * records[s - 1].error) << "step " << s;
        EXPECT_LT(records[s - 1].overLimit, 0.05) << "step " << s - 1;
        EXPECT_LE(records[s].tetrahedra, static_cast<std::size_t>(cap)) << "step " << s;
    }
}

// A budget that the refinement reaches: the refined mesh keeps to it, at
// most budget / 6 nodes beyond the 12 corners of the prism (the point cap
// counts the nodes the refined mesh already had), and the refinement stops
// with limits unmet, so that such a step need not lower the error.
TEST(StepSimulator3DConvergenceValidationTest, ABudgetThatBindsCapsTheNodesOfTheRefinedMesh)
{
    const int cap = 40000;
    const auto records = runAdaptive(3, cap);
    ASSERT_EQ(records.size(), 3u);
    for (const StepRecord& r : records)
    {
        EXPECT_LE(r.tetrahedra, static_cast<std::size_t>(cap));
        EXPECT_LE(r.nodes, static_cast<std::size_t>(cap / 6 + 12));
    }
    EXPECT_GT(records[1].overLimit, 0.5) << "the second refinement stops at the point cap";
}

} // namespace
