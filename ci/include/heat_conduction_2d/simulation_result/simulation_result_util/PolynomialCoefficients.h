#pragma once

// Interpolation coefficients of quadratic fields over groups of six nodes: for each group the
// coefficients c of c0 + c1·X + c2·Y + c3·X² + c4·X·Y + c5·Y² through the six (point + shift, value)
// pairs, solved as 6×6 systems by the math library's batched LU, batch by batch.

#include "math/vec2.h"

#include <cstddef>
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

// The six nodes of one group of a batched fit.
struct QuadraticGroup
{
    ci::math::vec2<double> points[6];
    double values[6];
};

// Where a batched fit reads its groups from, so that callers need not gather every group's points and
// values into lists first. `read` is called from several threads at once.
class QuadraticGroupSource
{
public:
    virtual ~QuadraticGroupSource() = default;
    virtual std::size_t size() const = 0;
    virtual void read(std::size_t group, QuadraticGroup& out) const = 0;
};

// The same for many groups at once, for callers that need every solvable group: a batch that fails
// is solved again group by group, and a group whose system is singular gets six zeros. The solve
// runs in the math library when it is loaded, else by the same elimination here. Batches run on
// several threads; every group's coefficients are the same as when solved alone.
void computeQuadraticCoefficientsBatched(const QuadraticGroupSource& groups, double* out,
                                         const ci::math::vec2<double>& shift);
// Group g of the lists is the nodes indices[6g] .. indices[6g + 5].
void computeQuadraticCoefficientsBatched(const std::vector<ci::math::vec2<double>>& points,
                                         const std::vector<double>& values,
                                         const std::vector<unsigned>& indices, double* out,
                                         const ci::math::vec2<double>& shift);

} // namespace sim::fem
