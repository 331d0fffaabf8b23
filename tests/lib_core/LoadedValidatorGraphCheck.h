#pragma once

// What a validator graph read from a damaged file must still be when the load
// was not refused: every step of the pipeline is reachable and of its class,
// every graph document it holds passes the consistency checks of the editing
// tests, and it takes an edit (a new construction line) that leaves the lines
// consistent, and a run that either completes or refuses cleanly. Shared by
// the fuzz tests of the graph archive and of the project file.

#include "Graph2DConsistency.h"
#include "Graph2DCyclicConsistency.h"

#include "Graph2DBoundaryInst.h"
#include "Graph2DCyclicInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Graph2DInst.h"
#include "Graph2DMergeAlgorithmValidatorInst.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "ValidatorGraphInst.h"

#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>

#include <exception>
#include <string>

namespace loaded_graph_check
{

using ci::heat_conduction_2d::ValidatorGraph2D;
using NodePtr = boost::shared_ptr<ci::AlgorithmValidator>;

template <class Graph> boost::shared_ptr<Graph> documentOf(const NodePtr& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<Graph>(holder->getGraph()) : boost::shared_ptr<Graph>();
}

// The document held by `node`, of class Graph, checked; a problem or "".
template <class Graph> std::string checkDocument(const NodePtr& node, const char* what)
{
    const auto graph = documentOf<Graph>(node);
    if (!graph)
        return std::string(what) + ": no node holding its graph";
    std::string problem;
    if constexpr (graph2d_test::IsCyclic<Graph>::value)
        problem = graph2d_test::checkCyclicConsistency(*graph);
    else
        problem = graph2d_test::checkGraphConsistency(*graph, graph->isManagingGroups());
    return problem.empty() ? "" : std::string(what) + ": " + problem;
}

inline std::string checkLoadedGraph(const ValidatorGraph2D& graph)
{
    using namespace ci::geometry;
    for (int s = 0; s < graph.getNumConstructionLinesValidators(); ++s)
    {
        if (!graph.getConstructionAxes(s) || !graph.getConstructionAxes(s)->isConsistent())
            return "axes missing or inconsistent";
        if (!boost::dynamic_pointer_cast<LinesGraph2DMergeAlgorithmValidator>(
                graph.getMergeConstructionLinesValidator(s)) ||
            !boost::dynamic_pointer_cast<LinesPSLGAlgorithmValidator>(graph.getPSLGValidator(s)))
            return "a step of the lines is missing";
        for (const auto& [node, what] :
             {std::pair(graph.getConstructionLinesValidator(s), "construction lines"),
              std::pair(graph.getMergedConstructionLinesValidator(s), "merged lines"),
              std::pair(graph.getPSLGConstructionLinesValidator(s), "cleaned lines"),
              std::pair(graph.getPSLGResidualValidator(s), "residual lines")})
        {
            const std::string problem = checkDocument<LinesGraph2D>(node, what);
            if (!problem.empty())
                return problem;
        }
        for (int k = 0; k < graph.getNumElementsGroupValidators(s); ++k)
        {
            const std::string problem =
                checkDocument<ElementsGraph2D>(graph.getElementsGroupValidator(s, k), "elements group");
            if (!problem.empty())
                return problem;
            if (!ci::pparam(
                    "element",
                    documentOf<ElementsGraph2D>(graph.getElementsGroupValidator(s, k))->getParameterMap()))
                return "a group without its element entry";
        }
        for (int a = 0; a < graph.getNumAreasValidators(s); ++a)
        {
            if (!boost::dynamic_pointer_cast<AreasGroupsCyclesSyncValidator>(
                    graph.getGroupsCyclesSyncValidator(s, a)) ||
                !graph.getUsedMaterialsValidator(s, a))
                return "a step of the areas is missing";
            std::string problem = checkDocument<AreasGraph2D>(graph.getAreasValidator(s, a), "areas");
            for (int b = 0; problem.empty() && b < graph.getNumBoundaryValidators(s, a); ++b)
            {
                if (!graph.getDictionaryValidator(s, a, b))
                    return "a step of the boundary is missing";
                problem = checkDocument<BoundaryGraph2D>(graph.getBoundaryValidator(s, a, b), "boundary");
                if (problem.empty())
                    problem =
                        checkDocument<BoundaryGraph2D>(graph.getIncreasedResistanceBoundaryValidator(s, a, b),
                                                       "boundary with increased resistances");
            }
            if (!problem.empty())
                return problem;
        }
    }
    return "";
}

// Draws a line into the first section's construction lines and runs its
// pipeline; the lines must stay consistent and hold the new line's ends. A
// step that refuses to run on damaged values (a wiring error, a value it
// cannot use) is a clean refusal.
inline std::string editLoadedGraph(ValidatorGraph2D& graph)
{
    using Vec = ci::geometry::LinesGraph2D::vec2_t;
    if (graph.getNumConstructionLinesValidators() == 0)
        return "";
    const NodePtr node = graph.getConstructionLinesValidator(0);
    const auto lines = documentOf<ci::geometry::LinesGraph2D>(node);
    if (!lines)
        return "no construction lines";
    const std::size_t nodesBefore = lines->getNodes().size();
    ci::geometry::addLine(*lines, Vec(-7.25, -3.5), Vec(-6.25, -3.5), nullptr, nullptr, true, 1e-9);
    node->invalidate();
    const std::string problem = graph2d_test::checkGraphConsistency(*lines, lines->isManagingGroups());
    if (!problem.empty())
        return "after drawing a line: " + problem;
    if (lines->getNodes().size() != nodesBefore + 2)
        return "the drawn line did not add its two ends";
    try
    {
        for (int a = 0; a < graph.getNumAreasValidators(0); ++a)
            for (int b = 0; b < graph.getNumBoundaryValidators(0, a); ++b)
                graph.getIncreasedResistanceBoundaryValidator(0, a, b)->validate();
    }
    catch (const ci::AlgorithmValidator::Error&)
    {
    }
    catch (const std::exception&)
    {
    }
    return "";
}

} // namespace loaded_graph_check
