// Three sections of the wall-floor junction of bench/common, each subdivided,
// extruded into the boundary mesh. Timed, best of several runs:
// - the whole extrusion step (validate), as the 3D pipeline runs it;
// - its stages through the step's own operations, in the order validate
//   calls them: the overlays of neighbouring levels, the triangulation of caps
//   and interfaces, the levels (plane usage, faces and walls), the topology;
// - beside the triangulation stage, the triangulator alone ("zQp") on the same
//   caps and interfaces, with its input records built beforehand;
// - the boundary copy step after a change of depth, at about 1e5 and 1e6
//   triangles, to show how it grows.
// With an argument N, only the copy step at subdivision N is timed (for
// profiling).

#include "../common/WallFloorJunctionDrawing.h"

#include "BoundaryGraphMergeInst.h"
#include "Graph2DBoundaryInst.h"
#include "MeshInst.h"
#include "ValidatorGraphInst.h"

#include "geometry/graph2D/algorithm/Triangulation.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionPlacement.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "image/ImageLibrary.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace
{

using ci::geometry::BoundaryGraph2D;
using ci::geometry::BoundaryGraphExtrusionValidator;
using Vec2 = ci::math::vec2<double>;

double seconds(const std::function<void()>& work, int runs = 5)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

struct Pipeline
{
    boost::shared_ptr<ci::geometry::GraphExtrusionValidator> stack =
        boost::make_shared<ci::geometry::GraphExtrusionValidator>(
            "graph_extrusion", boost::make_shared<ci::geometry::GraphExtrusionInput>(),
            boost::make_shared<ci::geometry::GraphExtrusion>());
    boost::shared_ptr<BoundaryGraphExtrusionValidator> extrusion =
        boost::make_shared<BoundaryGraphExtrusionValidator>("boundary_graph_extrusion");
    boost::shared_ptr<ci::geometry::BoundaryCopyGraphExtrusionValidator> copy =
        boost::make_shared<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
            "boundary_copy_graph_extrusion");
    std::vector<boost::shared_ptr<ci::geometry::Graph2DBase>> graphs;
    // Inputs are held weakly by the steps below them.
    boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> holder;

    Pipeline(const boost::shared_ptr<BoundaryGraph2D>& section, int subs)
        : holder(boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("boundary", section))
    {
        ci::AlgorithmValidator::connect(stack, extrusion, "graph_extrusion", "boundary_graph_extrusion");
        ci::AlgorithmValidator::connect(holder, extrusion);
        ci::AlgorithmValidator::connect(extrusion, copy, "boundary_graph_extrusion",
                                        "boundary_copy_graph_extrusion");
        graphs.push_back(section);
        for (int i = 0; i < 3; ++i)
            stack->getGraphExtrusionInput()->insertGraphID(0, i);
        setDepth(0.3, subs);
    }

    void setDepth(double depth, int subs)
    {
        auto& input = *stack->getGraphExtrusionInput();
        for (int i = 0; i < input.size(); ++i)
        {
            ci::ParameterMap section = input.getGraphParams(i);
            section["extrusion"] = depth;
            section["subs"] = subs;
            input.setGraphParams(i, section);
        }
        stack->invalidate();
    }
};

struct Plane
{
    std::vector<Vec2> positions;
    std::vector<int> triangles;
    BoundaryGraphExtrusionValidator::PlaneUsage usage;
};

void stageReport(const boost::shared_ptr<BoundaryGraph2D>& section, int subs)
{
    Pipeline pipeline(section, subs);
    const double whole = seconds(
        [&]
        {
            pipeline.stack->invalidate();
            if (!pipeline.extrusion->validate())
                std::exit(2);
        });
    const auto& mesh = *pipeline.extrusion->mesh;
    std::printf("stack: 3 sections x subdivision %d, %zu positions, %zu triangles, %zu volumes\n", subs,
                mesh.positions.size(), mesh.triangles.size(), mesh.volumes.size());

    // The stages as validate runs them.
    const BoundaryGraphExtrusionValidator& step = *pipeline.extrusion;
    const auto extrusion = boost::make_shared<ci::geometry::GraphExtrusion>();
    ci::geometry::generateGraphExtrusion(pipeline.graphs,
                                         pipeline.stack->getGraphExtrusionInput()->generateSubdivided(),
                                         extrusion, &ci::geometry::transformGraph<BoundaryGraph2D>);
    const auto& levels = extrusion->getGraphs();
    const int n = static_cast<int>(levels.size());
    const auto level = [&](int i)
    { return boost::static_pointer_cast<BoundaryGraph2D>(levels[static_cast<std::size_t>(i)]); };

    std::vector<boost::shared_ptr<BoundaryGraph2D>> merged(static_cast<std::size_t>(n + 1));
    const double merges = seconds(
        [&]
        {
            for (int k = 1; k < n; ++k)
                if (!ci::geometry::mergePslg(level(k - 1), level(k), merged[static_cast<std::size_t>(k)],
                                             2.0000000000000002e-7, 1e-4, true))
                    std::exit(3);
        });

    std::vector<Plane> planes;
    const double triangulation = seconds(
        [&]
        {
            planes.assign(static_cast<std::size_t>(n + 1), Plane());
            for (int k = 0; k <= n; ++k)
            {
                Plane& plane = planes[static_cast<std::size_t>(k)];
                if (k == 0 || k == n)
                {
                    std::vector<void*> owners;
                    step.generateTriangulation(level(k == 0 ? 0 : n - 1), plane.positions, plane.triangles,
                                               owners, true);
                    for (void* owner : owners)
                        plane.usage.emplace_back(k == 0 ? nullptr : owner, k == 0 ? owner : nullptr);
                }
                else
                {
                    step.generateFullTriangulation(merged[static_cast<std::size_t>(k)], plane.positions,
                                                   plane.triangles, true);
                }
            }
        });

    // The triangulator alone on the same input records.
    using ArchIt = BoundaryGraph2D::arch_list_t::const_iterator;
    using VecIt = std::vector<BoundaryGraph2D::Arch*>::const_iterator;
    std::vector<std::unique_ptr<Triangle::triangulateio, void (*)(Triangle::triangulateio*)>> inputs;
    const auto keep = [&inputs](Triangle::triangulateio* io)
    {
        inputs.emplace_back(io,
                            [](Triangle::triangulateio* p)
                            {
                                ci::geometry::deleteTriangleIO(*p, true);
                                delete p;
                            });
    };
    for (const int k : {0, n})
        for (const auto* cycle : level(k == 0 ? 0 : n - 1)->getCycles())
        {
            if (cycle->isSubcycle())
                continue;
            std::list<std::pair<ArchIt, ArchIt>> holes;
            for (const auto* hole : cycle->getSubcycles())
                holes.emplace_back(hole->getArches().begin(), hole->getArches().end());
            auto* in = new Triangle::triangulateio{};
            in->numberofcorners = 3;
            ci::geometry::fillTriangleInput<BoundaryGraph2D>(*in, cycle->getArches().begin(),
                                                             cycle->getArches().end(), holes);
            keep(in);
        }
    for (int k = 1; k < n; ++k)
    {
        auto* in = new Triangle::triangulateio{};
        in->numberofcorners = 3;
        const auto& arches = merged[static_cast<std::size_t>(k)]->getArches();
        ci::geometry::fillTriangleInput<BoundaryGraph2D, VecIt>(*in, arches.begin(), arches.end(), {});
        keep(in);
    }
    const double library = seconds(
        [&]
        {
            for (const auto& in : inputs)
            {
                Triangle::triangulateio out{};
                Triangle::TriangulateReport report;
                if (!Triangle::triangulate("zQp", in.get(), &out, nullptr, report))
                    std::exit(4);
                ci::geometry::deleteTriangleIO(out, false);
            }
        });

    const double levelsTime = seconds(
        [&]
        {
            for (int k = 1; k < n; ++k)
            {
                Plane& plane = planes[static_cast<std::size_t>(k)];
                step.computeGraphsUsage(level(k - 1), level(k), plane.positions, plane.triangles,
                                        plane.usage);
            }
            std::vector<ci::math::vec3<double>> positions;
            std::vector<int> corners;
            std::vector<void*> owners;
            for (int i = 0; i < n; ++i)
            {
                const Plane& b = planes[static_cast<std::size_t>(i)];
                const Plane& t = planes[static_cast<std::size_t>(i + 1)];
                if (!step.generateLevel(extrusion, i, b.positions, b.triangles, b.usage, t.positions,
                                        t.triangles, t.usage, positions, corners, owners))
                    std::exit(5);
            }
        });

    auto copy = mesh;
    const double topology = seconds(
        [&] { ci::geometry::initMeshTopology(copy.volumes, copy.triangles, copy.edges, copy.nodes); });

    std::printf("extrusion step (validate):  %8.3f s\n", whole);
    std::printf("  merges:                   %8.3f s\n", merges);
    std::printf("  triangulations:           %8.3f s   triangulator alone %8.3f s   ratio %.2f\n",
                triangulation, library, triangulation / library);
    std::printf("  levels (usage, faces, walls): %5.3f s\n", levelsTime);
    std::printf("  topology:                 %8.3f s\n", topology);
}

// The copy step after a change of depth, the previous mesh fully assigned.
double copySeconds(const boost::shared_ptr<BoundaryGraph2D>& section, int subs, int runs,
                   std::size_t& triangles)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run)
    {
        Pipeline pipeline(section, subs);
        if (!pipeline.copy->validate())
            std::exit(6);
        int id = 0;
        for (auto& t : pipeline.copy->mesh->triangles)
            t.data.boundary_id = (id++) % 7;
        pipeline.setDepth(0.33, subs);
        if (!pipeline.extrusion->validate())
            std::exit(7);
        pipeline.copy->invalidate();
        const auto start = std::chrono::steady_clock::now();
        if (!pipeline.copy->validate())
            std::exit(8);
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        triangles = pipeline.copy->mesh->triangles.size();
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const auto section = bench_common::junctionBoundaryGraph();
    if (argc > 1)
    {
        std::size_t count = 0;
        std::printf("copy %.3f s\n", copySeconds(section, std::atoi(argv[1]), 1, count));
        return 0;
    }
    std::printf("wall-floor junction: %zu nodes, %zu arches, %zu cycles\n", section->getNodes().size(),
                section->getArches().size(), section->getCycles().size());
    // Subdivision 2 as the 3D pipeline's default-sized example, 17 for about
    // 1e5 triangles.
    stageReport(section, 2);
    stageReport(section, 17);

    std::size_t small = 0;
    std::size_t large = 0;
    const double a = copySeconds(section, 17, 3, small);
    const double b = copySeconds(section, 170, 1, large);
    std::printf(
        "boundary copy: %zu triangles %.3f s, %zu triangles %.3f s: %.1fx the time for %.1fx the triangles\n",
        small, a, large, b, b / a, static_cast<double>(large) / static_cast<double>(small));
    return 0;
}
