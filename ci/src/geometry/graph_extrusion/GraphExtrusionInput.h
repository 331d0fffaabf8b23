#pragma once

// The section stack of a 3D model: an ordered list of the project's 2D
// sections (bottom first), each with its section parameters (depth, number of
// subdivisions, in-plane placement, visibility) and a start and an end
// transformation.
//
// Neighbouring sections are attached: the end transformation of section k and
// the start transformation of section k + 1 hold the same map. Every setter
// keeps that tie; a section whose map holds "detached" true keeps its own
// edits from crossing a junction. A section with more than one subdivision
// keeps the default end transformation.
//
// Indices out of range are ignored by the setters; the getters answer them
// with ci::emptyParameterMap.

#include "parameter/ParameterMap.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace ci::geometry
{

class GraphExtrusionInput
{
public:
    GraphExtrusionInput() = default;
    GraphExtrusionInput(const GraphExtrusionInput&) = default;
    GraphExtrusionInput& operator=(const GraphExtrusionInput&) = default;
    virtual ~GraphExtrusionInput();

    void clear();

    // Built on first use and shared afterwards.
    static const std::vector<ParameterMap>& getGraphDescriptors();
    static const std::vector<ParameterMap>& getTransformationDescriptors();

    int size() const { return static_cast<int>(graph_ids.size()); }

    const ParameterMap& getGraphParams(int section) const;
    const ParameterMap& getStartTransformationParams(int section) const;
    const ParameterMap& getEndTransformationParams(int section) const;

    void setGraphParams(int section, const ParameterMap& map);
    void setStartTransformationParams(int section, const ParameterMap& map);
    void setEndTransformationParams(int section, const ParameterMap& map);

    // A new section of defaults at `position` (0..size(); size() appends),
    // tied to its attached neighbours.
    void insertGraphID(int graphID, int position);
    void removeGraphID(int section);
    void setGraphID(int graphID, int section);
    // Exchanges the graphs and section maps; the transformations stay with
    // the stack positions.
    void swapGraphIDs(int a, int b);

    // `section` must be a valid index.
    bool detached(int section) const;
    static void attachTransformation(const ParameterMap& from, ParameterMap& to);

    // Every section replaced by its subdivision layers (each of depth
    // extrusion / subs).
    boost::shared_ptr<GraphExtrusionInput> generateSubdivided() const;

    const std::vector<ParameterMap>& getGraphsParams() const { return graphs_params; }
    const std::vector<ParameterMap>& getTransformationsParams() const { return transformations_params; }
    const std::vector<std::uint32_t>& getGraphIDs() const { return graph_ids; }

private:
    friend class boost::serialization::access;
    // Members "graphs_params", "transformations_params", "graph_ids". A
    // record whose lists disagree in length is refused.
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    bool validTransformation(int section) const;

    std::vector<ParameterMap> graphs_params;
    std::vector<ParameterMap> transformations_params;
    std::vector<std::uint32_t> graph_ids;

    static std::vector<ParameterMap> m_graphDescriptors;
    static std::vector<ParameterMap> m_transformationDescriptors;
};

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::GraphExtrusionInput, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::GraphExtrusionInput, "ci_geometry_graph_extrusion_input")
