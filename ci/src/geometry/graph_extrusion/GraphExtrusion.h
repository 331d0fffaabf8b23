#pragma once

// The extrusion record: for every section of a stack the 2D graph to extrude
// and the two matrices that place its bottom face (index 2k) and top face
// (index 2k + 1) in the world. Filled whole by generateGraphExtrusion and
// rebuilt, never patched, when the stack or a section graph changes. Copies
// share the graph objects.

#include "math/matrix4x4.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::geometry
{

class Graph2DBase;

class GraphExtrusion
{
public:
    using Matrix = ci::math::matrix4x4<double>;

    GraphExtrusion() = default;
    GraphExtrusion(const GraphExtrusion&) = default;
    GraphExtrusion& operator=(const GraphExtrusion&) = default;
    virtual ~GraphExtrusion();

    void init(const std::vector<boost::shared_ptr<Graph2DBase>>& newGraphs, const std::vector<Matrix>& newTransformations);
    void clear();

    const std::vector<boost::shared_ptr<Graph2DBase>>& getGraphs() const { return graphs; }
    const std::vector<Matrix>& getTransformations() const { return transformations; }

private:
    friend class boost::serialization::access;
    // Members "graphs" (written polymorphically) and "transformations". A
    // record with a missing graph or other than two matrices per graph is
    // refused.
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    std::vector<boost::shared_ptr<Graph2DBase>> graphs;
    std::vector<Matrix> transformations;
};

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::GraphExtrusion, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::GraphExtrusion, "ci_geometry_graph_extrusion")
