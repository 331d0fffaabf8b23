#pragma once

// A property scaled by a factor of its own value: v * F(v).

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

namespace ci::heat_conduction_2d
{

class BoundaryPropPropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryPropPropertySolver() = default;
    BoundaryPropPropertySolver(const boost::shared_ptr<Precomputation>& precomputation, Ptr prop_solver);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;

    Ptr prop_solver;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
