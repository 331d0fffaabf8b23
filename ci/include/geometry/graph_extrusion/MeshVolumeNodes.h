#pragma once

#include "geometry/graph_extrusion/Mesh.h"

#include <set>
#include <vector>

namespace ci::geometry
{

// Adds every node of every triangle of the volume to `nodes`. The volume's
// triangle indices must name triangles.
template <class TriangleData, class VolumeData>
void getVolumeNodeIndices(const std::vector<MeshTriangle<TriangleData>>& triangles,
                          const MeshVolume<VolumeData>& volume, std::set<int>& nodes)
{
    for (const int t : volume.indices)
        for (const int n : triangles[static_cast<std::size_t>(t)].node_indices)
            nodes.insert(n);
}

} // namespace ci::geometry
