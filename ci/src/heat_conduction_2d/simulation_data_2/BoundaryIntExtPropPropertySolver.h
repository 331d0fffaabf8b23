#pragma once

// A value between the internal and the external value of a couple:
// a - (a - b) * F(b), F being the factor curve sampled at the external value.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

namespace ci::heat_conduction_2d
{

class BoundaryIntExtPropPropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryIntExtPropPropertySolver() = default;
    BoundaryIntExtPropPropertySolver(const boost::shared_ptr<Precomputation>& precomputation, Ptr int_solver,
                                     Ptr ext_solver);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;
    double solve(double internalValue, double externalValue) const;

    Ptr int_solver;
    Ptr ext_solver;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
