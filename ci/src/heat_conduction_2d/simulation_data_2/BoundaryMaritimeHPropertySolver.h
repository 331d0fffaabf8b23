#pragma once

// Internal relative humidity from the external climate and the moisture
// excess of a humidity class (EN ISO 13788 Annex A, maritime climates).

#include "heat_conduction_2d/simulation_data_2/BoundaryPropertySolver.h"

#include <string>

namespace ci::heat_conduction_2d
{

class BoundaryMaritimeHPropertySolver : public BoundaryPropertySolver
{
public:
    BoundaryMaritimeHPropertySolver() = default;
    BoundaryMaritimeHPropertySolver(const boost::shared_ptr<Precomputation>& precomputation, Ptr ex_t_solver,
                                    Ptr ex_h_solver, Ptr t_solver, const std::string& humidityType);

    using BoundaryPropertySolver::solveAv;
    double solve(double t) const override;
    double solve(double t, const Point2& p) const override;
    double solve(double t, const Point3& p) const override;
    double solve(double externalTemperature, double externalHumidity, double internalTemperature) const;

    // Moisture excess (Pa) of a humidity class at external temperature te; 0
    // for a string that names no class.
    static void deltaHumidity(const std::string& humidityType, double te, double& dp);

    Ptr ex_t_solver;
    Ptr ex_h_solver;
    Ptr t_solver;
    std::string humidityType;

    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::heat_conduction_2d
