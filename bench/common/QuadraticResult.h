#pragma once

// A second-order result of a known field on a mesh: the field on every node and middle node, made
// ready for sampling as a simulation step makes it.

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "heat_conduction_2d/simulation_result/simulation_result_util/MiddleNodes.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <vector>

namespace bench_common
{

inline boost::shared_ptr<ci::heat_conduction_2d::SimulationResult<double>>
quadraticResult(const ci::heat_conduction_2d::SimulationData2D& mesh,
                const std::function<double(const ci::math::vec2<double>&)>& field)
{
    namespace hc = ci::heat_conduction_2d;
    std::vector<ci::math::vec2<double>> points = mesh.getPositions();
    std::vector<int> nodeMap;
    hc::MiddleNodeEdgeMap edges;
    std::vector<std::vector<unsigned>> extra;
    hc::generateMiddleNodes(2, mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), nodeMap, edges,
                            points, extra, false);
    std::vector<double> t;
    t.reserve(points.size());
    for (const auto& p : points)
        t.push_back(field(p));
    auto result = boost::make_shared<hc::SimulationResult<double>>(2, 0.0, t, false);
    result->init(mesh.getPositions(), mesh.getTriangles(), mesh.getCycles(), {});
    return result;
}

} // namespace bench_common
