/*
 * Declares a solver that derives its value from two inner solvers, one for temperature and one for
 * humidity.
 */
#pragma once

// Vapour pressure (Pa) from a temperature and a relative humidity.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

namespace ci::heat_conduction_2d
{

class BoundaryPvPropertySolver : public BoundaryPropertySolver
{
public:
    // Leaves both inner pointers null; they must be set before a time or point form is called.
    BoundaryPvPropertySolver() = default;
    BoundaryPvPropertySolver(const boost::shared_ptr<Precomputation>& precomputation, Ptr t_solver,
                             Ptr h_solver);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;
    // Two doubles select this non-virtual overload; neither of them is a time.
    double solve(double temperature, double humidity) const;

    Ptr t_solver;
    Ptr h_solver;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
