/*
 * Wires short-lived validators from the two input graphs to a result holder, then validates that
 * last holder, which draws the data through the merge and the clean-up. The nodes are local to the
 * call, and only the result graph is handed out.
 */
#pragma once

// Definition of mergePslg; included by its instantiation unit only.

#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DMergeAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/PSLGAlgorithmValidator.h"
#include "geometry/graph_extrusion/algorithm_validator/MergePslg.h"

#include <boost/make_shared.hpp>

namespace ci::geometry
{

template <class G>
bool mergePslg(const boost::shared_ptr<G>& graph1, const boost::shared_ptr<G>& graph2,
               boost::shared_ptr<G>& merged, double threshold, double angularThreshold,
               bool keepAdjacentArches)
{
    // Each use makes a separate graph with the start size of graph1, which must therefore not be
    // null.
    const auto newGraph = [&graph1] { return boost::make_shared<G>(graph1->getStartSize(), true); };
    const auto first = boost::make_shared<Graph2DAlgorithmValidator>("graph1", graph1);
    const auto second = boost::make_shared<Graph2DAlgorithmValidator>("graph2", graph2);
    const auto merge = boost::make_shared<Graph2DMergeAlgorithmValidator<G, G, G>>("merge");
    const auto mergedHolder = boost::make_shared<Graph2DAlgorithmValidator>("merged_graph", newGraph());
    const auto pslg = boost::make_shared<PSLGAlgorithmValidator<G, G>>("pslg");
    pslg->setThreshold(threshold);
    pslg->setAngularThreshold(angularThreshold);
    pslg->setPreserveArches(keepAdjacentArches);
    // Kept in a local pointer as well as in its holder, for handing out after validation.
    const boost::shared_ptr<G> result = newGraph();
    const auto resultHolder = boost::make_shared<Graph2DAlgorithmValidator>("pslg_graph", result);
    const auto residualHolder = boost::make_shared<Graph2DAlgorithmValidator>("pslg_residual", newGraph());

    AlgorithmValidator::connect(first, merge);
    AlgorithmValidator::connect(second, merge);
    AlgorithmValidator::connect(merge, mergedHolder);
    AlgorithmValidator::connect(mergedHolder, pslg);
    // The second bind name tells the two outputs of the clean-up apart. The residual gets a holder
    // too, but is not returned.
    AlgorithmValidator::connect(pslg, resultHolder, "pslg_validator", "pslg_graph");
    AlgorithmValidator::connect(pslg, residualHolder, "pslg_validator", "pslg_residual");
    if (!resultHolder->validate())
        return false;
    merged = result;
    return true;
}

} // namespace ci::geometry
