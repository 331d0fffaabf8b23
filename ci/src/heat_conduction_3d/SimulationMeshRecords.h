#pragma once

// The records of the tetrahedral simulation mesh.
//
// Local numbering of a tetrahedron with corners 0 to 3 (corner k is node 0 of
// face k); faces are listed so that a positively oriented tetrahedron has
// outward faces by the right-hand rule:
//
//   face  corners   mid-edge nodes        mid-edge node  4    5    6    7    8    9
//   0     0 2 1     6 5 4                 edge          0-1  1-2  2-0  0-3  1-3  2-3
//   1     1 3 0     8 7 4
//   2     2 3 1     9 8 5
//   3     3 2 0     9 6 7

#include "heat_conduction_3d/BoundaryTriangle.h"

#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{
class Material;
} // namespace ci::heat_conduction_2d

namespace ci::heat_conduction_3d
{

// Corners of each face, in node order.
inline constexpr std::array<std::array<int, 3>, 4> tetrahedronFaceCorners{{{0, 2, 1}, {1, 3, 0}, {2, 3, 1}, {3, 2, 0}}};
// Local mid-edge nodes of each face: entry i lies on the side from corner i
// to corner (i + 1) mod 3.
inline constexpr std::array<std::array<int, 3>, 4> tetrahedronFaceMidEdgeNodes{
    {{6, 5, 4}, {8, 7, 4}, {9, 8, 5}, {9, 6, 7}}};
// The two corners of local mid-edge node 4 + i.
inline constexpr std::array<std::array<int, 2>, 6> tetrahedronMidEdgeCorners{
    {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}}};

// A face of a tetrahedron.
struct SimulationTriangle : BoundaryTriangle
{
    SimulationTriangle() = default;
    SimulationTriangle(const SimulationTriangle&) = default;
    SimulationTriangle(SimulationTriangle&&) noexcept = default;
    SimulationTriangle& operator=(const SimulationTriangle&) = default;
    SimulationTriangle& operator=(SimulationTriangle&&) noexcept = default;
    ~SimulationTriangle() override = default;

    // Empty for linear elements; for quadratic ones the mid-edge node of each
    // face side (entry i: side from corner i to corner (i + 1) mod 3).
    std::vector<int> second_order_nodes;

    // Members "boundary" (the base) and "second_order_nodes".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// One tetrahedron.
struct SimulationVolume
{
    SimulationVolume() = default;
    SimulationVolume(const SimulationVolume&) = default;
    SimulationVolume(SimulationVolume&&) noexcept = default;
    SimulationVolume& operator=(const SimulationVolume&) = default;
    SimulationVolume& operator=(SimulationVolume&&) noexcept = default;
    virtual ~SimulationVolume() = default;

    // Shared by every tetrahedron meshed from one region in one pass.
    boost::shared_ptr<ci::heat_conduction_2d::Material> material;
    // Empty for linear elements; for quadratic ones local nodes 4 to 9.
    std::vector<int> second_order_nodes;
    // The region (boundary-mesh volume) the tetrahedron lies in.
    int original_volume_id = -1;
    // Written as -1 and carried through copies and archives.
    int parent_volume_id = -1;

    // Members "material", "second_order_nodes", "original_volume_id",
    // "parent_volume_id".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

// Second-order nodes must name positions; lists hold 0 or 3 (face) and 0 or 6
// (tetrahedron) entries.
bool meshDataIndicesValid(const SimulationTriangle& data, std::size_t positionCount);
bool meshDataIndicesValid(const SimulationVolume& data, std::size_t positionCount);

} // namespace ci::heat_conduction_3d

BOOST_CLASS_VERSION(ci::heat_conduction_3d::SimulationTriangle, 1)
BOOST_CLASS_VERSION(ci::heat_conduction_3d::SimulationVolume, 1)
