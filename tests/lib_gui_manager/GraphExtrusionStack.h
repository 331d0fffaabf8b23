#pragma once

// Small section stacks for the tests of the 3D editors and their drawing: a
// graph extrusion step wired to one areas (or boundary) graph per section,
// each section a coloured square of 1 m depth, stacked bottom first, so that
// section i fills z in [i, i + 1].

#include "CyclicRenderingDataManagerInst.h"
#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"

#include <boost/make_shared.hpp>

#include <list>
#include <vector>

namespace extrusion_test
{

using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Color = ci::math::vec4<float>;
using Areas = ci::geometry::AreasGraph2D;
using Boundary = ci::geometry::BoundaryGraph2D;

// One w x h rectangle with its lower left corner at (x, y).
template <class G>
boost::shared_ptr<G> rectangleGraph(double x, double y, double w, double h, const Color& color = {1, 0, 0, 1})
{
    auto graph = boost::make_shared<G>(Vec(64, 64), true);
    auto* cycle =
        graph->addCycle(std::list<Vec>{Vec(x, y), Vec(x + w, y), Vec(x + w, y + h), Vec(x, y + h)}, nullptr);
    cycle->m_color = color;
    cycle->m_dThickness = 1.0;
    return graph;
}

template <class G>
boost::shared_ptr<G> squareGraph(double x, double y, double side, const Color& color = {1, 0, 0, 1})
{
    return rectangleGraph<G>(x, y, side, side, color);
}

struct Stack
{
    boost::shared_ptr<ci::geometry::GraphExtrusionInput> input =
        boost::make_shared<ci::geometry::GraphExtrusionInput>();
    boost::shared_ptr<ci::geometry::GraphExtrusionValidator> step =
        boost::make_shared<ci::geometry::GraphExtrusionValidator>(
            "graph_extrusion", input, boost::make_shared<ci::geometry::GraphExtrusion>());
    std::vector<boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>> holders;

    // Adds a graph input (graph id = its position among the inputs).
    void addGraph(const boost::shared_ptr<ci::geometry::Graph2DBase>& graph)
    {
        holders.push_back(boost::make_shared<ci::geometry::Graph2DAlgorithmValidator>("areas", graph));
        ci::AlgorithmValidator::connect(holders.back(), step);
    }
    // Appends a section of graph `graphID`, `depth` deep.
    void addSection(int graphID, double depth = 1.0)
    {
        const int section = input->size();
        input->insertGraphID(graphID, section);
        ci::ParameterMap map = input->getGraphParams(section);
        map["extrusion"] = depth;
        input->setGraphParams(section, map);
    }
};

// n sections, section i a square of side 1 + i at the origin in graph i.
template <class G = Areas> Stack squareStack(int n)
{
    Stack stack;
    for (int i = 0; i < n; ++i)
    {
        stack.addGraph(squareGraph<G>(0, 0, 1.0 + i, i % 2 ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1)));
        stack.addSection(i);
    }
    return stack;
}

} // namespace extrusion_test
