// The element errors and volume limits of a solved 3D step: bounds, budget
// scale, floor, and when a step estimates at all.

#include "Analysis3DTestSupport.h"

#include "StepSimulators3DInst.h"
#include "heat_conduction_3d/step_simulator/ErrorEstimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

using namespace ci::test3d;
using Traits = ci::heat_conduction_3d::LinearStepSimulatorSolver<double>;
using QuadraticTraits = ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>;

struct Probe : ci::heat_conduction_3d::LinearStepSimulator
{
    explicit Probe(SimulationData& data) { m_pData = &data; }
};

double tetVolume(const SimulationMesh& mesh, std::size_t t)
{
    return std::abs(signedTetVolume(mesh, mesh.volumes[t]));
}

// A meshed box with the result of a field and its domain groups, topology
// built as after a steady solve; linear or quadratic tetrahedra.
template <class StepTraits> struct SolvedOf
{
    static constexpr int order = StepTraits::tetrahedron_shape_t::node_count == 4 ? 1 : 2;
    boost::shared_ptr<SimulationData> data;
    boost::shared_ptr<Result> result;
    // The elements call back into it.
    std::unique_ptr<Probe> probe;
    std::vector<typename StepTraits::domain_group_variant_t> groups;
    ci::heat_conduction_3d::StepSimulator::element_map_t map;

    // About `tetrahedra` tetrahedra or more; one box, or a stack of boxes
    // of equal height, one per material.
    SolvedOf(double size, const Field& field, double tetrahedra = 200,
             const std::vector<Material>& materials = {material(L"Wall", 1.0)})
    {
        std::vector<double> z;
        for (std::size_t k = 0; k <= materials.size(); ++k)
            z.push_back(size * static_cast<double>(k) / static_cast<double>(materials.size()));
        data = meshBoxes(BoxStack(size, size, z, materials), makeSolver({}), order);
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), size * size * size / tetrahedra),
                     noAnalysis(), 1000000);
        result = resultOf(*data, field);
        SimulationMesh& mesh = *data->getMesh();
        ci::geometry::initMeshTopology(mesh.volumes, mesh.triangles, mesh.edges, mesh.nodes);
        probe = std::make_unique<Probe>(*data);
        probe->template generateDomains<StepTraits>(groups, map);
    }

    void estimate(double target, double upper, int budget, std::vector<double>& errors,
                  std::vector<double>& volumes,
                  const sim::fem::part_runner& runner = sim::fem::part_runner()) const
    {
        ci::heat_conduction_3d::estimateError<StepTraits>(
            *data, result->dx_coefficients, result->dy_coefficients, result->dz_coefficients, groups, map,
            errors, volumes, target, upper, budget, runner);
    }
};
using Solved = SolvedOf<Traits>;

class ErrorEstimate3DTest : public ::testing::Test
{
protected:
    void SetUp() override { loadMathLibrary(); }
};

TEST_F(ErrorEstimate3DTest, UpperRatioAndBudget)
{
    const Solved solved(1.0, [](const V3& p) { return p.x * p.x + p.y * p.z; });
    const SimulationMesh& mesh = *solved.data->getMesh();
    const std::size_t tets = mesh.volumes.size();
    ASSERT_GT(tets, 100u);
    // A generous target makes every size large: each ratio is the upper 0.2,
    // 5 predicted elements per tetrahedron.
    const struct
    {
        int budget;
        double expected; // limit / volume
    } cases[] = {{static_cast<int>(4 * tets), 0.25},
                 {static_cast<int>(5 * tets), 0.2},
                 {static_cast<int>(10 * tets), 0.2}};
    for (const auto& c : cases)
    {
        std::vector<double> errors;
        std::vector<double> volumes;
        solved.estimate(1e9, 0.2, c.budget, errors, volumes);
        ASSERT_EQ(volumes.size(), tets);
        ASSERT_EQ(errors.size(), tets);
        for (std::size_t t = 0; t < tets; ++t)
            EXPECT_NEAR(volumes[t], c.expected * tetVolume(mesh, t), 1e-12 * tetVolume(mesh, t))
                << c.budget << " " << t;
    }
    // A strict target: ratios between 0.1 and the upper ratio.
    std::vector<double> errors;
    std::vector<double> volumes;
    solved.estimate(1e-9, 10.0, static_cast<int>(100 * tets), errors, volumes);
    for (std::size_t t = 0; t < tets; ++t)
        EXPECT_NEAR(volumes[t], 0.1 * tetVolume(mesh, t), 1e-12 * tetVolume(mesh, t)) << t;
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](double e) { return e > 0.0; }));
}

// The passes over the tetrahedra, the patch lists and the patch runs on the
// solve's threads give the calling thread's errors and limits bit for bit.
TEST_F(ErrorEstimate3DTest, EstimateOnThreadsEqualsSerialBitForBit)
{
    const Solved solved(
        1.0, [](const V3& p) { return p.x * p.x * p.y + std::sin(3.0 * p.z) + p.y * p.z; }, 6000);
    const std::size_t tets = solved.data->getMesh()->volumes.size();
    const sim::fem::part_runner threads = ci::heat_conduction_3d::StepSimulator::partRunner(tets);
    ASSERT_TRUE(threads.parallel()) << tets << " tetrahedra on " << threads.workers << " threads";
    for (const double upper : {0.2, 10.0})
    {
        std::vector<double> errors, volumes, threadErrors, threadVolumes;
        solved.estimate(0.05, upper, static_cast<int>(3 * tets), errors, volumes);
        solved.estimate(0.05, upper, static_cast<int>(3 * tets), threadErrors, threadVolumes, threads);
        ASSERT_EQ(volumes.size(), tets);
        EXPECT_EQ(threadErrors, errors) << upper;
        EXPECT_EQ(threadVolumes, volumes) << upper;
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](double e) { return e > 0.0; }));
    }
}

// The estimate's own patch fits against the generic estimator's, whose fits
// are solved by the math library's batched LU: the errors and limits must be
// the generic ones bit for bit, read through the domain groups or without
// them, on one thread or on several, for a table of targets, upper ratios and
// budgets (0 among them).
template <class StepTraits> void expectOwnFitsEqualTheBatchEstimator(const SolvedOf<StepTraits>& solved)
{
    const std::size_t tets = solved.data->getMesh()->volumes.size();
    const sim::fem::part_runner threads = ci::heat_conduction_3d::StepSimulator::partRunner(tets);
    ASSERT_TRUE(threads.parallel()) << tets << " tetrahedra on " << threads.workers << " threads";
    const auto conductivity = [&](std::size_t tet, const sim::mat<double, 4, 1>& l)
    { return solved.probe->template getTetConductivity<StepTraits>(static_cast<int>(tet), l); };
    const auto& result = *solved.result;
    const struct
    {
        double target;
        double upper;
        int budget;
    } cases[] = {{0.05, 0.2, static_cast<int>(3 * tets)},
                 {0.05, 10.0, static_cast<int>(3 * tets)},
                 {1e-3, 10.0, 1000},
                 {1e9, 10.0, 0}};
    for (const auto& c : cases)
    {
        std::vector<double> errors, volumes;
        ci::heat_conduction_3d::estimateErrorByPatchBatches<StepTraits>(
            *solved.data, result.dx_coefficients, result.dy_coefficients, result.dz_coefficients,
            solved.groups, solved.map, errors, volumes, c.target, c.upper, c.budget);
        ASSERT_EQ(volumes.size(), tets);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](double e) { return e > 0.0; }));
        for (const sim::fem::part_runner* runner :
             {&threads, static_cast<const sim::fem::part_runner*>(nullptr)})
        {
            const sim::fem::part_runner serial;
            const sim::fem::part_runner& use = runner != nullptr ? *runner : serial;
            std::vector<double> ownErrors, ownVolumes, freeErrors, freeVolumes;
            solved.estimate(c.target, c.upper, c.budget, ownErrors, ownVolumes, use);
            ci::heat_conduction_3d::estimateErrorOf<StepTraits>(
                *solved.data, result.dx_coefficients, result.dy_coefficients, result.dz_coefficients,
                conductivity, freeErrors, freeVolumes, c.target, c.upper, c.budget, use);
            EXPECT_EQ(ownErrors, errors) << c.target << " " << c.upper;
            EXPECT_EQ(ownVolumes, volumes) << c.target << " " << c.upper;
            EXPECT_EQ(freeErrors, errors) << c.target << " " << c.upper;
            EXPECT_EQ(freeVolumes, volumes) << c.target << " " << c.upper;
        }
    }
}

// Two materials of different anisotropic conductivities show a conductivity
// taken at the wrong point, axis or tetrahedron.
std::vector<Material> twoAnisotropicMaterials()
{
    Material inner = material(L"Inner", 1.0);
    inner.m_conductivity = V3(0.7, 1.3, 2.1);
    Material outer = material(L"Outer", 1.0);
    outer.m_conductivity = V3(0.04, 0.05, 0.09);
    return {inner, outer};
}

// Linear tetrahedra: a smoothed gradient of degree 1 from the centroid
// gradients; a field with curvature gives every patch its own fit.
TEST_F(ErrorEstimate3DTest, LinearPatchFitEqualsTheBatchEstimatorBitForBit)
{
    const Solved solved(
        1.0, [](const V3& p) { return std::exp(p.x) * p.y + std::cos(2.0 * p.z) * p.x; }, 3000,
        twoAnisotropicMaterials());
    expectOwnFitsEqualTheBatchEstimator(solved);
}

// Quadratic tetrahedra: degree 2 from four samples per tetrahedron, energies
// by the four-point rule; a quartic field keeps every fit away from exact.
TEST_F(ErrorEstimate3DTest, QuadraticPatchFitEqualsTheBatchEstimatorBitForBit)
{
    const SolvedOf<QuadraticTraits> solved(
        1.0, [](const V3& p) { return std::exp(p.x) * p.y * p.y + std::cos(3.0 * p.z) * p.x * p.y; }, 3000,
        twoAnisotropicMaterials());
    expectOwnFitsEqualTheBatchEstimator(solved);
}

// The patch centres by the rule written out on the mesh records: a node is on
// the surface when one of its faces has a single tetrahedron; interior nodes
// of three tetrahedra or more by decreasing count, the higher index first,
// until the first that is not; then every free tetrahedron at its most
// connected corner.
std::vector<std::size_t> centresByTheRule(const SimulationMesh& mesh)
{
    const auto& nodes = mesh.nodes;
    const auto count = [&](std::size_t n) { return nodes[n].volume_indices.size(); };
    std::vector<std::size_t> order(nodes.size());
    for (std::size_t n = 0; n < order.size(); ++n)
        order[n] = n;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b)
              { return count(a) != count(b) ? count(a) > count(b) : a > b; });
    std::vector<char> covered(mesh.volumes.size(), 0);
    std::vector<std::size_t> centres;
    const auto cover = [&](std::size_t n)
    {
        centres.push_back(n);
        for (const int t : nodes[n].volume_indices)
            covered[static_cast<std::size_t>(t)] = 1;
    };
    for (const std::size_t n : order)
    {
        const auto& faces = nodes[n].triangle_indices;
        if (count(n) < 3 || faces.empty() ||
            std::any_of(faces.begin(), faces.end(),
                        [&](int f)
                        { return mesh.triangles[static_cast<std::size_t>(f)].volume_indices.size() == 1; }))
            break;
        const auto& around = nodes[n].volume_indices;
        if (std::none_of(around.begin(), around.end(),
                         [&](int t) { return covered[static_cast<std::size_t>(t)] != 0; }))
            cover(n);
    }
    for (std::size_t t = 0; t < mesh.volumes.size(); ++t)
    {
        if (covered[t] != 0)
            continue;
        std::size_t best = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const auto corner = static_cast<std::size_t>(
                mesh.triangles[static_cast<std::size_t>(mesh.volumes[t].indices[k])].node_indices[0]);
            if (k == 0 || count(corner) > count(best))
                best = corner;
        }
        if (count(best) >= 3)
            cover(best);
    }
    return centres;
}

// The surface faces that the corners pass flags, and the centres found from
// them, against the rule on the face records, for boxes of one and two
// materials whose centres come from both the greedy pass (inside) and the
// fallback (on the surface), on one thread and on several.
TEST_F(ErrorEstimate3DTest, PatchCentresFollowTheRuleOnTheFaceRecords)
{
    namespace detail = ci::heat_conduction_3d::error_estimate_detail;
    const auto field = [](const V3& p) { return p.x * p.y + p.z; };
    const Solved box(1.0, field, 200);
    const Solved twoBoxes(1.0, field, 3000, twoAnisotropicMaterials());
    for (const Solved* solved : {&box, &twoBoxes})
    {
        const SimulationMesh& mesh = *solved->data->getMesh();
        const std::size_t tets = mesh.volumes.size();
        const std::vector<std::size_t> expected = centresByTheRule(mesh);
        const auto onSurface = [&](std::size_t n)
        {
            const auto& faces = mesh.nodes[n].triangle_indices;
            return std::any_of(
                faces.begin(), faces.end(),
                [&](int f)
                { return mesh.triangles[static_cast<std::size_t>(f)].volume_indices.size() == 1; });
        };
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), onSurface)) << tets;
        EXPECT_FALSE(std::all_of(expected.begin(), expected.end(), onSurface)) << tets;
        const sim::fem::part_runner threads = ci::heat_conduction_3d::StepSimulator::partRunner(tets);
        for (const sim::fem::part_runner& runner : {sim::fem::part_runner(), threads})
        {
            std::vector<char> outer;
            const auto corners = detail::tetCorners(mesh, runner, outer);
            ASSERT_EQ(outer.size(), mesh.triangles.size());
            for (std::size_t f = 0; f < outer.size(); ++f)
                ASSERT_EQ(outer[f] != 0, mesh.triangles[f].volume_indices.size() == 1) << tets << " " << f;
            EXPECT_EQ(detail::patchCentres(mesh, corners, outer, runner), expected)
                << tets << " tetrahedra, " << runner.workers << " workers";
        }
    }
}

// A mesh large enough for every pass to run in parts, each part's patches
// fitted in several batches: parts handed out last to first, on two
// alternating workers (each keeping its own workspace), give the generic
// estimator's errors and limits bit for bit, as the calling thread alone does.
TEST_F(ErrorEstimate3DTest, LinearEstimateInPartsOfSeveralBatchesInAnyOrderEqualsTheBatchEstimator)
{
    namespace detail = ci::heat_conduction_3d::error_estimate_detail;
    const Solved solved(
        1.0, [](const V3& p) { return std::exp(p.x) * p.y + std::cos(2.0 * p.z) * p.x; }, 40000,
        twoAnisotropicMaterials());
    const std::size_t tets = solved.data->getMesh()->volumes.size();
    ASSERT_GE(tets, detail::kSerialLightMesh);
    sim::fem::part_runner backwards;
    backwards.workers = 2;
    backwards.run = [](std::size_t parts, const sim::fem::part_runner::body_t& body)
    {
        for (std::size_t p = parts; p-- > 0;)
            body(static_cast<unsigned>(p % 2), p);
    };
    const auto& result = *solved.result;
    for (const double upper : {0.2, 10.0})
    {
        std::vector<double> errors, volumes;
        ci::heat_conduction_3d::estimateErrorByPatchBatches<Traits>(
            *solved.data, result.dx_coefficients, result.dy_coefficients, result.dz_coefficients,
            solved.groups, solved.map, errors, volumes, 0.05, upper, static_cast<int>(3 * tets));
        ASSERT_EQ(volumes.size(), tets);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](double e) { return e > 0.0; }));
        for (const sim::fem::part_runner& runner : {backwards, sim::fem::part_runner()})
        {
            std::vector<double> ownErrors, ownVolumes;
            solved.estimate(0.05, upper, static_cast<int>(3 * tets), ownErrors, ownVolumes, runner);
            EXPECT_EQ(ownErrors, errors) << upper << " " << runner.workers;
            EXPECT_EQ(ownVolumes, volumes) << upper << " " << runner.workers;
        }
    }
}

TEST_F(ErrorEstimate3DTest, UniformFieldHasNoErrorAndLimitsHaveAFloor)
{
    // A 1 mm cube: a tenth of its tetrahedra's volumes lies below 1e-9 m³.
    const Solved solved(0.001, [](const V3&) { return 12.0; });
    std::vector<double> errors;
    std::vector<double> volumes;
    solved.estimate(1e-9, 10.0, 1000000, errors, volumes);
    for (const double e : errors)
        EXPECT_EQ(e, 0.0);
    for (const double v : volumes)
        EXPECT_EQ(v, 1e-9);
}

TEST_F(ErrorEstimate3DTest, OnlyStepsBeforeTheLastEstimate)
{
    const struct
    {
        bool last;
        int budget;
        int step;
        bool estimated;
        double upper;
    } cases[] = {{true, 10000, 0, false, 0},
                 {false, 0, 0, false, 0},
                 {false, 10000, 1, true, 0.2},
                 {false, 10000, 2, true, 10.0}};
    for (const auto& c : cases)
    {
        const auto data = meshBoxes(BoxStack(1.0, 1.0, {0.0, 0.5}, {material(L"Wall", 1.0)}),
                                    makeSolver({{"environment_air", 0.13, 20.0},
                                                {"environment_air", 0.04, 0.0},
                                                {"environment_air", 0.13, 10.0}}),
                                    1);
        ci::heat_conduction_3d::LinearStepSimulator simulator;
        ci::heat_conduction_2d::StepSimulatorInput<double> in;
        in.simulationData = data;
        in.previousSimulationData = data;
        in.previousAnalysis = boost::make_shared<Analysis>();
        in.maxIterations = 10000;
        in.maxError = 1e-12;
        in.maxTriangleError = 1e9;
        in.maxElements = c.budget;
        in.lastStep = c.last;
        in.step = c.step;
        boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>> result;
        boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<double>> analysis;
        std::vector<double> limits = {-1.0};
        double timeStep = 0.0;
        ci::heat_conduction_2d::StepSimulatorOutput<double> out(result, analysis, limits, timeStep);
        ASSERT_TRUE(simulator.simulate(in, out));
        const SimulationMesh& mesh = *data->getMesh();
        EXPECT_EQ(limits.size(), c.estimated ? mesh.volumes.size() : 1u);
        EXPECT_EQ(result->errors.size(), c.estimated ? mesh.volumes.size() : 0u);
        if (c.estimated)
        {
            for (std::size_t t = 0; t < mesh.volumes.size(); ++t)
                EXPECT_NEAR(limits[t], c.upper * tetVolume(mesh, t), 1e-12);
        }
        EXPECT_TRUE(static_cast<const Result&>(*result).flowsReady());
    }
}

} // namespace
