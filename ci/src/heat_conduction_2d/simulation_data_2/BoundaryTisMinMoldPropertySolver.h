#pragma once

// Minimum internal surface temperature against mould: the temperature at
// which the surface humidity reaches phi_sat (1 when phi_sat is about 0). The
// largest double when there is nothing to evaluate or no vapour, the lowest
// when the boundary cannot have mould.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

namespace ci::heat_conduction_2d
{

class BoundaryTisMinMoldPropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryTisMinMoldPropertySolver() = default;
    BoundaryTisMinMoldPropertySolver(const boost::shared_ptr<Precomputation>& precomputation, Ptr t_solver,
                                     Ptr h_solver, bool can_have_mold, double phi_sat);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;
    double solve(double temperature, double humidity) const;

    Ptr t_solver;
    Ptr h_solver;
    bool can_have_mold = false;
    double phi_sat = 0.0;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
