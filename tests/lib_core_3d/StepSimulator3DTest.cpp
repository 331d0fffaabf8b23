// The 3D step simulators: step states, domain groups, the boundary pass, the
// uniform-temperature shortcut, warnings, time steps and the time-step
// estimate. Expected fields are the one-dimensional wall solutions.

#include "Analysis3DTestSupport.h"
#include "Archive3DTestSupport.h"

#include "ProcessLog.h"
#include "StepSimulators3DInst.h"
#include "heat_conduction_2d/step_simulator/StepSimulatorStopFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace
{

using namespace ci::test3d;
using Base = ci::heat_conduction_2d::StepSimulatorBase<double>;
using Input = ci::heat_conduction_2d::StepSimulatorInput<double>;
using Output = ci::heat_conduction_2d::StepSimulatorOutput<double>;
using ci::heat_conduction_3d::StepSimulator;

// What one step hands back.
struct StepRun
{
    boost::shared_ptr<Base> simulator;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationResultBase<double>> result;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<double>> analysis =
        boost::make_shared<Analysis>();
    std::vector<double> limits;
    double timeStep = 0.0;
    std::vector<int> progress;

    explicit StepRun(int order)
    {
        if (order == 1)
            simulator = boost::make_shared<ci::heat_conduction_3d::LinearStepSimulator>();
        else
            simulator = boost::make_shared<ci::heat_conduction_3d::QuadraticStepSimulator>();
    }

    Input input(const boost::shared_ptr<SimulationData>& data, bool transient)
    {
        Input in;
        in.continueSimulation = transient;
        in.simulationData = data;
        in.previousSimulationData = data;
        in.previousResult = result;
        in.previousAnalysis = analysis;
        in.maxIterations = 20000;
        in.maxError = 1e-13;
        in.lastStep = true;
        in.progressCallback = [this](int p)
        {
            progress.push_back(p);
            return true;
        };
        return in;
    }

    bool run(const Input& in)
    {
        Output out(result, analysis, limits, timeStep);
        return simulator->simulate(in, out);
    }

    const std::vector<double>& temperatures() const { return result->temperatures; }
};

bool hasWarning(const Base& simulator, std::int32_t code)
{
    for (const auto& w : simulator.getWarnings())
        if (w.code == code)
            return true;
    return false;
}

// A 1 x 1 m wall of conductivity k and thickness d along z: boundary 0 the
// face z = 0, 1 the face z = d, 2 the sides.
boost::shared_ptr<SimulationData> wall(int order, double k, double d,
                                       const std::vector<BoundarySetting>& settings)
{
    return meshBoxes(BoxStack(1.0, 1.0, {0.0, d}, {material(L"Wall", k)}), makeSolver(settings), order);
}

// A steady step of the data throws the text of a model without a steady
// solution and writes no result.
void expectNoSteadySolution(StepRun& run, const boost::shared_ptr<SimulationData>& data)
{
    try
    {
        run.run(run.input(data, false));
        ADD_FAILURE() << "the step did not fail";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), StepSimulator::kNoSteadySolution);
    }
    EXPECT_FALSE(run.result);
}

class StepSimulator3DTest : public ::testing::Test
{
protected:
    void SetUp() override { loadMathLibrary(); }
};

TEST_F(StepSimulator3DTest, UniformShortcutOnlyWithoutImposedFlows)
{
    const double k = 0.8, d = 0.2, rsi = 0.13, q = 100.0;
    BoundarySetting flowRate{"flow_rate", 0.0, 0.0};
    flowRate.flow = q;
    const BoundarySetting adiabatic{"adiabatic", 0.0, 0.0};
    struct Case
    {
        const char* name;
        std::vector<BoundarySetting> boundaries;
        bool warning;
        std::function<double(double)> field; // of z; null: no steady solution
    };
    const Case cases[] = {
        {"equal air temperatures",
         {{"environment_air", rsi, 20.0}, {"environment_air", 0.04, 20.0}, adiabatic},
         true,
         [](double) { return 20.0; }},
        // q enters at z = 0 and leaves through the air face at z = d.
        {"an imposed flow rate",
         {flowRate, {"environment_air", rsi, 20.0}, adiabatic},
         false,
         [&](double z) { return 20.0 + q * (rsi + (d - z) / k); }},
        {"adiabatic faces only", {adiabatic, adiabatic, adiabatic}, true, [](double) { return 0.0; }},
        {"an imposed flow with adiabatic faces only", {flowRate, adiabatic, adiabatic}, false, nullptr},
    };
    for (const Case& c : cases)
        for (const int order : {1, 2})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", order " << order);
            const auto data = wall(order, k, d, c.boundaries);
            StepRun run(order);
            if (!c.field)
            {
                expectNoSteadySolution(run, data);
                continue;
            }
            ASSERT_TRUE(run.run(run.input(data, false)));
            EXPECT_EQ(hasWarning(*run.simulator, Base::Warning::kUniformTemperature), c.warning);
            EXPECT_EQ(run.progress.empty(), c.warning);
            const auto& positions = data->getMesh()->positions;
            ASSERT_EQ(run.temperatures().size(), positions.size());
            for (std::size_t i = 0; i < positions.size(); ++i)
            {
                const double expected = c.field(positions[i].z);
                EXPECT_NEAR(run.temperatures()[i], expected, 1e-6 * std::fabs(expected) + 1e-9) << i;
            }
        }
}

// A steady step on a mesh large enough for its threads releases the node
// records on a thread of its own beside the domains and the boundary pass. A
// step that throws for want of an imposed temperature waits for it too, and
// leaves the faces, the tetrahedra and the positions as they were; a rebuild
// then gives the node records of a fresh build.
TEST_F(StepSimulator3DTest, AFailedSteadyStepLeavesTheMeshWhole)
{
    BoundarySetting flowRate{"flow_rate", 0.0, 0.0};
    flowRate.flow = 100.0;
    const BoundarySetting adiabatic{"adiabatic", 0.0, 0.0};
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        const auto data = wall(order, 0.8, 0.2, {flowRate, adiabatic, adiabatic});
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), 1e-5), noAnalysis(), 1000000);
        SimulationMesh& mesh = *data->getMesh();
        ASSERT_GT(mesh.volumes.size(), 16384u) << mesh.volumes.size();
        const auto withoutNodeRecords = [&]
        {
            SimulationMesh copy = mesh;
            copy.nodes.clear();
            copy.edges.clear();
            return saveRecord(copy);
        };
        const std::string records = withoutNodeRecords();
        SimulationMesh fresh = mesh;
        StepRun run(order);
        expectNoSteadySolution(run, data);
        EXPECT_TRUE(mesh.nodes.empty());
        EXPECT_EQ(withoutNodeRecords(), records);
        data->rebuildMeshTopology();
        ASSERT_EQ(mesh.nodes.size(), fresh.nodes.size());
        for (std::size_t n = 0; n < mesh.nodes.size(); ++n)
        {
            ASSERT_EQ(mesh.nodes[n].edge_indices, fresh.nodes[n].edge_indices) << n;
            ASSERT_EQ(mesh.nodes[n].triangle_indices, fresh.nodes[n].triangle_indices) << n;
            ASSERT_EQ(mesh.nodes[n].volume_indices, fresh.nodes[n].volume_indices) << n;
        }
    }
}

TEST_F(StepSimulator3DTest, IterationLimitTooSmallWarnsOnTheLastStepOnly)
{
    for (const bool last : {true, false})
    {
        const auto data =
            wall(1, 0.8, 0.2,
                 {{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}});
        StepRun run(1);
        Input in = run.input(data, false);
        in.maxIterations = 1;
        in.lastStep = last;
        const std::string before = errorLogText();
        ASSERT_TRUE(run.run(in));
        const std::string log = errorLogText().substr(before.size());
        EXPECT_EQ(hasWarning(*run.simulator, Base::Warning::kNotConverged), last);
        const std::string text = Base::getWarningText(Base::Warning::kNotConverged);
        EXPECT_EQ(log.find(text) != std::string::npos, last) << log;
        if (last)
        {
            EXPECT_EQ(log.find(text, log.find(text) + 1), std::string::npos);
        }
    }
}

TEST_F(StepSimulator3DTest, StepStates)
{
    const auto data =
        wall(1, 0.8, 0.2,
             {{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}});
    StepRun run(1);
    // A time step on a fresh simulator: refused, nothing written.
    run.timeStep = 60.0;
    EXPECT_FALSE(run.run(run.input(data, true)));
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.simulator->getState(), Base::StateNone);

    Input steady = run.input(data, false);
    steady.staticForDynamic = true;
    ASSERT_TRUE(run.run(steady));
    EXPECT_EQ(run.simulator->getState(), Base::StateSteady);
    EXPECT_GT(run.timeStep, 0.001);
    run.timeStep = 600.0;
    ASSERT_TRUE(run.run(run.input(data, true)));
    EXPECT_EQ(run.simulator->getState(), Base::StateTransient);
    ASSERT_TRUE(run.run(run.input(data, true)));
    EXPECT_EQ(run.simulator->getState(), Base::StateTransient);
    EXPECT_EQ(run.result->temperatures.size(), data->getMesh()->positions.size());
}

// One 3600 s step in 4 sub-steps against four steps of 900 s; with and
// without domain groups kept by the steady step.
TEST_F(StepSimulator3DTest, TimeStepsInSubSteps)
{
    const std::vector<BoundarySetting> boundaries = {
        {"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}};
    std::vector<std::vector<double>> fields;
    for (const int mode : {0, 1, 2})
    {
        const auto data = wall(1, 0.8, 0.2, boundaries);
        StepRun run(1);
        Input steady = run.input(data, false);
        steady.staticForDynamic = mode != 2;
        ASSERT_TRUE(run.run(steady));
        // From 10 °C everywhere.
        auto start = boost::make_shared<Result>(
            1, 0.0, std::vector<double>(data->getMesh()->positions.size(), 10.0), false);
        run.result = start;
        const int steps = mode == 1 ? 4 : 1;
        for (int s = 0; s < steps; ++s)
        {
            Input in = run.input(data, true);
            in.subSteps = mode == 1 ? 1 : 4;
            run.timeStep = mode == 1 ? 900.0 : 3600.0;
            ASSERT_TRUE(run.run(in));
        }
        fields.push_back(run.result->temperatures);
    }
    ASSERT_EQ(fields[0].size(), fields[1].size());
    double spread = 0.0;
    for (std::size_t i = 0; i < fields[0].size(); ++i)
    {
        EXPECT_NEAR(fields[0][i], fields[1][i], 1e-9) << i;
        EXPECT_NEAR(fields[0][i], fields[2][i], 1e-9) << i;
        spread = std::max(spread, std::fabs(fields[0][i] - 10.0));
    }
    EXPECT_GT(spread, 0.1) << "the time steps changed nothing";
}

// The time steps of one mesh find its boundary faces, tetrahedron nodes and
// analysed faces once and keep them: every time step's result and analysis
// must be those of a fresh pass over the mesh, also after a steady step on
// another mesh (a refined copy) has replaced what was kept.
TEST_F(StepSimulator3DTest, TimeStepsOnAKeptMeshGiveTheRecordsOfAFreshPass)
{
    const std::vector<BoundarySetting> boundaries = {
        {"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}};
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        StepRun run(order);
        const auto first = meshBoxes(
            BoxStack(1.0, 1.0, {0.0, 0.1, 0.25}, {material(L"Brick", 0.8), material(L"Insulation", 0.04)}),
            makeSolver(boundaries), order);
        auto second = boost::make_shared<SimulationData>(*first);
        second->refine(std::vector<double>(second->getMesh()->volumes.size(), 5e-4), noAnalysis(), 1000000);
        ASSERT_GT(second->getMesh()->volumes.size(), first->getMesh()->volumes.size());
        for (const auto& data : {first, second})
        {
            Input steady = run.input(data, false);
            steady.staticForDynamic = true;
            ASSERT_TRUE(run.run(steady));
            run.timeStep = 1800.0;
            for (int step = 0; step < 2; ++step)
            {
                SCOPED_TRACE(testing::Message() << "time step " << step);
                ASSERT_TRUE(run.run(run.input(data, true)));
                const auto& result = dynamic_cast<const Result&>(*run.result);
                const SimulationMesh& mesh = *data->getMesh();
                Result fresh(order, result.time, result.temperatures, false);
                fresh.init(mesh.positions, mesh.triangles, mesh.volumes);
                ASSERT_TRUE(result.flowsReady());
                EXPECT_EQ(result.coefficients, fresh.coefficients);
                EXPECT_EQ(result.dx_coefficients, fresh.dx_coefficients);
                EXPECT_EQ(result.dy_coefficients, fresh.dy_coefficients);
                EXPECT_EQ(result.dz_coefficients, fresh.dz_coefficients);
                ASSERT_EQ(result.corner_flows.size(), fresh.corner_flows.size());
                for (std::size_t i = 0; i < fresh.corner_flows.size(); ++i)
                {
                    EXPECT_EQ(result.corner_flows[i].x, fresh.corner_flows[i].x) << i;
                    EXPECT_EQ(result.corner_flows[i].y, fresh.corner_flows[i].y) << i;
                    EXPECT_EQ(result.corner_flows[i].z, fresh.corner_flows[i].z) << i;
                }
                // The surface resistances are constants: the previous analysis changes no record.
                Analysis analysis;
                analysis.init(*data, fresh);
                const auto& kept = dynamic_cast<const Analysis&>(*run.analysis);
                expectSameAnalysis(analysis, kept);
                EXPECT_EQ(kept.volume_tets, analysis.volume_tets);
                EXPECT_GT(kept.global_analysis.dimension, 0.0);
            }
        }
    }
}

// Every time step leaves the mesh's topology released, also when something
// rebuilt it since the last time step released it.
TEST_F(StepSimulator3DTest, TimeStepsLeaveTheTopologyReleased)
{
    const auto data = meshBoxes(
        BoxStack(1.0, 1.0, {0.0, 0.1, 0.25}, {material(L"Brick", 0.8), material(L"Insulation", 0.04)}),
        makeSolver(
            {{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}}),
        1);
    StepRun run(1);
    Input steady = run.input(data, false);
    steady.staticForDynamic = true;
    ASSERT_TRUE(run.run(steady));
    run.timeStep = 1800.0;
    const SimulationMesh& mesh = *data->getMesh();
    const auto released = [&]
    {
        return mesh.nodes.empty() && mesh.edges.empty() &&
               std::all_of(mesh.triangles.begin(), mesh.triangles.end(),
                           [](const auto& t) { return t.edge_indices.empty() && !t.volume_indices.empty(); });
    };
    for (int step = 0; step < 4; ++step)
    {
        SCOPED_TRACE(testing::Message() << "time step " << step);
        if (step == 2)
        {
            data->rebuildMeshTopology();
            ASSERT_FALSE(released());
        }
        ASSERT_TRUE(run.run(run.input(data, true)));
        EXPECT_TRUE(released());
    }
}

// A single tetrahedron of edges 1 along the axes: Manhattan lengths of A-B,
// B-C, C-D, D-A are 1, 2, 2, 1, so L = 1, and 2 c L² / (3 λm).
TEST_F(StepSimulator3DTest, TimeStepEstimate)
{
    Material m = material(L"Wood", 0.5);
    m.m_bIsotropic = false;
    m.m_conductivity = V3(0.3, 0.6, 0.9);
    m.m_dSpecificThermalCapacity = 1500.0;
    const SimulationMesh mesh = makeTetMesh(
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{{0, 1, 2, 3}, boost::make_shared<Material>(m)}}, 1,
        [](const V3& a, const V3& b, const V3& c) { return a.z == 0 && b.z == 0 && c.z == 0 ? 0 : 1; });
    const auto data =
        dataOver(mesh, makeSolver({{"fixed_temperature", 0.0, 10.0}, {"fixed_temperature", 0.0, 20.0}}), 1);
    StepRun run(1);
    ASSERT_TRUE(run.run(run.input(data, false)));
    EXPECT_NEAR(run.timeStep, 2.0 * 1500.0 / (3.0 * 0.6), 1e-9);

    m.m_dSpecificThermalCapacity = 1e-6;
    const auto fast = dataOver(makeTetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           {{{0, 1, 2, 3}, boost::make_shared<Material>(m)}}, 1, {}),
                               makeSolver({}), 1);
    StepRun second(1);
    ASSERT_TRUE(second.run(second.input(fast, false)));
    EXPECT_EQ(second.timeStep, 0.001);
}

// Exposes the pieces of a step on a given mesh.
struct Probe : ci::heat_conduction_3d::LinearStepSimulator
{
    using Traits = ci::heat_conduction_3d::LinearStepSimulatorSolver<double>;
    explicit Probe(SimulationData& data) { m_pData = &data; }
};

TEST_F(StepSimulator3DTest, DomainGroupsOfTenThousand)
{
    const auto data = meshBoxes(BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"Wall", 1.0)}), makeSolver({}), 1);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 8e-5), noAnalysis(), 10000000);
    const std::size_t tets = data->getMesh()->volumes.size();
    ASSERT_GT(tets, 20000u);
    Probe probe(*data);
    std::vector<Probe::Traits::domain_group_variant_t> groups;
    StepSimulator::element_map_t map;
    probe.generateDomains<Probe::Traits>(groups, map);
    ASSERT_EQ(groups.size(), 3u);
    const auto size = [&](std::size_t g)
    { return boost::get<Probe::Traits::domain_group1_t>(groups[g]).elements.size(); };
    EXPECT_EQ(size(0), 10000u);
    EXPECT_EQ(size(1), 10000u);
    EXPECT_EQ(size(2), tets - 20000);
    EXPECT_EQ(map[10000], std::make_pair(1, 0));
    EXPECT_EQ(map.size(), tets);
}

TEST_F(StepSimulator3DTest, BoundaryPass)
{
    using Traits = Probe::Traits;
    BoundarySetting airWithTinyFlow{"environment_air", 0.04, 5.0};
    airWithTinyFlow.flow = 1e-20;
    const auto data =
        wall(1, 1.0, 0.2, {{"environment_air", 0.0, 7.0}, airWithTinyFlow, {"flow_rate", 0.0, 0.0}});
    Probe probe(*data);
    StepSimulator::Boundary<Traits> boundary;
    probe.buildBoundary<Traits>(boundary);
    // Air without resistance fixes its nodes at the air temperature.
    ASSERT_FALSE(boundary.fixed.empty());
    for (const auto& f : boundary.fixed)
    {
        EXPECT_EQ(f.second, 7.0);
        EXPECT_EQ(data->getMesh()->positions[f.first].z, 0.0);
    }
    // 0.04 m²K/W gives h = 25; the flow of 1e-20 makes no flow element, the
    // flow rate 0 of the sides still does.
    const auto& flows = boost::get<Traits::boundary_group1_t>(boundary.groups[0]).elements;
    const auto& convections = boost::get<Traits::boundary_group2_t>(boundary.groups[1]).elements;
    ASSERT_FALSE(convections.empty());
    EXPECT_EQ(boundary.convectionCount, convections.size());
    std::size_t sideFaces = 0;
    for (const auto& t : data->getMesh()->triangles)
        sideFaces += t.data.boundary_id == 2 && t.volume_indices.size() == 1;
    EXPECT_EQ(flows.size(), sideFaces);
    EXPECT_FALSE(boundary.flowImposed);
    int airFace = -1;
    for (std::size_t t = 0; t < data->getMesh()->triangles.size() && airFace < 0; ++t)
        if (data->getMesh()->triangles[t].data.boundary_id == 1)
            airFace = static_cast<int>(t);
    ASSERT_GE(airFace, 0);
    const Traits::triangle_shape_t::domain_type centre(1.0 / 3, 1.0 / 3, 1.0 / 3);
    EXPECT_NEAR(probe.getBoundaryH<Traits>(0, airFace, centre), 25.0, 1e-12);
    EXPECT_EQ(probe.getBoundaryTa<Traits>(airFace, centre), 5.0);
    // Before any result a material is taken at 10 °C.
    const Traits::tetrahedron_shape_t::domain_type inside(0.25, 0.25, 0.25, 0.25);
    EXPECT_EQ(probe.getTemperature<Traits>(0, inside), 10.0);
}

// A plain serial pass over the tetrahedra and their faces: every outer face
// with a boundary id, once, as visit(boundary id, its three nodes).
template <class Visit> void forEachBoundaryFaceInOrder(const SimulationMesh& mesh, const Visit& visit)
{
    std::vector<bool> visited(mesh.triangles.size(), false);
    for (const auto& volume : mesh.volumes)
        for (const int t : volume.indices)
        {
            const auto& triangle = mesh.triangles[static_cast<std::size_t>(t)];
            if (visited[static_cast<std::size_t>(t)] || triangle.data.boundary_id == -1 ||
                triangle.volume_indices.size() != 1)
                continue;
            visited[static_cast<std::size_t>(t)] = true;
            std::array<unsigned, 3> nodes{};
            for (std::size_t k = 0; k < 3; ++k)
                nodes[k] = static_cast<unsigned>(triangle.node_indices[k]);
            visit(triangle.data.boundary_id, nodes);
        }
}

// The wall refined until the boundary pass runs on the solve's threads.
boost::shared_ptr<SimulationData> threadedWall(const std::vector<BoundarySetting>& settings)
{
    const auto data = wall(1, 1.0, 0.2, settings);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 2e-5), noAnalysis(), 10000000);
    return data;
}

// On a mesh large enough for the solve's threads, the boundary pass keeps the
// order of one pass over the tetrahedra and their faces: the fixed nodes (a
// node on two fixed faces keeps the first), their temperatures and the
// convection faces, as a plain serial pass finds them.
TEST_F(StepSimulator3DTest, BoundaryPassOnThreadsKeepsTheSerialOrder)
{
    using Traits = Probe::Traits;
    const auto data = threadedWall(
        {{"fixed_temperature", 0.0, 3.0}, {"environment_air", 0.04, 5.0}, {"fixed_temperature", 0.0, 8.0}});
    const SimulationMesh& mesh = *data->getMesh();
    ASSERT_TRUE(StepSimulator::partRunner(mesh.volumes.size()).parallel()) << mesh.volumes.size();

    std::vector<std::pair<unsigned, double>> fixed;
    std::vector<std::array<unsigned, 3>> convections;
    double last = 0.0;
    std::vector<bool> fixedNode(mesh.positions.size(), false);
    forEachBoundaryFaceInOrder(mesh,
                               [&](int boundary, const std::array<unsigned, 3>& nodes)
                               {
                                   if (boundary == 1)
                                   {
                                       convections.push_back(nodes);
                                       last = 5.0;
                                   }
                                   else
                                       for (const unsigned n : nodes)
                                           if (!fixedNode[n])
                                           {
                                               fixedNode[n] = true;
                                               last = boundary == 0 ? 3.0 : 8.0;
                                               fixed.emplace_back(n, last);
                                           }
                               });

    Probe probe(*data);
    StepSimulator::Boundary<Traits> boundary;
    probe.buildBoundary<Traits>(boundary);
    EXPECT_EQ(boundary.fixed, fixed);
    const auto& elements = boost::get<Traits::boundary_group2_t>(boundary.groups[1]).elements;
    ASSERT_EQ(elements.size(), convections.size());
    for (std::size_t e = 0; e < elements.size(); ++e)
        for (unsigned k = 0; k < 3; ++k)
            ASSERT_EQ(elements[e].node(k), convections[e][k]) << e;
    EXPECT_TRUE(boost::get<Traits::boundary_group1_t>(boundary.groups[0]).elements.empty());
    EXPECT_FALSE(boundary.uniform);
    EXPECT_EQ(boundary.lastTemperature, last);
}

// The flow elements too: an air face with an imposed flow makes a convection
// and a flow element, a flow-rate face a flow element, an adiabatic face one
// of zero flow; each group in tetrahedron and face order, with its face's
// flow, however the threads make them.
TEST_F(StepSimulator3DTest, BoundaryPassOnThreadsKeepsTheFlowOrder)
{
    using Traits = Probe::Traits;
    BoundarySetting air{"environment_air", 0.04, 5.0};
    air.flow = 7.0;
    BoundarySetting flowRate{"flow_rate", 0.0, 0.0};
    flowRate.flow = 2.0;
    const auto data = threadedWall({air, flowRate, {"adiabatic", 0.0, 0.0}});
    const SimulationMesh& mesh = *data->getMesh();
    ASSERT_TRUE(StepSimulator::partRunner(mesh.volumes.size()).parallel()) << mesh.volumes.size();

    std::vector<std::array<unsigned, 3>> convections, flows;
    std::vector<double> phis;
    forEachBoundaryFaceInOrder(mesh,
                               [&](int boundary, const std::array<unsigned, 3>& nodes)
                               {
                                   if (boundary == 0)
                                       convections.push_back(nodes);
                                   flows.push_back(nodes);
                                   phis.push_back(boundary == 0 ? -7.0 : boundary == 1 ? -2.0 : 0.0);
                               });

    Probe probe(*data);
    StepSimulator::Boundary<Traits> boundary;
    probe.buildBoundary<Traits>(boundary);
    const auto& convection = boost::get<Traits::boundary_group2_t>(boundary.groups[1]).elements;
    const auto& flow = boost::get<Traits::boundary_group1_t>(boundary.groups[0]).elements;
    ASSERT_EQ(convection.size(), convections.size());
    ASSERT_EQ(flow.size(), flows.size());
    EXPECT_EQ(boundary.convectionCount, convections.size());
    for (std::size_t e = 0; e < convection.size(); ++e)
        for (unsigned k = 0; k < 3; ++k)
            ASSERT_EQ(convection[e].node(k), convections[e][k]) << e;
    const sim::mat<double, 3, 1> centre(1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0);
    for (std::size_t e = 0; e < flow.size(); ++e)
    {
        for (unsigned k = 0; k < 3; ++k)
            ASSERT_EQ(flow[e].node(k), flows[e][k]) << e;
        ASSERT_EQ(flow[e].contribution.q(centre), phis[e]) << e;
    }
    EXPECT_TRUE(boundary.fixed.empty());
    EXPECT_TRUE(boundary.flowImposed);
    EXPECT_TRUE(boundary.temperatureMet);
    EXPECT_EQ(boundary.lastTemperature, 5.0);
}

TEST_F(StepSimulator3DTest, QuadraticFixedFacesFixSixNodes)
{
    using Traits = ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>;
    struct QuadraticProbe : ci::heat_conduction_3d::QuadraticStepSimulator
    {
        explicit QuadraticProbe(SimulationData& data) { m_pData = &data; }
    };
    const auto data = wall(2, 1.0, 0.2, {{"fixed_temperature", 0.0, 3.0}, {"adiabatic"}, {"adiabatic"}});
    QuadraticProbe probe(*data);
    StepSimulator::Boundary<Traits> boundary;
    probe.buildBoundary<Traits>(boundary);
    std::set<unsigned> expected;
    for (const auto& t : data->getMesh()->triangles)
        if (t.data.boundary_id == 0 && t.volume_indices.size() == 1)
        {
            expected.insert(t.node_indices.begin(), t.node_indices.end());
            expected.insert(t.data.second_order_nodes.begin(), t.data.second_order_nodes.end());
        }
    std::set<unsigned> fixed;
    for (const auto& f : boundary.fixed)
        EXPECT_TRUE(fixed.insert(f.first).second) << "node " << f.first << " fixed twice";
    EXPECT_EQ(fixed, expected);
}

TEST_F(StepSimulator3DTest, StopFunction)
{
    const auto data = wall(1, 1.0, 0.2, {{"adiabatic"}});
    struct Case
    {
        double residual;
        int iteration;
        int limit;
        bool stops;
        std::vector<int> reported;
    };
    const Case cases[] = {
        {1e-3, 50, 100, true, {50, 100}}, {1e-3, 100, 100, true, {100}}, {1.0, 50, 100, false, {50}},
        {1.0, 100, 100, false, {100}},    {1e-3, 5, 0, true, {0, 100}},
    };
    for (const Case& c : cases)
    {
        Probe probe(*data);
        std::vector<int> reported;
        StepRun run(1);
        Input in = run.input(data, false);
        in.progressCallback = [&](int p)
        {
            reported.push_back(p);
            return true;
        };
        Output out(run.result, run.analysis, run.limits, run.timeStep);
        probe.simulate(in, out);
        reported.clear();
        const ci::heat_conduction_2d::StepSimulatorStopFunction<Probe::Traits, StepSimulator> stop(0.01,
                                                                                                   &probe);
        EXPECT_EQ(stop(c.residual, c.iteration, c.limit), c.stops);
        EXPECT_EQ(reported, c.reported);
    }
}

// A simulator between steps: the current mesh, the previous mesh and its result.
struct History : ci::heat_conduction_3d::LinearStepSimulator
{
    History(SimulationData& data, SimulationData& previous, Result& result)
    {
        m_pData = &data;
        m_pPreviousData = &previous;
        m_pPreviousResult = &result;
    }
};

// The previous step's temperature at an element point: the point is searched
// in the previous mesh (refined meshes carry no link to their parents).
TEST_F(StepSimulator3DTest, PreviousTemperaturesAfterARefinement)
{
    const auto coarse =
        meshBoxes(BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"Wall", 1.0)}), makeSolver({}), 1);
    const auto result = resultOf(*coarse, [](const V3& p) { return 100.0 * p.z + 3.0 * p.x; });
    auto fine = boost::make_shared<SimulationData>(*coarse);
    fine->refine(std::vector<double>(fine->getMesh()->volumes.size(), 1e-3), noAnalysis(), 1000000);
    ASSERT_GT(fine->getMesh()->volumes.size(), coarse->getMesh()->volumes.size());
    History history(*fine, *coarse, *result);
    const SimulationMesh& mesh = *fine->getMesh();
    const Probe::Traits::tetrahedron_shape_t::domain_type l(0.1, 0.2, 0.3, 0.4);
    for (std::size_t t = 0; t < mesh.volumes.size(); t += 37)
    {
        V3 p(0, 0, 0);
        const double w[4] = {0.1, 0.2, 0.3, 0.4};
        for (int k = 0; k < 4; ++k)
            p += corner(mesh, mesh.volumes[t], k) * w[k];
        EXPECT_NEAR(history.getTemperature<Probe::Traits>(static_cast<int>(t), l), 100.0 * p.z + 3.0 * p.x,
                    1e-9);
    }
    EXPECT_EQ(history.getTemperature(V3(5.0, 5.0, 5.0)), 10.0);
}

// While the domain groups are built and assembled, the previous temperatures
// are sampled from the corner nodes kept with the groups: the same values, bit
// for bit, as from the mesh's faces, on linear and quadratic meshes.
TEST_F(StepSimulator3DTest, PreviousTemperaturesFromTheKeptCornersEqualThoseFromTheMesh)
{
    const auto check = [](auto traits)
    {
        using Traits = decltype(traits);
        const int order = Traits::tetrahedron_shape_t::node_count == 10 ? 2 : 1;
        const auto coarse =
            meshBoxes(BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"Wall", 1.0)}), makeSolver({}), order);
        const auto result = resultOf(*coarse, [](const V3& p) { return 100.0 * p.z * p.z + 3.0 * p.x; });
        auto fine = boost::make_shared<SimulationData>(*coarse);
        fine->refine(std::vector<double>(fine->getMesh()->volumes.size(), 2e-3), noAnalysis(), 1000000);
        History history(*fine, *coarse, *result);
        const typename Traits::tetrahedron_shape_t::domain_type l(0.1, 0.2, 0.3, 0.4);
        const std::size_t tets = fine->getMesh()->volumes.size();
        std::vector<double> fromMesh;
        for (std::size_t t = 0; t < tets; t += 7)
            fromMesh.push_back(history.template getTemperature<Traits>(static_cast<int>(t), l));
        std::vector<typename Traits::domain_group_variant_t> groups;
        StepSimulator::element_map_t map;
        history.template generateDomains<Traits>(groups, map);
        std::vector<double> fromCorners;
        for (std::size_t t = 0; t < tets; t += 7)
            fromCorners.push_back(history.template getTemperature<Traits>(static_cast<int>(t), l));
        ASSERT_GT(fromMesh.size(), 10u);
        EXPECT_TRUE(std::any_of(fromMesh.begin(), fromMesh.end(), [](double v) { return v != 10.0; }));
        EXPECT_EQ(fromCorners, fromMesh) << "order " << order;
    };
    check(ci::heat_conduction_3d::LinearStepSimulatorSolver<double>());
    check(ci::heat_conduction_3d::QuadraticStepSimulatorSolver<double>());
}

// Every operation takes the first node of each face as a tetrahedron's
// corners: on meshes of the tetrahedral meshing, refined and of second order,
// they are its four distinct vertices.
TEST_F(StepSimulator3DTest, FirstFaceNodesAreTheFourVertices)
{
    auto data = meshBoxes(BoxStack(1.0, 0.8, {0.0, 0.3, 1.0}, {material(L"A", 1.0), material(L"B", 0.2)}),
                          makeSolver({}), 2);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 2e-3), noAnalysis(), 1000000);
    const SimulationMesh& mesh = *data->getMesh();
    ASSERT_FALSE(mesh.volumes.empty());
    for (const auto& volume : mesh.volumes)
    {
        std::set<int> corners;
        std::set<int> faceNodes;
        for (int k = 0; k < 4; ++k)
        {
            const auto& face =
                mesh.triangles[static_cast<std::size_t>(volume.indices[static_cast<std::size_t>(k)])];
            corners.insert(face.node_indices[0]);
            faceNodes.insert(face.node_indices.begin(), face.node_indices.end());
        }
        EXPECT_EQ(corners.size(), 4u);
        EXPECT_EQ(corners, faceNodes);
        EXPECT_EQ(volume.data.second_order_nodes.size(), 6u);
    }
}

// The stop function reports iteration / limit: the reports of a long solve
// show the limit it was given, 10000 on steps that only feed the refinement.
TEST_F(StepSimulator3DTest, IterationLimitSeenByTheSolver)
{
    const auto data = meshBoxes(
        BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"Wall", 1.0)}),
        makeSolver(
            {{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}}),
        1);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 1e-4), noAnalysis(), 10000000);
    for (const bool last : {false, true})
    {
        StepRun run(1);
        Input in = run.input(data, false);
        in.maxIterations = 20000;
        in.maxError = 1e-11;
        in.lastStep = last;
        in.maxElements = 0;
        ASSERT_TRUE(run.run(in));
        std::vector<int> reports = run.progress;
        while (!reports.empty() && reports.back() == 100)
            reports.pop_back();
        const auto iterations = static_cast<int>(reports.size());
        ASSERT_GE(iterations, 100) << "the solve is too short to show its limit";
        const int limit = last ? 20000 : 10000;
        const int highest = *std::max_element(reports.begin(), reports.end());
        // The last report is of iteration `iterations` or the one before.
        EXPECT_TRUE(highest == iterations * 100 / limit || highest == (iterations - 1) * 100 / limit)
            << highest << " after " << iterations << " iterations";
        EXPECT_TRUE(run.simulator->getWarnings().empty()) << "the solve ran into its limit";
    }
}

// The memory a steady step gives back while it solves: the mesh holds no node
// records, no edges and (order 2) no mid-edge nodes during the solve; the
// mid-edge nodes are back once the step returns, and the rebuilt topology
// served the estimate (one limit per tetrahedron).
TEST_F(StepSimulator3DTest, TheSteadyStepReleasesTheTopologyDuringItsSolve)
{
    for (const int order : {1, 2})
    {
        SCOPED_TRACE(testing::Message() << "order " << order);
        const auto data =
            wall(order, 1.0, 0.2,
                 {{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}});
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), 5e-4), noAnalysis(), 1000000);
        const SimulationMesh& mesh = *data->getMesh();
        const std::size_t corners = mesh.nodes.size();
        const std::size_t positions = mesh.positions.size();
        ASSERT_EQ(positions > corners, order == 2);
        struct Seen
        {
            std::size_t nodes, edges, positions;
        };
        std::vector<Seen> during;
        StepRun run(order);
        Input in = run.input(data, false);
        in.maxError = 1e-10;
        in.lastStep = false;
        in.steps = 2;
        in.maxElements = 100000;
        in.maxTriangleError = 1e-4;
        in.progressCallback = [&](int)
        {
            during.push_back({mesh.nodes.size(), mesh.edges.size(), mesh.positions.size()});
            return true;
        };
        ASSERT_TRUE(run.run(in));
        ASSERT_FALSE(during.empty());
        for (const Seen& seen : during)
        {
            EXPECT_EQ(seen.nodes, 0u);
            EXPECT_EQ(seen.edges, 0u);
            EXPECT_EQ(seen.positions, corners) << "mid-edge nodes are dropped for the solve";
        }
        EXPECT_EQ(mesh.positions.size(), positions);
        EXPECT_EQ(run.limits.size(), mesh.volumes.size());
        EXPECT_EQ(run.temperatures().size(), positions);
    }
}

} // namespace

// Fixed faces whose temperature varies in space, with an exact solution of
// the element order: the inner nodes, mid-edge ones included, reproduce it.
// A mid-edge node fixed at anything but its own position's value would
// spoil the quadratic field inside.
TEST_F(StepSimulator3DTest, SpatiallyVaryingFixedTemperaturesAreReproducedInside)
{
    struct Case
    {
        const char* name;
        int order;
        Field field; // harmonic, so the steady solution of the unit cube
    };
    const Case cases[] = {
        {"linear in x, order 1", 1, [](const V3& p) { return 10.0 + 5.0 * p.x; }},
        {"linear in x, order 2", 2, [](const V3& p) { return 10.0 + 5.0 * p.x; }},
        {"quadratic, order 2", 2,
         [](const V3& p) { return 20.0 + 5.0 * p.x + 30.0 * (p.x * p.x - p.z * p.z) + 10.0 * p.y * p.z; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto solver = makeSolver({{"fixed_temperature", 0.0, 0.0},
                                        {"fixed_temperature", 0.0, 0.0},
                                        {"fixed_temperature", 0.0, 0.0}});
        setTemperatureField(*solver, 3, c.field);
        const auto data =
            meshBoxes(BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"Wall", 0.7)}), solver, c.order);
        data->refine(std::vector<double>(data->getMesh()->volumes.size(), 5e-3), noAnalysis(), 1000000);
        StepRun run(c.order);
        Input in = run.input(data, false);
        in.maxError = 1e-10;
        ASSERT_TRUE(run.run(in));
        EXPECT_TRUE(run.simulator->getWarnings().empty());
        const SimulationMesh& mesh = *data->getMesh();
        std::set<int> boundaryNodes;
        for (const auto& t : mesh.triangles)
            if (t.volume_indices.size() == 1)
            {
                boundaryNodes.insert(t.node_indices.begin(), t.node_indices.end());
                boundaryNodes.insert(t.data.second_order_nodes.begin(), t.data.second_order_nodes.end());
            }
        ASSERT_EQ(run.temperatures().size(), mesh.positions.size());
        ASSERT_LT(boundaryNodes.size() + 10, mesh.positions.size()) << "too few inner nodes";
        for (std::size_t i = 0; i < mesh.positions.size(); ++i)
            EXPECT_NEAR(run.temperatures()[i], c.field(mesh.positions[i]), 1e-8)
                << i << (boundaryNodes.count(static_cast<int>(i)) ? " on the boundary" : " inside");
    }
}

// The user's stop request ends the solve at once; the step still completes
// with a full result and analysis, and the last report is 100.
TEST_F(StepSimulator3DTest, StopRequestEndsTheSolveEarly)
{
    const auto data = meshBoxes(
        BoxStack(1.0, 1.0, {0.0, 1.0}, {material(L"Wall", 1.0)}),
        makeSolver(
            {{"environment_air", 0.13, 20.0}, {"environment_air", 0.04, 0.0}, {"adiabatic", 0.0, 0.0}}),
        1);
    data->refine(std::vector<double>(data->getMesh()->volumes.size(), 1e-3), noAnalysis(), 1000000);
    for (const bool transient : {false, true})
    {
        SCOPED_TRACE(transient ? "time step" : "steady step");
        std::vector<std::size_t> reportCounts;
        for (const bool stopRequested : {false, true})
        {
            StepRun run(1);
            if (transient)
            {
                Input steady = run.input(data, false);
                steady.staticForDynamic = true;
                ASSERT_TRUE(run.run(steady));
                run.result = boost::make_shared<Result>(
                    1, 0.0, std::vector<double>(data->getMesh()->positions.size(), 10.0), false);
                run.timeStep = 3600.0;
            }
            Input in = run.input(data, transient);
            in.maxError = 1e-8;
            std::vector<int> reports;
            in.progressCallback = [&](int p)
            {
                reports.push_back(p);
                return !stopRequested || reports.size() < 3;
            };
            ASSERT_TRUE(run.run(in));
            if (!stopRequested)
            {
                EXPECT_TRUE(run.simulator->getWarnings().empty()) << "the full solve did not converge";
            }
            ASSERT_TRUE(run.result);
            EXPECT_EQ(run.temperatures().size(), data->getMesh()->positions.size());
            EXPECT_TRUE(run.analysis);
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports.back(), 100) << testing::PrintToString(reports);
            reportCounts.push_back(reports.size());
        }
        ASSERT_GT(reportCounts[0], 20u) << "the solve is too short to show an early end";
        EXPECT_EQ(reportCounts[1], 4u) << "three asks, the third refused, then 100";
    }
}
