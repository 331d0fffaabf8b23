#include "geometry/graph_extrusion/GraphExtrusion.h"

#include "geometry/graph2D/Graph2DBase.h"

namespace ci::geometry
{

GraphExtrusion::~GraphExtrusion() = default;

void GraphExtrusion::init(const std::vector<boost::shared_ptr<Graph2DBase>>& newGraphs,
                          const std::vector<Matrix>& newTransformations)
{
    graphs = newGraphs;
    transformations = newTransformations;
}

void GraphExtrusion::clear()
{
    graphs.clear();
    transformations.clear();
}

} // namespace ci::geometry
