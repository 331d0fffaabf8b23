#pragma once

// Member definitions and archive form of Graph2DMergeAlgorithmValidator;
// included by the instantiation units only.

#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm/Graph2DMerge.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "algorithm_validator/AlgorithmValidatorStoredPart.h"
#include "geometry/graph2D/algorithm_validator/Graph2DMergeAlgorithmValidator.h"

#include <boost/pointer_cast.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace ci::geometry
{

template <class GL, class GE, class GO> Graph2DMergeAlgorithmValidator<GL, GE, GO>::Graph2DMergeAlgorithmValidator() = default;

template <class GL, class GE, class GO>
Graph2DMergeAlgorithmValidator<GL, GE, GO>::Graph2DMergeAlgorithmValidator(const std::string& name)
    : AlgorithmValidator(name)
{
}

template <class GL, class GE, class GO>
Graph2DMergeAlgorithmValidator<GL, GE, GO>::~Graph2DMergeAlgorithmValidator() = default;

template <class GL, class GE, class GO> void Graph2DMergeAlgorithmValidator<GL, GE, GO>::clear()
{
    AlgorithmValidator::clear();
}

template <class GL, class GE, class GO> bool Graph2DMergeAlgorithmValidator<GL, GE, GO>::validate()
{
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;

    if (inValidators.empty() || outValidators.size() != 1)
        throw Error(1);
    const auto outputHolder = boost::dynamic_pointer_cast<Graph2DAlgorithmValidator>(outValidators.front());
    const boost::shared_ptr<GO> output =
        outputHolder ? boost::dynamic_pointer_cast<GO>(outputHolder->getGraph()) : boost::shared_ptr<GO>();
    if (!output)
        throw Error(1);

    // Every graph input is checked before the output is cleared, so that a
    // wrong one leaves the last result in place.
    std::vector<boost::shared_ptr<Graph2DBase>> graphs;
    for (const auto& weak : inValidators)
    {
        const boost::shared_ptr<AlgorithmValidator> input(weak);
        if (typeid(*input) != typeid(Graph2DAlgorithmValidator))
            continue;
        boost::shared_ptr<Graph2DBase> graph = static_cast<const Graph2DAlgorithmValidator&>(*input).getGraph();
        if (!graph || (typeid(*graph) != typeid(GL) && typeid(*graph) != typeid(GE)))
            throw Error(1);
        graphs.push_back(graph);
    }

    const int share = graphs.empty() ? 0 : kRequiredSteps / static_cast<int>(graphs.size());
    output->clear();
    int reported = 0;
    for (const auto& graph : graphs)
    {
        if (typeid(*graph) == typeid(GL))
            merge(static_cast<const GL&>(*graph), *output);
        else
            merge(static_cast<const GE&>(*graph), *output);
        if (share > 0)
            notifySteps(share, std::wstring());
        reported += share;
    }
    if (reported < kRequiredSteps)
        notifySteps(kRequiredSteps - reported, std::wstring());
    return AlgorithmValidator::validate();
}

template <class GL, class GE, class GO>
template <class Archive>
void Graph2DMergeAlgorithmValidator<GL, GE, GO>::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    serializeStoredPartOnly(*this, ar);
}

} // namespace ci::geometry
