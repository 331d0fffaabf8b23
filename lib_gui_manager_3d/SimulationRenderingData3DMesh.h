#pragma once

// What the 3D generators read of a tetrahedral mesh and its result: the outer faces in tetrahedron
// and face order, a tetrahedron's reference point (the origin of its polynomial), a face's unit
// normal and the conductivity at which the display evaluates the flux. The mesh and the result come
// from project files separately: a face or tetrahedron whose indices do not fit the mesh is passed
// over, never read.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_3d/MeshTypes.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "math/vec3.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace ci::heat_conduction_3d::rendering3d_detail
{

// Conductivities (and so the drawn flux) are taken at 10 °C.
inline constexpr double kDisplayTemperature = 10.0;

inline ci::math::vec3<float> toFloat(const ci::math::vec3<double>& p)
{
    return ci::math::vec3<float>(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

inline bool cornersValid(const SimulationMesh::triangle_t& triangle, std::size_t nodes)
{
    if (triangle.node_indices.size() < 3)
        return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (triangle.node_indices[k] < 0 || static_cast<std::size_t>(triangle.node_indices[k]) >= nodes)
            return false;
    return true;
}

// (B - A) x (C - A), normalised when it is not zero.
inline ci::math::vec3<double> unitNormal(const ci::math::vec3<double>& a, const ci::math::vec3<double>& b,
                                         const ci::math::vec3<double>& c)
{
    ci::math::vec3<double> n = (b - a).cross(c - a);
    const double length = std::sqrt(n.dot(n));
    if (length != 0.0)
        n = n * (1.0 / length);
    return n;
}

// The side of a flow arrow's barbs: across the direction d, taken against the x axis unless d lies
// within about 26 degrees of it (|d.x| of 0.9 or more), then against the y axis; unit length
// unless d is zero.
inline ci::math::vec3<double> arrowSideVector(const ci::math::vec3<double>& d)
{
    ci::math::vec3<double> side = std::fabs(d.x) < 0.9 ? d.cross(ci::math::vec3<double>(1.0, 0.0, 0.0))
                                                       : d.cross(ci::math::vec3<double>(0.0, 1.0, 0.0));
    const double length = std::sqrt(side.dot(side));
    if (length != 0.0)
        side = side * (1.0 / length);
    return side;
}

inline ci::math::vec3<double> conductivityOf(const SimulationMesh::volume_t& volume)
{
    ci::math::vec3<double> lambda(0.0, 0.0, 0.0);
    if (volume.data.material)
        volume.data.material->getConductivity(lambda, kDisplayTemperature);
    return lambda;
}

struct MeshView
{
    const SimulationMesh* mesh = nullptr;
    const SimulationResult* result = nullptr;
    // Coefficients per tetrahedron: the result's count over the tetrahedra.
    std::size_t numC = 0;

    static MeshView of(const SimulationData& data, const SimulationResult& result)
    {
        MeshView view;
        view.mesh = data.getMesh().get();
        view.result = &result;
        if (view.mesh != nullptr && !view.mesh->volumes.empty())
            view.numC = result.coefficients.size() / view.mesh->volumes.size();
        return view;
    }

    // Tetrahedra, and one polynomial of the result's own degree for each of them.
    bool drawable() const
    {
        return mesh != nullptr && !mesh->volumes.empty() && numC > 0 &&
               numC == static_cast<std::size_t>(result->getNumC());
    }

    std::size_t tetrahedra() const { return mesh != nullptr ? mesh->volumes.size() : 0; }

    // Four faces within the mesh, each with three corner nodes within it.
    bool tetrahedronValid(std::size_t v) const
    {
        const auto& indices = mesh->volumes[v].indices;
        if (indices.size() < 4)
            return false;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const int t = indices[k];
            if (t < 0 || static_cast<std::size_t>(t) >= mesh->triangles.size() ||
                !cornersValid(mesh->triangles[static_cast<std::size_t>(t)], mesh->positions.size()))
                return false;
        }
        return true;
    }

    const SimulationMesh::triangle_t& face(std::size_t v, std::size_t k) const
    {
        return mesh->triangles[static_cast<std::size_t>(mesh->volumes[v].indices[k])];
    }

    const ci::math::vec3<double>& corner(const SimulationMesh::triangle_t& triangle, std::size_t k) const
    {
        return mesh->positions[static_cast<std::size_t>(triangle.node_indices[k])];
    }

    // The first corner node of the tetrahedron's first face (valid tetrahedra only).
    const ci::math::vec3<double>& reference(std::size_t v) const { return corner(face(v, 0), 0); }

    ci::math::vec3<double> faceNormal(const SimulationMesh::triangle_t& triangle) const
    {
        return unitNormal(corner(triangle, 0), corner(triangle, 1), corner(triangle, 2));
    }

    // f(tetrahedron, face) for every outer face (one bounding fewer than two tetrahedra) of the first
    // `limit` valid tetrahedra, in tetrahedron and face order.
    template <class F>
    void forEachOuterFace(F f, std::size_t limit = std::numeric_limits<std::size_t>::max()) const
    {
        const std::size_t n = std::min(limit, tetrahedra());
        for (std::size_t v = 0; v < n; ++v)
        {
            if (!tetrahedronValid(v))
                continue;
            for (std::size_t k = 0; k < 4; ++k)
            {
                const SimulationMesh::triangle_t& triangle = face(v, k);
                if (triangle.volume_indices.size() < 2)
                    f(v, triangle);
            }
        }
    }
};

} // namespace ci::heat_conduction_3d::rendering3d_detail
