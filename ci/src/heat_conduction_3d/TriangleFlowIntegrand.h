#pragma once

// The surface heat flow density (Tenv - T) / R over one outer face of a
// quadratic tetrahedron, as a function of the face's area coordinates, for
// the third-order triangle rule.

#include "math/vec3.h"

#include "base/mat.h"

#include <vector>

namespace ci::heat_conduction_3d
{

class SimulationData;
class SimulationAnalysis;

// What the integrand needs of one face.
struct TriangleFlowIntegrandUtil
{
    using vec3_t = ci::math::vec3<double>;

    const SimulationData* data = nullptr;
    // Supplies the temperature of a temperature-dependent surface resistance.
    const SimulationAnalysis* previous = nullptr;
    int triangle = -1;
    // Corner 0 of the face's tetrahedron, the origin of its polynomial.
    vec3_t origin;

    // At area coordinates l of the face: the air temperature and the surface
    // resistance of its boundary, and the point relative to `origin`.
    void compute(const sim::mat<double, 3, 1>& l, double& environmentTemperature, double& resistance,
                 vec3_t& point) const;
};

struct TriangleQuadraticFlowIntegrand
{
    using result_type = double;

    // The tetrahedron's ten temperature coefficients.
    std::vector<double> coefficients;
    TriangleFlowIntegrandUtil util;

    double operator()(const sim::mat<double, 3, 1>& l) const;
};

} // namespace ci::heat_conduction_3d
