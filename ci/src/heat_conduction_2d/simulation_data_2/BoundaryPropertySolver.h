#pragma once

// The base of the property solvers: the value of one property of one boundary
// at a simulation time (s), optionally at a point. A solver reads the curves
// of its own property precomputation, which it refers to weakly (the
// boundary's precomputation record owns it), and may combine other solvers it
// holds by shared pointer; the solvers of one boundary solver form an acyclic
// graph whose leaves are curve solvers.
//
// Not thread-safe: sampling a curve updates the curve's cached segment, and a
// solver samples the curves of its inner solvers too, so the solvers of one
// boundary solver are evaluated from one thread at a time.

#include "math/vec2.h"
#include "math/vec3.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace ci::heat_conduction_2d
{

class BoundarySolverPropertyPrecomputation;

class BoundaryPropertySolver
{
public:
    using Precomputation = BoundarySolverPropertyPrecomputation;
    using Point2 = ci::math::vec2<double>;
    using Point3 = ci::math::vec3<double>;
    using Ptr = boost::shared_ptr<BoundaryPropertySolver>;

    BoundaryPropertySolver() = default;
    explicit BoundaryPropertySolver(const boost::shared_ptr<Precomputation>& precomputation);
    // Archives create derived solvers behind base pointers.
    virtual ~BoundaryPropertySolver();

    // The base answers 0; the point forms scale the time-only value by the
    // space factor, solveAv by default equals solve.
    virtual double solve(double t) const;
    virtual double solve(double t, const Point2& p) const;
    virtual double solve(double t, const Point3& p) const;
    virtual double solveAv(double t) const;
    virtual double solveAv(double t, const Point2& p) const;
    virtual double solveAv(double t, const Point3& p) const;

    // Product of the x and y (and z) position factors; a factor curve without
    // keys counts as 1. These and every curve read throw boost::bad_weak_ptr
    // when the precomputation has expired.
    double getXYFactor(const Point2& p) const;
    double getXYZFactor(const Point3& p) const;
    // True when neither the x nor the y factor curve has keys (z is not consulted).
    bool spaceInvariant() const;

    boost::weak_ptr<Precomputation> precomputation;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

protected:
    boost::shared_ptr<Precomputation> lockPrecomputation() const;
};

} // namespace ci::heat_conduction_2d
