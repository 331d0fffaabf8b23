#pragma once

// Internal temperature of dwellings: 20 degC in heated months, otherwise the
// monthly external temperature raised to at least t_off.

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

#include <map>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundaryHousesTPropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryHousesTPropertySolver();
    BoundaryHousesTPropertySolver(const boost::shared_ptr<Precomputation>& precomputation,
                                  const std::vector<int>& heating, double t_off, Ptr ex_t_solver);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;
    // The formula for an external temperature already evaluated at time t.
    double solve(double externalTemperature, double t) const;

    // Month 0 (January) to 11 of time t; the year repeats every 365 days.
    int getMonth(double t) const;

    static constexpr double heatedTemperature = 20.0;

    // One flag per month, January first; 1 marks a heated month. A shorter
    // list counts the missing months as unheated; entries past the twelfth
    // are ignored.
    std::vector<int> heating;
    double t_off = 0.0;
    Ptr ex_t_solver;
    // Derived, never stored: month boundaries (s) with their ordinals 0 to 12.
    std::map<double, int> month_ends;

    template <class Archive> void serialize(Archive& ar, unsigned int version);

private:
    bool heated(int month) const;
};

} // namespace ci::heat_conduction_2d
