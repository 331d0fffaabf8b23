#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"

#include "geometry/graph2D/Graph2DBase.h"

namespace ci::geometry
{

Graph2DAlgorithmValidator::Graph2DAlgorithmValidator() = default;

Graph2DAlgorithmValidator::Graph2DAlgorithmValidator(const std::string& name,
                                                     const boost::shared_ptr<Graph2DBase>& graph_)
    : AlgorithmValidator(name), graph(graph_)
{
}

Graph2DAlgorithmValidator::~Graph2DAlgorithmValidator() = default;

bool Graph2DAlgorithmValidator::validate()
{
    if (!validateInputs(false))
        return false;
    if (valid)
        return true;
    return AlgorithmValidator::validate();
}

} // namespace ci::geometry
