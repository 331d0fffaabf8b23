#pragma once

// Temperature and heat-flux density of a solved result at a point of its mesh: the point sampling
// behind the results display and the scripts' sampling of the last run.

#include "math/vec2.h"

#include <cmath>
#include <cstddef>

namespace ci::heat_conduction_2d
{

template <class T> class SimulationResult;

namespace point_sampling_detail
{

// How far outside a triangle a point may lie and still count as in it (m): points on shared edges
// and on the section's outline must find a triangle despite rounding.
constexpr double kLocateTolerance = 1e-9;

// The triangle holding p, or the mesh's "none" marker when the mesh or the result does not cover p.
template <class Mesh, class T>
unsigned locateSample(const ci::math::vec2<T>& p, Mesh& mesh, const SimulationResult<T>& result)
{
    if (mesh.getTriangles().empty() || !result.initialized || result.coefficients.empty())
        return Mesh::kNone;
    const unsigned triangle = mesh.getTriangleID(p, kLocateTolerance);
    if (triangle == Mesh::kNone)
        return Mesh::kNone;
    const auto perTriangle = static_cast<std::size_t>(result.getNumCoefficientsPerTriangle());
    // A result of another mesh (or a cleared one) has no polynomial for this triangle.
    if (perTriangle == 0 ||
        (static_cast<std::size_t>(triangle) + 1) * perTriangle > result.coefficients.size() ||
        mesh.getTriangles()[triangle].cycle_id >= mesh.getCycles().size())
        return Mesh::kNone;
    return triangle;
}

} // namespace point_sampling_detail

// The temperature (degrees C) at p. 0, with `found` false, when p lies in no triangle of the mesh.
// The mesh builds its point index on first use when it has none.
template <class Mesh, class T>
T sampleResultTemperature(const ci::math::vec2<T>& p, Mesh& mesh, const SimulationResult<T>& result,
                          bool* found)
{
    const unsigned triangle = point_sampling_detail::locateSample(p, mesh, result);
    if (found)
        *found = triangle != Mesh::kNone;
    if (triangle == Mesh::kNone)
        return T(0);
    return result.sampleTemperature(triangle, p);
}

// The magnitude of the heat-flux density (W/m2) at p: the conductivity of the triangle's region,
// taken at the local temperature, times the temperature gradient of the triangle's polynomial.
// 0, with `found` false, when p lies in no triangle of the mesh.
template <class Mesh, class T>
T sampleResultFlow(const ci::math::vec2<T>& p, Mesh& mesh, const SimulationResult<T>& result, bool* found)
{
    const unsigned triangle = point_sampling_detail::locateSample(p, mesh, result);
    if (found)
        *found = triangle != Mesh::kNone;
    if (triangle == Mesh::kNone)
        return T(0);
    ci::math::vec2<T> conductivity;
    mesh.getCycles()[mesh.getTriangles()[triangle].cycle_id].material().getConductivity(
        conductivity, result.sampleTemperature(triangle, p));
    const auto perTriangle = static_cast<std::size_t>(result.getNumCoefficientsPerTriangle());
    ci::math::vec2<T> flow(T(0), T(0));
    result.computeFlow(&result.coefficients[perTriangle * triangle], conductivity, p, flow);
    return std::sqrt(flow.x * flow.x + flow.y * flow.y);
}

} // namespace ci::heat_conduction_2d
