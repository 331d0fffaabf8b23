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

    // The faces as contains() tests them, in order, each with its corners in
    // the order that makes its plane's normal point inwards.
    static constexpr std::array<std::array<int, 3>, 4> kFaces{
        {{{0, 1, 2}}, {{0, 2, 3}}, {{2, 1, 3}}, {{0, 3, 1}}}};

    // Whether the point lies inside, or at most `tolerance` outside each face
    // plane. A face without area has no plane and rejects nothing.
    bool contains(const ci::math::vec3<double>& point, double tolerance) const;
    // Whether p lies at most `tolerance` outside the box on every axis.
    static bool nearBox(const ci::math::vec3<double>& p, const ci::math::vec3<double>& min,
                        const ci::math::vec3<double>& max, double tolerance)
    {
        return !(p.x < min.x - tolerance || p.x > max.x + tolerance || p.y < min.y - tolerance ||
                 p.y > max.y + tolerance || p.z < min.z - tolerance || p.z > max.z + tolerance);
    }
    // The octree search's hit test, given the box kdtreeBounds gives: the
    // point lies at most `tolerance` outside the box on every axis and
    // contains() holds. The plane test alone admits points far beyond a sharp
    // corner.
    bool hits(const ci::math::vec3<double>& p, const ci::math::vec3<double>& min,
              const ci::math::vec3<double>& max, double tolerance) const
    {
        return nearBox(p, min, max, tolerance) && contains(p, tolerance);
    }
};

bool kdtreeContained(const TetOctreeWrapper& e, const ci::math::vec3<double>& min,
                     const ci::math::vec3<double>& max);
void kdtreeBounds(const TetOctreeWrapper& e, ci::math::vec3<double>& min, ci::math::vec3<double>& max);

} // namespace ci::geometry
