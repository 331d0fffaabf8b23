// Building the curves and the solver of one property entry from the settings
// of a boundary map, and the months table they are laid on.

#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryFuncPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverYearCurve.h"

#include "Translation.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <array>

namespace ci::heat_conduction_2d
{

namespace
{
using CurveBuilder = BoundarySolverPropertyPrecomputation::CurveBuilder;

// Both sides of the key get the same tangent type, a zero angle and a weight of 0.2, so callers
// choose only the position and the kind of tangent.
CurveBuilder::key_t makeKey(double time, double value, int tangent)
{
    CurveBuilder::key_t key;
    key.time = time;
    key.value = value;
    key.in_tangent_type = tangent;
    key.out_tangent_type = tangent;
    key.in_angle = 0.0;
    key.out_angle = 0.0;
    key.in_weight = 0.2;
    key.out_weight = 0.2;
    return key;
}

void addSmoothKey(CurveBuilder& builder, double time, double value)
{
    builder.addKey(makeKey(time, value, CurveBuilder::TangentSmooth));
}

// Copies a stored curve definition (keys, weighting, infinity modes).
bool copyStoredCurve(const ParameterMap& boundary, const std::string& key, CurveBuilder& out)
{
    // The pointer refers to the definition held by the boundary map; its fields are copied into
    // the builder and the pointer is not kept. If the setting is absent, the builder stays as it
    // was.
    const CurveBuilder* stored = nullptr;
    if (!ci::get_param(key.c_str(), boundary, stored))
        return false;
    out.keys = stored->keys;
    out.weighted = stored->weighted;
    out.pre_infinity = stored->pre_infinity;
    out.post_infinity = stored->post_infinity;
    return true;
}

// A builder without keys gives a default curve rather than a call to buildCurve, which also
// replaces whatever the curve held before. This is the normal case for optional curves such as the
// position factors.
void build(CurveBuilder& builder, BoundarySolverPropertyPrecomputation::Curve& curve)
{
    if (builder.keys.empty())
        curve = BoundarySolverPropertyPrecomputation::Curve();
    else
        builder.buildCurve(curve);
}
} // namespace

// The table is computed on the first call and shared afterwards, so the returned reference stays
// valid for the whole run. Entries are in seconds.
const std::vector<double>& BoundarySolver::monthsTime()
{
    static const std::vector<double> table = []
    {
        std::vector<double> t;
        for (const int d : boundary_solver::monthBoundaryDays)
            t.push_back(d * boundary_solver::secondsPerDay);
        return t;
    }();
    return table;
}

// Lays twelve monthly values on the year as a repeating curve. Keys are added to those already in
// the builder, so it is expected to be empty.
void boundary_solver::buildYearCycle(CurveBuilder& builder, const std::array<double, 12>& monthly)
{
    const std::vector<double>& table = BoundarySolver::monthsTime();
    for (std::size_t i = 0; i < 12; ++i)
        addSmoothKey(builder, table[i], monthly[i]);
    // The first month is repeated at the end of the year so that the cycle closes without a jump:
    // if January is 2 and December 4, the curve runs from 4 back to 2 before it starts again. This
    // needs a thirteenth entry in the months table.
    addSmoothKey(builder, table[12], monthly[0]);
    builder.pre_infinity = CurveBuilder::InfinityCycle;
    builder.post_infinity = CurveBuilder::InfinityCycle;
}

// Appends to the vector without clearing it, as getMonthsName does.
void BoundarySolver::getMonthsSeconds(std::vector<double>& out)
{
    const std::vector<double>& table = monthsTime();
    out.insert(out.end(), table.begin(), table.end());
}

void BoundarySolver::getMonthsName(std::vector<std::wstring>& out)
{
    // The English names serve as translation keys and are looked up on each call.
    static const char* const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    for (const char* name : names)
        out.push_back(ci::Translation::getTranslation(name));
}

// Stores a constant as a single key at time 0, so that it passes through the same curve solver as
// the other types. A missing setting gives 0. As in the two methods below, only the builder is
// filled here; the curve itself appears in endBuildingPrecomputation, which has to follow.
void BoundarySolver::initFixedPropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                     PropertyPrecomputationPtr precomputation,
                                                     PropertySolverPtr& slot)
{
    double value = 0.0;
    ci::get_param(name.c_str(), boundary, value);
    addSmoothKey(precomputation->spline_builder, 0.0, value);
    slot = boost::make_shared<BoundaryCurvePropertySolver>(precomputation);
}

void BoundarySolver::initPerMonthPropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                        PropertyPrecomputationPtr precomputation,
                                                        PropertySolverPtr& slot)
{
    // A shorter table counts its missing months as 0; entries past the twelfth are ignored.
    std::vector<float> months;
    ci::get_param((name + "_per_month").c_str(), boundary, months);
    months.resize(12, 0.0f);
    std::array<double, 12> monthly{};
    for (std::size_t i = 0; i < 12; ++i)
        monthly[i] = months[i];
    boundary_solver::buildYearCycle(precomputation->spline_builder, monthly);
    slot = boost::make_shared<BoundaryCurvePropertySolver>(precomputation);
}

// Without a stored curve the builder stays empty and the property ends up with an empty curve.
void BoundarySolver::initCurvePropertyPrecomputation(const ParameterMap& boundary, const std::string& name,
                                                     PropertyPrecomputationPtr precomputation,
                                                     PropertySolverPtr& slot)
{
    copyStoredCurve(boundary, name + "_curve", precomputation->spline_builder);
    bool useAv = false;
    ci::get_param((name + "_curve_use_av").c_str(), boundary, useAv);
    // The concrete type is kept until use_av is set, since the slot holds only the base type.
    // endBuildingPrecomputation reads the flag to decide on the monthly averages.
    auto solver = boost::make_shared<BoundaryCurvePropertySolver>(precomputation);
    solver->use_av = useAv;
    slot = solver;
}

// Stores the points as a piecewise linear table in factor_spline_builder, where x is an argument
// of the function and not a time. Between (-10, 0.35) and (20, 0.65), an x of 5 lies halfway and
// gives 0.50. The inner solver is passed on to the function solver.
void BoundarySolver::createFuncPropertySolver(PropertyPrecomputationPtr precomputation,
                                              PropertySolverPtr inner,
                                              const std::vector<std::pair<double, double>>& points,
                                              PropertySolverPtr& slot, bool useAv)
{
    CurveBuilder& f = precomputation->factor_spline_builder;
    // Constant ends hold the first and last value outside the table instead of extrapolating the
    // slope.
    f.pre_infinity = CurveBuilder::InfinityConstant;
    f.post_infinity = CurveBuilder::InfinityConstant;
    for (const auto& [x, y] : points)
        f.addKey(makeKey(x, y, CurveBuilder::TangentLinear));
    slot = boost::make_shared<BoundaryFuncPropertySolver>(precomputation, std::move(inner), useAv);
}

// Turns the filled builders into curves and adds the optional position factors, read from the name
// followed by _x_factor, _y_factor and _z_factor. Call it once the property's builders are filled
// and its solver is chosen.
void BoundarySolver::endBuildingPrecomputation(const ParameterMap& boundary, const std::string& name,
                                               PropertyPrecomputationPtr precomputation,
                                               PropertySolverPtr solver)
{
    BoundarySolverPropertyPrecomputation& pc = *precomputation;
    build(pc.spline_builder, pc.spline);
    build(pc.factor_spline_builder, pc.factor_spline);
    copyStoredCurve(boundary, name + "_x_factor", pc.pos_f_spline_builders.first);
    build(pc.pos_f_spline_builders.first, pc.pos_fx_spline);
    copyStoredCurve(boundary, name + "_y_factor", pc.pos_f_spline_builders.second);
    build(pc.pos_f_spline_builders.second, pc.pos_fy_spline);
    copyStoredCurve(boundary, name + "_z_factor", pc.pos_fz_spline_builder);
    build(pc.pos_fz_spline_builder, pc.pos_fz_spline);
    // A null solver or one of another class makes the cast null, and no average is built. The
    // averaging samples pc.spline, so it has to come after that curve is built.
    const auto curve = boost::dynamic_pointer_cast<BoundaryCurvePropertySolver>(solver);
    if (curve && curve->use_av)
        precomputeMonthlyAverageCurve(precomputation);
}

// Replaces each point of the months table by the mean of the curve over the 30 days around it and
// builds a smooth curve through these means.
void BoundarySolver::precomputeMonthlyAverageCurve(PropertyPrecomputationPtr precomputation)
{
    constexpr double halfWindow = 15.0 * boundary_solver::secondsPerDay;
    constexpr double step = 21600.0;
    BoundarySolverPropertyPrecomputation& pc = *precomputation;
    for (const double t : monthsTime())
    {
        double sum = 0.0;
        int n = 0;
        // The window includes its start but not its end: 30 days in steps of six hours give 120
        // samples. For a t below 15 days it begins before time 0, where the result depends on how
        // the curve continues before its first key.
        for (double a = t - halfWindow; a < t + halfWindow; a += step, ++n)
            sum += pc.spline.sample(a);
        addSmoothKey(pc.av_spline_builder, t, sum / n);
    }
    build(pc.av_spline_builder, pc.av_spline);
}

} // namespace ci::heat_conduction_2d
