#pragma once

// The run-time view of all boundary conditions of one simulation variant.
// So far it holds the alignment of the climatic zones of a boundary map, which
// needs no solver object.

#include "heat_conduction_2d/Climatic.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundaryPropertySolver;
class BoundarySolverPropertyPrecomputation;

class BoundarySolver
{
public:
    // Finds the climatic zone (variant and key prefix) that was just edited and
    // copies its country, city, town and altitude into every prefix of every
    // variant of `boundary`. True when a key was added or changed.
    static bool syncClimaticData(boost::shared_ptr<const ClimaticCountryList> countries,
                                 ParameterMap& boundary);

    using PropertySolverPtr = boost::shared_ptr<BoundaryPropertySolver>;
    using PropertyPrecomputationPtr = boost::shared_ptr<BoundarySolverPropertyPrecomputation>;

    // The 12 month starts of a 365-day year and the year end, in seconds;
    // built once on first use (thread-safe) and never changed.
    static const std::vector<double>& monthsTime();
    // Append the months table, or the 12 translated month names.
    static void getMonthsSeconds(std::vector<double>& out);
    static void getMonthsName(std::vector<std::wstring>& out);

    // Curve building of one property entry from a boundary map, the property
    // key name `name` selecting the keys. Exactly one initialiser (or
    // createFuncPropertySolver) puts a solver in `slot`; endBuildingPrecomputation
    // then builds the curves, reads the position factors and, for a curve
    // solver that asks for them, the monthly averages.
    // The constant `name`.
    static void initFixedPropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                PropertyPrecomputationPtr precomputation,
                                                PropertySolverPtr& slot);
    // Twelve monthly values (`name`_per_month, floats) at the month starts,
    // repeating every year.
    static void initPerMonthPropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                   PropertyPrecomputationPtr precomputation,
                                                   PropertySolverPtr& slot);
    // The user curve `name`_curve, averaged when `name`_curve_use_av is set.
    static void initCurvePropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                PropertyPrecomputationPtr precomputation,
                                                PropertySolverPtr& slot);
    // The property as the straight-segment function through `points` of the
    // inner solver's value (its average with useAv), constant past the ends.
    static void createFuncPropertySolver(PropertyPrecomputationPtr precomputation, PropertySolverPtr inner,
                                         const std::vector<std::pair<double, double>>& points,
                                         PropertySolverPtr& slot, bool useAv);
    static void endBuildingPrecomputation(const ParameterMap& boundary, const std::string& name,
                                          PropertyPrecomputationPtr precomputation, PropertySolverPtr solver);
    // Means of `spline` over the 30 days around each entry of the months table.
    static void precomputeMonthlyAverageCurve(PropertyPrecomputationPtr precomputation);

    // "flows", "dew", "mold" and "air_temperature", "temperature", "humidity".
    static const std::vector<std::string> m_13788DefaultVariants;
    static const std::vector<std::string> m_climaticPrefixes;
};

} // namespace ci::heat_conduction_2d
