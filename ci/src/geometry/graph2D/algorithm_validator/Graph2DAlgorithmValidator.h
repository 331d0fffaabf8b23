#pragma once

// The validator node that holds one planar graph of a section's pipeline and
// computes nothing. Steps read their input graphs from such nodes and change
// the graphs held by their output nodes in place; one graph object may be held
// by several nodes, which then see each other's changes.

#include "algorithm_validator/AlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace ci::geometry
{

class Graph2DBase;

class Graph2DAlgorithmValidator : public AlgorithmValidator
{
public:
    // No name and no graph: the state an archive is loaded into.
    Graph2DAlgorithmValidator();
    Graph2DAlgorithmValidator(const std::string& name, const boost::shared_ptr<Graph2DBase>& graph);
    ~Graph2DAlgorithmValidator() override;

    // Validates the inputs (an expired one raises boost::bad_weak_ptr), then
    // runs the base step when the node is invalid.
    bool validate() override;
    int getRequiredSteps() const override { return 0; }

    // A new reference to the held graph; callers know from the wiring which
    // concrete graph to expect.
    boost::shared_ptr<Graph2DBase> getGraph() const { return graph; }

private:
    friend class boost::serialization::access;
    // Members "validator" (the base) and "graph" (written polymorphically).
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    boost::shared_ptr<Graph2DBase> graph;
};

} // namespace ci::geometry

BOOST_CLASS_VERSION(ci::geometry::Graph2DAlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::Graph2DAlgorithmValidator, "ci_graph2D_algorithm_validator")
