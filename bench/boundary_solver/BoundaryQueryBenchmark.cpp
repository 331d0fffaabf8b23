// The property query of the finite-element assembly, getProperty(i, 0, p), for
// 1,000,000 points of a boundary edge list, beside sampling the same curves
// directly: a fixed temperature, a per-month temperature with position
// factors, and an int/ext-proportional temperature over two monthly curves.
// The solvers are made by the same curve-building steps the precomputation
// uses.

#include "heat_conduction_2d/simulation_data_2/BoundaryCurvePropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundaryIntExtPropPropertySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPrecomputation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverPropertyPrecomputation.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using BS = hc::BoundarySolver;
using Builder = hc::BoundarySolverPropertyPrecomputation::CurveBuilder;

// One benchmark iteration makes this many queries, so a reported time of 1 ms per iteration means
// 1 ns per query.
constexpr int queryCount = 1000000;

// The step of 0.5236 is about pi/6, so the twelve values cover one cosine period: monthly(5.0,
// 10.0) starts at 15 for index 0 and falls to about -5 at index 6.
std::vector<float> monthly(double mean, double swing)
{
    std::vector<float> m;
    for (int i = 0; i < 12; ++i)
        m.push_back(static_cast<float>(mean + swing * std::cos(i * 0.5236)));
    return m;
}

// The x of a point goes into the key's time field whatever it measures: below it is a position for
// the x and y factors and a temperature for the int/ext factor.
Builder linear(std::initializer_list<std::pair<double, double>> points)
{
    Builder b;
    for (const auto& [x, y] : points)
    {
        Builder::key_t k;
        k.time = x;
        k.value = y;
        k.in_tangent_type = k.out_tangent_type = Builder::TangentLinear;
        b.addKey(k);
    }
    return b;
}

// Boundary 0 has the fixed temperature, 1 the monthly one with position factors and 2 a plain
// monthly one; 3 combines the solvers of 2 and 1. Boundary 2 is never queried directly.
struct Fixture
{
    BS solver;
    Fixture()
        : solver({{"gravity_direction", 3}},
                 {{{"id", 0}, {"type", std::string("environment_air")}},
                  {{"id", 1}, {"type", std::string("environment_air")}},
                  {{"id", 2}, {"type", std::string("environment_air")}},
                  {{"id", 3}, {"type", std::string("environment_air")}}},
                 {{"int_ext_couple", 0}}, {}, {}, nullptr, BS::ConnectedTest(), BS::UsedTest(), "flows", L"", true)
    {
        const ci::ParameterMap fixed{{"temperature", 20.0}};
        const ci::ParameterMap perMonth{{"temperature_per_month", monthly(5.0, 10.0)},
                                        {"temperature_x_factor", linear({{0.0, 1.0}, {1.0, 1.1}})},
                                        {"temperature_y_factor", linear({{0.0, 1.0}, {1.0, 0.9}})}};
        const ci::ParameterMap internal{{"temperature_per_month", monthly(20.0, 1.0)}};
        build(0, fixed, &BS::initFixedPropertyPrecomputation);
        build(1, perMonth, &BS::initPerMonthPropertyPrecomputation);
        build(2, internal, &BS::initPerMonthPropertyPrecomputation);
        // Boundary 3 has to come after 1 and 2, because it is handed the solvers their builds
        // leave in the entries. It bypasses build, as its solver is constructed here instead of by
        // an init function.
        auto& entry = entryOf(3);
        // On the straight line between these keys the factor rises by 0.012 per degree, so 5
        // degrees gives 0.5.
        entry.first->factor_spline_builder = linear({{-20.0, 0.2}, {30.0, 0.8}});
        entry.second = boost::make_shared<hc::BoundaryIntExtPropPropertySolver>(
            entry.first, entryOf(2).second, entryOf(1).second);
        BS::endBuildingPrecomputation({}, "temperature", entry.first, entry.second);
    }
    // The result refers into the record held by the solver, so it must not be used after the
    // solver is gone. Entry 0 matches the property index 0 that query passes to getProperty.
    hc::BoundarySolverPrecomputation::PropertyEntry& entryOf(int i)
    {
        auto record =
            boost::const_pointer_cast<hc::BoundarySolverPrecomputation>(solver.getPrecomputation(i));
        return record->properties_precomputation[0];
    }
    // Init must run before endBuildingPrecomputation, since both work on the same entry and the
    // second finishes what the first set up.
    template <class Init> void build(int i, const ci::ParameterMap& map, Init init)
    {
        auto& entry = entryOf(i);
        init(map, "temperature", entry.first, entry.second);
        BS::endBuildingPrecomputation(map, "temperature", entry.first, entry.second);
    }
};

// Built on the first call and shared by all the benchmarks. Callers fetch it before their timing
// loop, which keeps the construction out of the measurement.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Points along a boundary and simulation times stepping through the year, as
// a transient run assembles them.
void query(benchmark::State& state, int boundary)
{
    BS& solver = fixture().solver;
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int q = 0; q < queryCount; ++q)
        {
            // Hourly steps in seconds over 365 days: q = 8759 gives 31,532,400 and q = 8760 starts
            // again at 0.
            const double t = (q % 8760) * 3600.0;
            // x stays within 0 to 0.99 and y within 0 to 0.972, inside the 0 to 1 range of the
            // factor keys.
            sum += solver.getProperty(boundary, 0, t, BS::Point2{(q % 100) * 0.01, (q % 37) * 0.027});
        }
        // Keeps the compiler from dropping the loop, whose sum is otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * queryCount);
}

// The curves the per-month boundary reads: its monthly curve and its x and y
// factors.
void directSampling(benchmark::State& state)
{
    const auto pc = fixture().entryOf(1).first;
    for (auto _ : state)
    {
        double sum = 0.0;
        // Uses the same times and positions as query, so the difference from
        // BM_PerMonthWithFactors is the cost of going through getProperty.
        for (int q = 0; q < queryCount; ++q)
            sum += pc->spline.sample((q % 8760) * 3600.0) * pc->pos_fx_spline.sample((q % 100) * 0.01) *
                   pc->pos_fy_spline.sample((q % 37) * 0.027);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * queryCount);
}

void BM_FixedBoundary(benchmark::State& s)
{
    query(s, 0);
}
void BM_PerMonthWithFactors(benchmark::State& s)
{
    query(s, 1);
}
void BM_IntExtProportional(benchmark::State& s)
{
    query(s, 3);
}
void BM_DirectCurveSampling(benchmark::State& s)
{
    directSampling(s);
}

BENCHMARK(BM_FixedBoundary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerMonthWithFactors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntExtProportional)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCurveSampling)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
