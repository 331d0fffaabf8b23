/*
 * Builds one project section and makes import nodes wired to the validators of that same graph, so
 * what a test reads through the accessors belongs to the objects an import step was given. The
 * section owns the graph; the node makers look validators up at index zero and cast them to the
 * types the import constructors take. Bytes for the OX1 entry go through an in-memory stdio stream
 * instead of a file on disk. Comparing the saved state from before and after an import shows
 * whether a refused input changed anything.
 */
#pragma once

// A project section built by the validator graph, with the first-generation
// import steps over its nodes, for the import tests.

#include "MemoryStream.h"
#include "OX1ImportInst.h"
#include "PX1ImportInst.h"
#include "ThermImportInst.h"
#include "ValidatorGraphTestSupport.h"

#include <boost/make_shared.hpp>

#include <string>

namespace import_section
{

using validator_graph_test::NodePtr;
using validator_graph_test::ValidatorGraph2D;

// The node must be a Graph2DAlgorithmValidator, because the inner cast is dereferenced at once.
// The outer cast gives null when the node holds another graph type, so callers that dereference
// the result must name the right G.
template <class G> boost::shared_ptr<G> graphOf(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<G>(
        boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node)->getGraph());
}

inline boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator> holder(const NodePtr& node)
{
    return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
}

// The OX1 entry over bytes in memory: its status.
inline int importBytes(const std::string& bytes, ci::geometry::OX1ImportAlgorithmValidator2D& node)
{
    test_stream::MemoryStream stream;
    stream.bytes = bytes;
    std::FILE* file = test_stream::openForReading(stream);
    const int status = ci::geometry::importOX1(file, node);
    // The close callback sets the flag, so a reader that already closed the file is not followed
    // by a second fclose, which would be undefined. The file points at the local stream and must
    // be closed before this returns.
    if (!stream.closed)
        std::fclose(file);
    return status;
}

struct Section
{
    Section() { validator_graph_test::initValueSerializer(); }

    // Takes no elements group, unlike the nodes made by withSectionNodes, so it needs its own
    // argument list.
    boost::shared_ptr<ci::geometry::OX1ImportAlgorithmValidator2D> ox1Node() const
    {
        return boost::make_shared<ci::geometry::OX1ImportAlgorithmValidator2D>(
            "ox1_import", L"old.ox1", holder(graph->getConstructionLinesValidator(0)),
            holder(graph->getPSLGConstructionLinesValidator(0)), holder(graph->getAreasValidator(0, 0)),
            holder(graph->getBoundaryValidator(0, 0, 0)),
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                graph->getGlobalParametersValidator(0)),
            validator_graph_test::dictionaryOf(*graph));
    }
    boost::shared_ptr<ci::geometry::PX1ImportAlgorithmValidator2D> px1Node() const
    {
        return withSectionNodes<ci::geometry::PX1ImportAlgorithmValidator2D>("px1_import", L"old.plq");
    }
    boost::shared_ptr<ci::geometry::ThermImportAlgorithmValidator2D> thermNode(const std::wstring& file) const
    {
        return withSectionNodes<ci::geometry::ThermImportAlgorithmValidator2D>("therm_import", file);
    }
    // An import step over the section's lines, elements, cleaned lines,
    // areas and boundary nodes, its global parameters and its dictionary.
    template <class Node>
    boost::shared_ptr<Node> withSectionNodes(const char* name, const std::wstring& file) const
    {
        return boost::make_shared<Node>(name, file, holder(graph->getConstructionLinesValidator(0)),
                                        holder(graph->getElementsGroupValidator(0, 0)),
                                        holder(graph->getPSLGConstructionLinesValidator(0)),
                                        holder(graph->getAreasValidator(0, 0)),
                                        holder(graph->getBoundaryValidator(0, 0, 0)),
                                        boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                                            graph->getGlobalParametersValidator(0)),
                                        validator_graph_test::dictionaryOf(*graph));
    }
    // The reference does not share ownership; use it only while the section lives.
    ci::geometry::BoundaryGraph2D& boundary() const
    {
        return *graphOf<ci::geometry::BoundaryGraph2D>(graph->getBoundaryValidator(0, 0, 0));
    }
    ci::ParameterMap& globalParameters() const
    {
        return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                   graph->getGlobalParametersValidator(0))
            ->getParameterMap();
    }
    // Every node, graph and value of the section, for comparing states.
    std::string state() const { return validator_graph_test::saveGraph(*graph); }

    ci::geometry::LinesGraph2D& lines() const
    {
        return *graphOf<ci::geometry::LinesGraph2D>(graph->getConstructionLinesValidator(0));
    }
    ci::geometry::AreasGraph2D& areas() const
    {
        return *graphOf<ci::geometry::AreasGraph2D>(graph->getAreasValidator(0, 0));
    }

    // Declared before the graph because members are initialised in this order and the graph comes
    // from the project; destruction then drops the graph first.
    validator_graph_test::Project project;
    std::unique_ptr<validator_graph_test::OpenGraph> graph = project.graph();
};

} // namespace import_section
