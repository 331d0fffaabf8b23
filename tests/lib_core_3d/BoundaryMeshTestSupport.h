#pragma once

// Sections, stacks and the two boundary mesh steps wired as the 3D project
// wires them, and the checks every boundary mesh must pass: each volume
// closed and facing outwards, and its volume by the divergence theorem.

#include "Graph2DBoundaryInst.h"

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryCopyGraphExtrusionValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ci::test3d
{

using BoundaryGraph = ci::geometry::BoundaryGraph2D;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using BoundaryMesh = ci::heat_conduction_3d::BoundaryMesh;

inline std::list<Vec2> rectangle(double x0, double y0, double x1, double y1)
{
    return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
}

// Clockwise, as a hole runs.
inline std::list<Vec2> clockwiseRectangle(double x0, double y0, double x1, double y1)
{
    return {Vec2(x0, y0), Vec2(x0, y1), Vec2(x1, y1), Vec2(x1, y0)};
}

inline BoundaryGraph::Cycle* addArea(BoundaryGraph& graph, const std::list<Vec2>& points,
                                     const wchar_t* material)
{
    BoundaryGraph::Cycle* cycle = graph.addCycle(points, nullptr);
    EXPECT_NE(cycle, nullptr);
    if (cycle != nullptr)
        cycle->m_strName = material;
    return cycle;
}

inline boost::shared_ptr<BoundaryGraph> newGraph()
{
    return boost::make_shared<BoundaryGraph>(Vec2(4, 4), true);
}

// One area, 1 m x 0.5 m.
inline boost::shared_ptr<BoundaryGraph> rectangleSection()
{
    auto graph = newGraph();
    addArea(*graph, rectangle(0, 0, 1, 0.5), L"A");
    return graph;
}

// A 1 m square with an empty 0.5 m square hole: 0.75 m2.
inline boost::shared_ptr<BoundaryGraph> holedSection()
{
    auto graph = newGraph();
    BoundaryGraph::Cycle* hole = graph->addCycle(clockwiseRectangle(0.25, 0.25, 0.75, 0.75), nullptr);
    BoundaryGraph::Cycle* outer = addArea(*graph, rectangle(0, 0, 1, 1), L"A");
    graph->addSubcycles(outer, {hole});
    return graph;
}

// The holed square with an island of another material filling the hole.
inline boost::shared_ptr<BoundaryGraph> islandSection()
{
    auto graph = holedSection();
    addArea(*graph, rectangle(0.25, 0.25, 0.75, 0.75), L"B");
    return graph;
}

// A 1 m square cut at x = 0.4 into two areas sharing one boundary.
inline boost::shared_ptr<BoundaryGraph> twoAreaSection()
{
    auto graph = newGraph();
    addArea(*graph, rectangle(0, 0, 0.4, 1), L"A");
    addArea(*graph, rectangle(0.4, 0, 1, 1), L"B");
    return graph;
}

inline boost::shared_ptr<BoundaryGraph> squareSection()
{
    auto graph = newGraph();
    addArea(*graph, rectangle(0, 0, 1, 1), L"A");
    return graph;
}

// A square with a chord from (0, 0) to (1, 1) that belongs to no cycle, so
// the graph's adjacency map has no entry for it: a damaged section. The
// overlay with a neighbouring level keeps the chord, the walls along it cannot
// be built, and the level fails.
inline boost::shared_ptr<BoundaryGraph> chordSection()
{
    auto graph = newGraph();
    addArea(*graph, rectangle(0, 0, 1, 1), L"A");
    BoundaryGraph::Node* from = nullptr;
    BoundaryGraph::Node* to = nullptr;
    for (auto* node : graph->getNodes())
    {
        if (node->position == Vec2(0, 0))
            from = node;
        if (node->position == Vec2(1, 1))
            to = node;
    }
    EXPECT_NE(graph->addArch(from, to), nullptr);
    EXPECT_EQ(graph->getArchAdjacencyMap().count(graph->getArches().back()->getID()), 0u);
    return graph;
}

// Every top-level cycle's area (holes subtracted), in cycle order.
inline std::vector<double> areaSizes(const BoundaryGraph& graph)
{
    const auto loopArea = [](const BoundaryGraph::Cycle& cycle)
    {
        double twice = 0.0;
        for (const auto* arch : cycle.getArches())
            twice += arch->v1.x * arch->v2.y - arch->v2.x * arch->v1.y;
        return 0.5 * twice;
    };
    std::vector<double> sizes;
    for (const BoundaryGraph::Cycle* cycle : graph.getCycles())
        if (!cycle->isSubcycle())
        {
            double a = loopArea(*cycle);
            for (const BoundaryGraph::Cycle* hole : cycle->getSubcycles())
                a += loopArea(*hole);
            sizes.push_back(a);
        }
    return sizes;
}

struct StackEntry
{
    StackEntry(int graph_, double depth_, int subs_ = 1, double gamma_ = 0.0, double tx_ = 0.0,
               double ty_ = 0.0, std::map<std::string, double> end_ = {})
        : graph(graph_), depth(depth_), subs(subs_), gamma(gamma_), tx(tx_), ty(ty_), end(std::move(end_))
    {
    }

    int graph;
    double depth;
    int subs;
    // In-plane placement (degrees, metres).
    double gamma;
    double tx;
    double ty;
    // End transformation entries (degrees), e.g. {"alpha", 10}.
    std::map<std::string, double> end;
};

// The 3D project's wiring: the section stack under "graph_extrusion", then one
// holder per section graph, then the copy step.
struct BoundaryMeshPipeline
{
    boost::shared_ptr<ci::geometry::GraphExtrusionValidator> stack;
    std::vector<boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>> sections;
    boost::shared_ptr<ci::geometry::BoundaryGraphExtrusionValidator> extrusion;
    boost::shared_ptr<ci::geometry::BoundaryCopyGraphExtrusionValidator> copy;

    explicit BoundaryMeshPipeline(const std::vector<boost::shared_ptr<BoundaryGraph>>& graphs)
        : stack(boost::make_shared<ci::geometry::GraphExtrusionValidator>(
              "graph_extrusion", boost::make_shared<ci::geometry::GraphExtrusionInput>(),
              boost::make_shared<ci::geometry::GraphExtrusion>())),
          extrusion(
              boost::make_shared<ci::geometry::BoundaryGraphExtrusionValidator>("boundary_graph_extrusion")),
          copy(boost::make_shared<ci::geometry::BoundaryCopyGraphExtrusionValidator>(
              "boundary_copy_graph_extrusion"))
    {
        EXPECT_TRUE(
            ci::AlgorithmValidator::connect(stack, extrusion, "graph_extrusion", "boundary_graph_extrusion"));
        for (const auto& graph : graphs)
        {
            sections.push_back(
                boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("boundary", graph));
            EXPECT_TRUE(ci::AlgorithmValidator::connect(sections.back(), extrusion));
        }
        EXPECT_TRUE(ci::AlgorithmValidator::connect(extrusion, copy, "boundary_graph_extrusion",
                                                    "boundary_copy_graph_extrusion"));
    }

    void setStack(const std::vector<StackEntry>& entries)
    {
        ci::geometry::GraphExtrusionInput& input = *stack->getGraphExtrusionInput();
        while (input.size() > 0)
            input.removeGraphID(input.size() - 1);
        for (std::size_t i = 0; i < entries.size(); ++i)
            input.insertGraphID(entries[i].graph, static_cast<int>(i));
        // Section maps first: setting one re-ties the junctions, which would
        // undo an end transformation set before it.
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            ci::ParameterMap section = input.getGraphParams(static_cast<int>(i));
            section["extrusion"] = entries[i].depth;
            section["subs"] = entries[i].subs;
            section["s_gamma"] = entries[i].gamma;
            section["s_tx"] = entries[i].tx;
            section["s_ty"] = entries[i].ty;
            input.setGraphParams(static_cast<int>(i), section);
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            if (entries[i].end.empty())
                continue;
            ci::ParameterMap end = input.getEndTransformationParams(static_cast<int>(i));
            for (const auto& entry : entries[i].end)
                end[entry.first] = entry.second;
            input.setEndTransformationParams(static_cast<int>(i), end);
        }
        stack->invalidate();
    }
};

// Each edge of the volume's triangles used exactly twice, once in each
// direction: the surface is closed and consistently oriented.
inline bool volumeIsClosed(const BoundaryMesh& mesh, const BoundaryMesh::volume_t& volume, std::string& why)
{
    std::map<std::pair<int, int>, int> directed;
    for (const int t : volume.indices)
    {
        const auto& n = mesh.triangles[static_cast<std::size_t>(t)].node_indices;
        for (int k = 0; k < 3; ++k)
            ++directed[{n[k], n[(k + 1) % 3]}];
    }
    for (const auto& entry : directed)
    {
        const auto reverse = directed.find({entry.first.second, entry.first.first});
        if (entry.second != 1 || reverse == directed.end() || reverse->second != 1)
        {
            why = "edge " + std::to_string(entry.first.first) + "-" + std::to_string(entry.first.second) +
                  " used " + std::to_string(entry.second) + " times, reversed " +
                  std::to_string(reverse == directed.end() ? 0 : reverse->second);
            return false;
        }
    }
    return true;
}

// Positive for a closed surface whose faces point outwards.
inline double signedVolume(const BoundaryMesh& mesh, const BoundaryMesh::volume_t& volume)
{
    double sixTimes = 0.0;
    for (const int t : volume.indices)
    {
        const auto& n = mesh.triangles[static_cast<std::size_t>(t)].node_indices;
        const Vec3& a = mesh.positions[static_cast<std::size_t>(n[0])];
        const Vec3& b = mesh.positions[static_cast<std::size_t>(n[1])];
        const Vec3& c = mesh.positions[static_cast<std::size_t>(n[2])];
        sixTimes += a.dot(b.cross(c));
    }
    return sixTimes / 6.0;
}

} // namespace ci::test3d
