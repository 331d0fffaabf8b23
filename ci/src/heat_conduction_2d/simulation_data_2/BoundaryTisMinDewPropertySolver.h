#pragma once

// Minimum internal surface temperature against surface condensation: the dew
// point of the boundary's air. The largest double when there is nothing to
// evaluate or no vapour, the lowest when the boundary cannot condense.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

namespace ci::heat_conduction_2d
{

class BoundaryTisMinDewPropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryTisMinDewPropertySolver() = default;
    BoundaryTisMinDewPropertySolver(const boost::shared_ptr<Precomputation>& precomputation, Ptr t_solver,
                                    Ptr h_solver, bool can_have_mold);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;
    // From an evaluated temperature and relative humidity.
    double solve(double temperature, double humidity) const;

    Ptr t_solver;
    Ptr h_solver;
    bool can_have_mold = false;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
