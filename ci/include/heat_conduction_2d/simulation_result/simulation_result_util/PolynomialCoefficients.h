#pragma once

// Interpolation coefficients of quadratic fields over groups of six nodes: for each group the
// coefficients c of c0 + c1·X + c2·Y + c3·X² + c4·X·Y + c5·Y² through the six (point + shift, value)
// pairs, solved as 6×6 systems by the math library's batched LU, batch by batch.

#include "math/vec2.h"

#include <vector>

namespace sim::fem
{

// Appends nothing and leaves `out` as it was when any system of the call is singular or the math
// library is not loaded; otherwise resizes `out` to 6 per group (indices.size() / 6 groups) and
// writes each group's coefficients in the order of the terms above.
template <int Degree>
bool compute_polynomial_coefficients(const std::vector<ci::math::vec2<double>>& points,
                                     const std::vector<double>& values, const std::vector<unsigned>& indices,
                                     std::vector<double>& out, const ci::math::vec2<double>& shift);

// The same for many groups at once, for callers that need every solvable group: a batch that fails
// is solved again group by group, and a group whose system is singular gets six zeros. The solve
// runs in the math library when it is loaded, else by the same elimination here.
void computeQuadraticCoefficientsBatched(const std::vector<ci::math::vec2<double>>& points,
                                         const std::vector<double>& values, const std::vector<unsigned>& indices,
                                         double* out, const ci::math::vec2<double>& shift);

} // namespace sim::fem
