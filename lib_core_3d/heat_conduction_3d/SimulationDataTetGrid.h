#pragma once

// A uniform grid over the tetrahedra of a mesh that answers most point
// searches of the octree without it. Each cell lists the tetrahedra whose box,
// widened by the search tolerance, meets the cell, so every tetrahedron a
// point hits is listed in the point's cell. When the point hits exactly one of
// them (or none), that is the octree's answer too, whatever order the octree
// visits its elements in; only a point hit by several (near a shared face,
// edge or corner) needs the octree to pick the first one.

#include "heat_conduction_3d/PointToTriangleDistance.h"
#include "heat_conduction_3d/TetOctreeWrapper.h"
#include "math/vec3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim::fem
{
struct part_runner;
} // namespace sim::fem

namespace ci::heat_conduction_3d
{

class TetHitGrid
{
public:
    using vec3_t = ci::math::vec3<double>;

    enum class Answer
    {
        None,   // no tetrahedron is hit
        One,    // exactly one is hit
        Several // several may be hit, or the grid cannot tell: ask the octree
    };

    // Over the wrappers, for searches with `tolerance`, built on the runner's
    // threads; what a search reads is copied. A tetrahedron with a non-finite
    // corner leaves every search to the octree.
    TetHitGrid(const std::vector<ci::geometry::TetOctreeWrapper>& tets, double tolerance,
               const sim::fem::part_runner& runner);

    double tolerance() const { return m_tolerance; }
    // The position in the wrappers of the tetrahedron hit at p, in `tet`,
    // when the answer is One.
    Answer find(const vec3_t& p, int& tet) const;

private:
    // The construction's steps: the cells over the widened boxes' bounds, the
    // copies in cell order, and each cell's list (false when the lists would
    // hold too many entries).
    void chooseCells(const vec3_t& min, const vec3_t& max, double sides, std::size_t count);
    void copyInCellOrder(const std::vector<ci::geometry::TetOctreeWrapper>& tets,
                         const sim::fem::part_runner& runner);
    bool listTetsOfCells(const sim::fem::part_runner& runner);
    // Calls f(c) for every cell the widened box of the copy at `place` meets.
    template <class F> void forEachCellOf(std::size_t place, F&& f) const;
    // Drops the copies of a grid that cannot answer.
    void giveUp();
    std::size_t cellCount() const;
    std::uint32_t cellIndex(int axis, double x) const;

    double m_tolerance;
    // Each tetrahedron's box and face planes, exactly as the hit test computes
    // them, so that a search reads no mesh record. They are kept in the grid's
    // cell order (by the cell of each box's centre), so that the candidates of
    // one cell, and of the cells next to it, lie close together in memory;
    // m_wrapper gives each place's position in the wrappers.
    std::vector<std::array<vec3_t, 2>> m_boxes;
    std::vector<std::array<TrianglePlane, 4>> m_planes;
    std::vector<std::uint32_t> m_wrapper;
    vec3_t m_origin;
    std::array<double, 3> m_inverseCell{};
    std::array<std::uint32_t, 3> m_cells{};
    // Cell c lists m_entries[m_cellStart[c], m_cellStart[c + 1]); empty
    // when the grid cannot answer.
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_entries;
};

} // namespace ci::heat_conduction_3d
