#pragma once

// The leaf solver: the property's time curve; its averaged form reads the
// monthly means of that curve when use_av is set.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

namespace ci::heat_conduction_2d
{

class BoundaryCurvePropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryCurvePropertySolver() = default;
    explicit BoundaryCurvePropertySolver(const boost::shared_ptr<Precomputation>& precomputation);

    using BoundaryPropertySolver::solve;
    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    // The base rule (value times space factor) with one look-up of the curves.
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;
    double solveAv(double t) const override;

    // Set by the creator right after construction, before the solver is shared.
    bool use_av = false;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
