#include "geometry/graph_extrusion/Mesh.h"

#include <algorithm>
#include <iterator>

namespace ci::geometry
{

void getEdgeTriangles(const std::set<int>& trianglesOfNodeA, const std::set<int>& trianglesOfNodeB,
                      std::set<int>& result)
{
    std::set_intersection(trianglesOfNodeA.begin(), trianglesOfNodeA.end(), trianglesOfNodeB.begin(),
                          trianglesOfNodeB.end(), std::inserter(result, result.end()));
}

} // namespace ci::geometry
