#pragma once

// The error estimate of a solved steady step: patches of triangles around mesh nodes, the
// Zienkiewicz-Zhu recovery over the step's domain element groups, and per triangle an error ratio and
// the area the next mesh should give it. Defined in ErrorEstimateImpl.h and instantiated in lib_core
// (ErrorEstimateInst.cpp) for the boundary-graph mesh with the linear and the quadratic solver types.

#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "math/vec2.h"

#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

// The largest finite double: the required area of a triangle that must not be refined.
inline constexpr double kUnlimitedRequiredArea = 1.7976931348623157e308;

// Whether a step estimates its errors: only with an element cap above 0 and when another step follows.
inline bool shouldEstimateError(int maxElements, bool lastStep)
{
    return maxElements > 0 && !lastStep;
}

// The upper limit of the area ratio of one triangle in a step: the first steps and steps whose flow
// still changes by more than 0.1 % refine everywhere (at most half of each area); later steps may also
// coarsen, up to 1000 times a triangle's area.
inline double errorEstimateAreaRatioLimit(double previousFlowError, int step)
{
    return previousFlowError > 0.001 || step < 2 ? 0.5 : 1000.0;
}

// Estimates the error of every triangle of `data`.
//
// dx, dy: the result's gradient coefficients per triangle (1 each for linear, 3 each for quadratic
// triangles, the latter relative to `coefficientsOffset`, the result's coefficients offset). groups: the
// step's domain element groups; elementOf: per triangle id, the (group, element) of its domain element,
// or a negative pair for a triangle the model leaves out (the radiation-only cavities of cavity mode).
// target: the target relative error (a fraction); maxRatio: the largest area ratio of one triangle;
// maxElements: the element cap of the next mesh (0 or less: no cap). time is handed to the estimator.
//
// Out: errors[t], the error ratio (error energy over smoothed energy, 0 where the smoothed energy is 0
// or the triangle is in no patch); requiredAreas[t], the area in m² the next mesh should give it. A
// triangle without a domain element gets the error ratio 0 and kUnlimitedRequiredArea and does not
// count towards the cap. Throws std::invalid_argument when the lists do not match the mesh or name a
// group that does not exist; "out of memory" as the solvers do.
template <class G, class Traits>
void estimateError(const SimulationData<G>& data, const std::vector<double>& dx,
                   const std::vector<double>& dy,
                   const std::vector<typename Traits::domain_group_variant_t>& groups,
                   const std::vector<std::pair<int, int>>& elementOf, double time,
                   std::vector<double>& errors, std::vector<double>& requiredAreas, double target,
                   double maxRatio, int maxElements,
                   const ci::math::vec2<double>& coefficientsOffset = ci::math::vec2<double>(0.0, 0.0));

} // namespace ci::heat_conduction_2d
