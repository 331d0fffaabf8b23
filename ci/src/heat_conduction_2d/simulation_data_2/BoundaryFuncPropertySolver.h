#pragma once

// A property that is a function of another property: the factor curve maps
// the inner solver's value (or its monthly average) to the result.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

namespace ci::heat_conduction_2d
{

class BoundaryFuncPropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryFuncPropertySolver() = default;
    BoundaryFuncPropertySolver(const boost::shared_ptr<Precomputation>& precomputation, Ptr func_solver,
                               bool use_av);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;

    Ptr func_solver;
    bool use_av = false;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

private:
    double apply(double g) const;
};

} // namespace ci::heat_conduction_2d
