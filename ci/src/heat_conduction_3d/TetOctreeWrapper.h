#pragma once

// A tetrahedron as an element of the point-location octree: its index, its
// four corner nodes and the positions of the mesh it belongs to (shared, not
// owned; read at query time). An octree cell holds the element when all four
// corners lie in the cell's box.

#include "math/vec3.h"

#include <array>
#include <vector>

namespace ci::geometry
{

struct TetOctreeWrapper
{
    int id = -1;
    std::array<int, 4> nodes{{-1, -1, -1, -1}};
    const std::vector<ci::math::vec3<double>>* positions = nullptr;

    const ci::math::vec3<double>& corner(int k) const
    {
        return (*positions)[static_cast<std::size_t>(nodes[k])];
    }

    // Whether the point lies inside, or at most `tolerance` outside each face
    // plane. A face without area has no plane and rejects nothing.
    bool contains(const ci::math::vec3<double>& point, double tolerance) const;
};

bool kdtreeContained(const TetOctreeWrapper& e, const ci::math::vec3<double>& min,
                     const ci::math::vec3<double>& max);
void kdtreeBounds(const TetOctreeWrapper& e, ci::math::vec3<double>& min, ci::math::vec3<double>& max);

} // namespace ci::geometry
