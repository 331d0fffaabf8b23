#pragma once

// The triangle data of the 3D boundary mesh: the boundary condition assigned
// to the face, -1 when none.

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

namespace ci::heat_conduction_3d
{

struct BoundaryTriangle
{
    BoundaryTriangle() = default;
    BoundaryTriangle(const BoundaryTriangle&) = default;
    BoundaryTriangle(BoundaryTriangle&&) noexcept = default;
    BoundaryTriangle& operator=(const BoundaryTriangle&) = default;
    BoundaryTriangle& operator=(BoundaryTriangle&&) noexcept = default;
    virtual ~BoundaryTriangle() = default;

    int boundary_id = -1;

    // Member "boundary_id".
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_3d

BOOST_CLASS_VERSION(ci::heat_conduction_3d::BoundaryTriangle, 1)
