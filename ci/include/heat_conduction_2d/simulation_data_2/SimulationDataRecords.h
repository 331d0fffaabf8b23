#pragma once

// The records of the 2D simulation mesh: nodes, triangles, segments, regions (cycles) and radiant
// enclosures. Ids are indices into the mesh's vectors; -1 means none in the signed id fields.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/simulation_data_2/SimulationDataArchiveTraits.h"
#include "math/vec2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ci::heat_conduction_2d
{

// The triangles and segments that meet at one mesh node.
struct SimulationDataNode
{
    std::vector<unsigned> segment_indices;
    std::vector<unsigned> triangle_indices;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// One mesh triangle, counter-clockwise. Neighbour k lies across the edge from corner k to corner
// (k + 1) mod 3.
template <class T> struct SimulationDataTriangle
{
    using vec2_t = ci::math::vec2<T>;

    std::uint32_t index_0 = 0;
    std::uint32_t index_1 = 0;
    std::uint32_t index_2 = 0;
    std::int32_t neighbour_0 = -1;
    std::int32_t neighbour_1 = -1;
    std::int32_t neighbour_2 = -1;
    std::uint32_t id = 0;
    std::uint32_t cycle_id = 0;
    // The triangle of the previous mesh this one was cut from (its own id in a freshly built mesh).
    std::uint32_t original_triangle_id = 0;
    T area = 0;

    std::uint32_t corner(int k) const { return k == 0 ? index_0 : (k == 1 ? index_1 : index_2); }
    std::uint32_t& corner(int k) { return k == 0 ? index_0 : (k == 1 ? index_1 : index_2); }
    std::int32_t neighbour(int k) const { return k == 0 ? neighbour_0 : (k == 1 ? neighbour_1 : neighbour_2); }
    std::int32_t& neighbour(int k) { return k == 0 ? neighbour_0 : (k == 1 ? neighbour_1 : neighbour_2); }

    // Whether (x, y) lies strictly inside the triangle a b c widened by `tolerance`: each corner moved
    // away from the centroid by the tolerance. With a tolerance up to the machine epsilon the triangle
    // itself is tested, so a point on an edge or a corner is outside. Independent of the corner order.
    // The mesh's point queries keep the widened corners per triangle (SimulationData.h).
    bool hitTest(T x, T y, const vec2_t& a, const vec2_t& b, const vec2_t& c, T tolerance) const;

    // The position list the corners are read from (set when the point index is built); the index
    // learns the triangle's box from it.
    void setHitTestPositions(const std::vector<vec2_t>* positions) { m_positions = positions; }
    const std::vector<vec2_t>* getHitTestPositions() const { return m_positions; }

    template <class Archive> void serialize(Archive& ar, unsigned int version);

private:
    const std::vector<vec2_t>* m_positions = nullptr;
};

// Box of a triangle for the point index: all three corners in the closed box.
template <class T>
bool kdtreeContained(const SimulationDataTriangle<T>& t, const ci::math::vec2<T>& min, const ci::math::vec2<T>& max)
{
    const auto* positions = t.getHitTestPositions();
    if (positions == nullptr)
        return false;
    for (int k = 0; k < 3; ++k)
    {
        const auto& p = (*positions)[t.corner(k)];
        if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y)
            return false;
    }
    return true;
}

// The triangle's box, for the point index's candidate lists (the tree holds only triangles whose
// position list is set).
template <class T>
void kdtreeBounds(const SimulationDataTriangle<T>& t, ci::math::vec2<T>& min, ci::math::vec2<T>& max)
{
    const auto& positions = *t.getHitTestPositions();
    min = max = positions[t.index_0];
    for (int k = 1; k < 3; ++k)
    {
        const auto& p = positions[t.corner(k)];
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
    }
}

// Hashes triangles by id, so that the order in which the point index lists the triangles of a cell
// (and the first and last hits of a query) never depends on where they lie in memory.
template <class T> struct SimulationDataTriangleHash
{
    std::size_t operator()(const SimulationDataTriangle<T>* t) const noexcept
    {
        return t != nullptr ? static_cast<std::size_t>(t->id) : 0;
    }
};

// A straight mesh edge on a region boundary, between regions, or on a boundary condition, running
// from index0 to index1.
struct SimulationDataSegment
{
    std::uint32_t index0 = 0;
    std::uint32_t index1 = 0;
    // One entry per graph arch side that produced the segment: the arch's own material, or null.
    std::vector<const Material*> materials;
    std::int32_t boundary_id = -1;
    std::vector<unsigned> triangles;
    double rad_flow = 0.0;
    double cond_conv_flow = 0.0;
    // Graph arches that produced the segment, parallel to `materials`.
    std::vector<unsigned> arch_ids;
    std::int32_t rad_enclosure_id = -1;
    double rad_absorption = 1.0;
    // Segments thermally tied to this one after a node was detached.
    std::vector<unsigned> coupled_segments;
    // When not 0, replaces the enclosure's surface resistance (m²K/W) and air temperature (°C).
    double surface_resistance = 0.0;
    double air_temperature = 0.0;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// One region of the boundary graph: its material (flow direction and heat transmission baked in) and
// its triangles, segments and holes.
struct SimulationDataCycle : public Material
{
    SimulationDataCycle() = default;
    explicit SimulationDataCycle(const Material& m) : Material(m) {}

    std::vector<unsigned> triangle_indices;
    // The segments on the cycle's arches, in arch order.
    std::vector<unsigned> segment_indices;
    std::vector<unsigned> subcycles_indices;
    std::int32_t parent_cycle = -1;

    Material& material() { return *this; }
    const Material& material() const { return *this; }

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// An enclosure whose air and surface resistance are the ambient of the segments that refer to it.
struct SimulationDataRadiantEnclosure
{
    enum Mode : std::int32_t
    {
        Default = 0,
    };

    double air_t = 0.0;
    double surf_r = 0.0;
    Mode mode = Default;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

namespace simulation_data_records_detail
{
// Strictly inside the triangle v with edges e (all three signs equal, none zero): either orientation.
template <class T>
bool strictlyInside(const ci::math::vec2<T>& p, const ci::math::vec2<T> (&v)[3],
                    const ci::math::vec2<T> (&e)[3])
{
    const T s0 = e[0].cross(p - v[0]);
    const T s1 = e[1].cross(p - v[1]);
    const T s2 = e[2].cross(p - v[2]);
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
}

// Strictly inside the triangle v (either orientation), its edges taken from its corners.
template <class T> bool strictlyInside(const ci::math::vec2<T>& p, const ci::math::vec2<T> (&v)[3])
{
    const ci::math::vec2<T> e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    return strictlyInside(p, v, e);
}
} // namespace simulation_data_records_detail

// The corners of the triangle a b c as the tolerant hit test sees them: each moved away from the
// centroid by `tolerance` when it exceeds the machine epsilon, else the triangle's own.
template <class T>
void hitTestCorners(const ci::math::vec2<T>& a, const ci::math::vec2<T>& b, const ci::math::vec2<T>& c,
                    T tolerance, ci::math::vec2<T> (&out)[3])
{
    const ci::math::vec2<T> corners[3] = {a, b, c};
    if (!(tolerance > std::numeric_limits<double>::epsilon()))
    {
        for (int k = 0; k < 3; ++k)
            out[k] = corners[k];
        return;
    }
    const ci::math::vec2<T> g = (a + b + c) / T(3);
    for (int k = 0; k < 3; ++k)
    {
        const ci::math::vec2<T> d = corners[k] - g;
        const T length = std::sqrt(d.dot(d));
        out[k] = length > 0 ? corners[k] + d * (tolerance / length) : corners[k];
    }
}

template <class T>
bool SimulationDataTriangle<T>::hitTest(T x, T y, const vec2_t& a, const vec2_t& b, const vec2_t& c,
                                        T tolerance) const
{
    vec2_t corners[3];
    hitTestCorners(a, b, c, tolerance, corners);
    return simulation_data_records_detail::strictlyInside(vec2_t(x, y), corners);
}

} // namespace ci::heat_conduction_2d
