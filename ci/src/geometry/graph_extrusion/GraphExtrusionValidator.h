#pragma once

// The validator node of a 3D project's section stack. It computes nothing: it
// owns the stack and an extrusion record, gathers the section graphs of its
// graph inputs (one per 2D section, in section order) and carries
// invalidation from the editors to the steps downstream. Its parameter map
// holds the 3D section elements under "section_elements".

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::geometry
{

class Graph2DBase;
class GraphExtrusion;
class GraphExtrusionInput;

class GraphExtrusionValidator : public ParameterMapAlgorithmValidator
{
public:
    // A new empty stack and record: the state an archive is loaded into.
    GraphExtrusionValidator();
    // Shares the two objects with the caller.
    GraphExtrusionValidator(const std::string& name, const boost::shared_ptr<GraphExtrusionInput>& input,
                            const boost::shared_ptr<GraphExtrusion>& extrusion);
    // Base assignment, then copies of the other node's stack and record, so
    // that the two nodes share neither.
    GraphExtrusionValidator& operator=(const GraphExtrusionValidator& other);
    ~GraphExtrusionValidator() override;

    void clear() override;
    bool validate() override;

    // Appends the graph of every input that holds one, in input order; the
    // position in the list is the graph id of the stack.
    void getGraphs(std::vector<boost::shared_ptr<Graph2DBase>>& graphs) const;
    // The k-th graph input was removed: its sections leave the stack and the
    // higher graph ids move down by one.
    void inputValidatorRemoved(int k);

    const boost::shared_ptr<GraphExtrusionInput>& getGraphExtrusionInput() const { return input; }
    const boost::shared_ptr<GraphExtrusion>& getGraphExtrusion() const { return extrusion; }

private:
    friend class boost::serialization::access;
    // Members "validator" (the parameter-map base), "graph_extrusion_input"
    // and "graph_extrusion" (both required).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    boost::shared_ptr<GraphExtrusionInput> input;
    boost::shared_ptr<GraphExtrusion> extrusion;
};

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::GraphExtrusionValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::GraphExtrusionValidator, "ci_geometry_graph_extrusion_validator")
