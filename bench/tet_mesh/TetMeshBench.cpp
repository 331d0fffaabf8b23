// The tetrahedral simulation mesh of a 3D thermal-bridge model: three
// sections of the wall-floor junction of bench/common stacked by the
// extrusion steps. Timed, best of several runs, side by side in one run:
// - generation (every material volume meshed on its own surface) against
//   TetGen's tetrahedralize on the same inputs with the same switches, the
//   inputs built beforehand;
// - refinement to about 1e5 and 1e6 tetrahedra against tetrahedralize on the
//   same refinement input;
// - getTetID throughput at about 1e6 tetrahedra against a scan over all of
//   them, on one thread;
// - the memory makeMeshMinimal(true) releases on a quadratic mesh.
// Every time is given in wall time and in CPU time of the process: run
// pinned to one core (taskset -c N), the CPU time counts only the work done
// when other processes share that core.

#define TETLIBRARY
#include <tetgen.h>

#include "../common/WallFloorJunctionDrawing.h"

#include "BoundaryGraphMergeInst.h"
#include "Graph2DBoundaryInst.h"
#include "MeshInst.h"
#include "ValidatorGraphInst.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "heat_conduction_2d/simulation_analysis_base_def/SimulationAnalysisBase.h"
#include "heat_conduction_3d/SimulationData.h"
#include "image/ImageLibrary.h"

#include <boost/make_shared.hpp>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::geometry::BoundaryGraph2D;
using ci::heat_conduction_3d::SimulationData;
using ci::heat_conduction_3d::SimulationMesh;
using V3 = ci::math::vec3<double>;

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of the whole process: on a shared core the wall clock also counts
// the time other processes held it, the CPU time only the work done.
double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Hands the memory the previous call freed back to the system. Without it
// the call after a large release (the previous mesh) finds its memory
// already mapped and skips the page faults the other side pays.
void releaseFreedMemory()
{
    malloc_trim(0);
}

struct Times
{
    double wall = 1e300;
    double cpu = 1e300;
};

// One timed call; prepare() runs before it, outside the timer.
Times timed(const std::function<void()>& prepare, const std::function<void()>& work)
{
    prepare();
    const double start = now();
    const double cpuStart = cpuNow();
    work();
    return {now() - start, cpuNow() - cpuStart};
}

struct SideBySide
{
    double ours = 1e300;
    double direct = 1e300;
    double oursCpu = 1e300;
    double directCpu = 1e300;

    void take(const Times& o, const Times& d)
    {
        ours = std::min(ours, o.wall);
        oursCpu = std::min(oursCpu, o.cpu);
        direct = std::min(direct, d.wall);
        directCpu = std::min(directCpu, d.cpu);
    }
};

void printSideBySide(const char* what, std::size_t tetrahedra, const SideBySide& t)
{
    std::printf("%s %zu tetrahedra: ours %.3f s, tetrahedralize %.3f s, ratio %.2f; CPU ours %.3f s, "
                "tetrahedralize %.3f s, ratio %.2f\n",
                what, tetrahedra, t.ours, t.direct, t.ours / t.direct, t.oursCpu, t.directCpu,
                t.oursCpu / t.directCpu);
}

// Best of `runs` of each, the two alternating so that a slower or faster
// spell of the shared machine reaches both alike.
SideBySide bestSideBySide(int runs, const std::function<void()>& prepareOurs,
                          const std::function<void()>& ours, const std::function<void()>& prepareDirect,
                          const std::function<void()>& direct)
{
    SideBySide fastest;
    for (int r = 0; r < runs; ++r)
    {
        const Times d = timed(prepareDirect, direct);
        fastest.take(timed(prepareOurs, ours), d);
    }
    return fastest;
}

boost::shared_ptr<ci::heat_conduction_3d::BoundaryMesh> junctionModel()
{
    const auto section = bench_common::junctionBoundaryGraph();
    auto stack = boost::make_shared<ci::geometry::GraphExtrusionValidator>(
        "graph_extrusion", boost::make_shared<ci::geometry::GraphExtrusionInput>(),
        boost::make_shared<ci::geometry::GraphExtrusion>());
    auto extrusion =
        boost::make_shared<ci::geometry::BoundaryGraphExtrusionValidator>("boundary_graph_extrusion");
    auto copy = boost::make_shared<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
        "boundary_copy_graph_extrusion");
    auto holder = boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("boundary", section);
    ci::AlgorithmValidator::connect(stack, extrusion, "graph_extrusion", "boundary_graph_extrusion");
    ci::AlgorithmValidator::connect(holder, extrusion);
    ci::AlgorithmValidator::connect(extrusion, copy, "boundary_graph_extrusion",
                                    "boundary_copy_graph_extrusion");
    auto& input = *stack->getGraphExtrusionInput();
    const double depths[3] = {0.5, 0.3, 0.5};
    for (int i = 0; i < 3; ++i)
    {
        input.insertGraphID(0, i);
        ci::ParameterMap params = input.getGraphParams(i);
        params["extrusion"] = depths[i];
        params["subs"] = 1;
        input.setGraphParams(i, params);
    }
    stack->invalidate();
    if (!copy->validate())
        std::exit(1);
    return boost::make_shared<ci::heat_conduction_3d::BoundaryMesh>(*copy->mesh);
}

struct UnusedAnalysis : hc::SimulationAnalysisBase<double>
{
    [[noreturn]] static void unused() { throw std::logic_error("unused"); }
    void init(const boost::shared_ptr<hc::SimulationDataBase<double>>&,
              const boost::shared_ptr<hc::SimulationResultBase<double>>&,
              const boost::shared_ptr<hc::SimulationAnalysisBase<double>>&) override
    {
        unused();
    }
    std::size_t computeUsedMemory() const override { unused(); }
    int getNumBoundaryAnalysis() const override { unused(); }
    const hc::PrimitiveAnalysisBase<double>& getGlobalAnalysisBase() const override { unused(); }
    const hc::PrimitiveAnalysisBase<double>& getBoundaryAnalysisBase(int) const override { unused(); }
    const hc::PrimitiveAnalysisBase<double>& getMaskedBoundaryAnalysisBase(int, unsigned) const override
    {
        unused();
    }
    void getMaskedBoundaryAnalysisMasks(int, std::vector<unsigned>&) const override { unused(); }
    const hc::PrimitiveAnalysisBase<double>& getAdiabaticAnalysisBase() const override { unused(); }
    double computeRadiativeRMS() const override { unused(); }
};

double tetVolume(const SimulationMesh& mesh, const SimulationMesh::volume_t& v)
{
    const auto p = [&](int k)
    {
        return mesh.positions[static_cast<std::size_t>(
            mesh.triangles[static_cast<std::size_t>(v.indices[static_cast<std::size_t>(k)])]
                .node_indices[0])];
    };
    return (p(1) - p(0)).cross(p(2) - p(0)).dot(p(3) - p(0)) / 6.0;
}

// Bytes the mesh holds in its lists (capacities, records and their vectors).
std::size_t meshBytes(const SimulationMesh& mesh)
{
    std::size_t bytes = mesh.positions.capacity() * sizeof(V3);
    bytes += mesh.triangles.capacity() * sizeof(SimulationMesh::triangle_t);
    for (const auto& t : mesh.triangles)
        bytes += (t.edge_indices.capacity() + t.node_indices.capacity() + t.volume_indices.capacity() +
                  t.data.second_order_nodes.capacity()) *
                 sizeof(int);
    bytes += mesh.volumes.capacity() * sizeof(SimulationMesh::volume_t);
    for (const auto& v : mesh.volumes)
        bytes += (v.indices.capacity() + v.data.second_order_nodes.capacity()) * sizeof(int);
    bytes += mesh.nodes.capacity() * sizeof(ci::geometry::MeshNode);
    for (const auto& n : mesh.nodes)
        bytes += (n.edge_indices.capacity() + n.triangle_indices.capacity() + n.volume_indices.capacity()) *
                 sizeof(int);
    bytes += mesh.edges.capacity() * sizeof(ci::geometry::MeshEdge);
    return bytes;
}

bool isMeshed(const hc::Material& m)
{
    return m.m_type != hc::Material::Adiabatic && m.m_type != hc::Material::FixedTemperature &&
           m.m_type != hc::Material::Transparent;
}

struct Refined
{
    std::unique_ptr<SimulationData> data;
    SideBySide times;
};

Refined refineTo(const SimulationData& coarse, double tetrahedra, int runs)
{
    const SimulationMesh& mesh = *coarse.getMesh();
    double total = 0.0;
    for (const auto& v : mesh.volumes)
        total += tetVolume(mesh, v);
    const std::vector<double> limits(mesh.volumes.size(), total / tetrahedra);
    const int maxElements = static_cast<int>(12 * tetrahedra);
    UnusedAnalysis analysis;
    std::unique_ptr<tetgenio> in;
    std::unique_ptr<tetgenio> out;
    std::unique_ptr<SimulationData> copy;
    const SideBySide times = bestSideBySide(
        runs,
        [&]
        {
            in.reset();
            out.reset();
            copy.reset();
            releaseFreedMemory();
            copy = std::make_unique<SimulationData>(coarse);
        },
        [&] { copy->refine(limits, analysis, maxElements); },
        [&]
        {
            copy.reset();
            releaseFreedMemory();
            in = std::make_unique<tetgenio>();
            out = std::make_unique<tetgenio>();
            coarse.generateTetgenIn(limits, *in);
        },
        [&]
        {
            std::string switches = SimulationData::refineSwitches(maxElements);
            tetrahedralize(switches.data(), in.get(), out.get(), nullptr, nullptr);
        });
    return {std::move(copy), times};
}

// Refinement to about 1e6 tetrahedra beside TetGen's call; then, when
// asked, getTetID on the refined mesh on one thread, the octree built
// beforehand, against a scan over all tetrahedra.
void lookups(const SimulationData& generated, bool lookup)
{
    Refined large = refineTo(generated, 1e5, 2);
    printSideBySide("refinement to", large.data->getMesh()->volumes.size(), large.times);
    if (!lookup)
        return;
    const SimulationData& fine = *large.data;
    fine.generateTetOctree();
    std::mt19937 random(120);
    const V3 lo = fine.getMin();
    const V3 hi = fine.getMax();
    std::uniform_real_distribution<double> x(lo.x, hi.x), y(lo.y, hi.y), z(lo.z, hi.z);
    std::vector<V3> points(200000);
    for (auto& p : points)
        p = V3(x(random), y(random), z(random));
    // Best of three passes over the points, in wall and in CPU time.
    long found = 0;
    Times best;
    for (int pass = 0; pass < 3; ++pass)
    {
        found = 0;
        const Times one = timed([] {},
                                [&]
                                {
                                    for (const auto& p : points)
                                        found += fine.getTetID(p, 1e-5) >= 0 ? 1 : 0;
                                });
        best.wall = std::min(best.wall, one.wall);
        best.cpu = std::min(best.cpu, one.cpu);
    }
    const SimulationMesh& mesh = *fine.getMesh();
    const double scanStart = cpuNow();
    long scanned = 0;
    for (std::size_t i = 0; i < 50; ++i)
    {
        ci::geometry::TetOctreeWrapper w;
        w.positions = &mesh.positions;
        for (std::size_t t = 0; t < mesh.volumes.size(); ++t)
        {
            for (std::size_t k = 0; k < 4; ++k)
                w.nodes[k] =
                    mesh.triangles[static_cast<std::size_t>(mesh.volumes[t].indices[k])].node_indices[0];
            if (w.contains(points[i], 1e-5))
            {
                ++scanned;
                break;
            }
        }
    }
    const double scan = (cpuNow() - scanStart) / 50.0;
    const double count = static_cast<double>(points.size());
    std::printf("getTetID at %zu tetrahedra: %.0f lookups/s (%.0f per CPU second; %ld of %zu inside), scan "
                "%.0f lookups per CPU second, %.0fx\n",
                mesh.volumes.size(), count / best.wall, count / best.cpu, found, points.size(), 1.0 / scan,
                scan * count / best.cpu);
}

// Memory of a quadratic mesh at about 1e5 tetrahedra before and after
// makeMeshMinimal(true).
void minimalMemory(const boost::shared_ptr<ci::heat_conduction_3d::BoundaryMesh>& model)
{
    SimulationData quadratic(2, model, nullptr, hc::Material::FlowNone, hc::Material::HeatTransmissionDefault,
                             1000.0, false);
    Refined q = refineTo(quadratic, 1e4, 1);
    SimulationData& minimal = *q.data;
    const std::size_t before = meshBytes(*minimal.getMesh());
    minimal.makeMeshMinimal(true);
    const std::size_t after = meshBytes(*minimal.getMesh());
    std::printf("makeMeshMinimal(true) at %zu quadratic tetrahedra: %.1f MB -> %.1f MB (%.1f MB saved)\n",
                minimal.getMesh()->volumes.size(), static_cast<double>(before) / 1e6,
                static_cast<double>(after) / 1e6, static_cast<double>(before - after) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Parts to run, by name (all without arguments): generation, 1e5, 1e6,
    // lookup (which refines to 1e6 as well) and memory.
    const auto asked = [&](const char* part)
    {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == part)
                return true;
        return false;
    };
    const auto model = junctionModel();
    std::printf("model: %zu volumes, %zu triangles, %zu positions\n", model->volumes.size(),
                model->triangles.size(), model->positions.size());

    std::unique_ptr<SimulationData> generated = std::make_unique<SimulationData>(
        1, model, nullptr, hc::Material::FlowNone, hc::Material::HeatTransmissionDefault, 1000.0, false);
    if (asked("generation"))
    {
        std::vector<std::unique_ptr<tetgenio>> ins;
        std::vector<std::unique_ptr<tetgenio>> outs;
        // The previous run's mesh is released before the timer starts.
        const SideBySide generation = bestSideBySide(
            5, [&] { generated.reset(); },
            [&]
            {
                generated =
                    std::make_unique<SimulationData>(1, model, nullptr, hc::Material::FlowNone,
                                                     hc::Material::HeatTransmissionDefault, 1000.0, false);
            },
            [&]
            {
                ins.clear();
                outs.clear();
                for (std::size_t v = 0; v < model->volumes.size(); ++v)
                    if (isMeshed(model->volumes[v].data))
                    {
                        ins.push_back(std::make_unique<tetgenio>());
                        outs.push_back(std::make_unique<tetgenio>());
                        generated->generateTetgenSurfaceIn(*model, static_cast<int>(v), *ins.back());
                    }
            },
            [&]
            {
                for (std::size_t i = 0; i < ins.size(); ++i)
                {
                    char switches[] = "zQpnnY";
                    tetrahedralize(switches, ins[i].get(), outs[i].get(), nullptr, nullptr);
                }
            });
        printSideBySide("generation of", generated->getMesh()->volumes.size(), generation);
    }

    // The quality bound roughly decuples what the volume limits alone ask for.
    if (asked("1e5"))
    {
        Refined mid = refineTo(*generated, 1e4, 3);
        printSideBySide("refinement to", mid.data->getMesh()->volumes.size(), mid.times);
    }
    if (asked("1e6") || asked("lookup"))
        lookups(*generated, asked("lookup"));
    if (asked("memory"))
        minimalMemory(model);
    return 0;
}
