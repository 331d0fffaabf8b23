// The curve editor's "Compute average" (monthly and daily) and the boundary
// import's clipping of an hourly year curve (8,760 keys), each beside
// sampling the same built curve directly as many times as the operation
// samples it (390, 8,760 and 1,000 samples). Each figure is the median of
// 21 runs. The operations are timed as the editor calls them: the averages
// over the curve the editor keeps built (and, for comparison, from the
// stored keys, copied and built first); the clipping from another
// boundary's keys, which it copies and builds.
//
// Run: build/bench/curves/curve_averaging_bench

#include "wxTorviBoundaryPanel/CurveAverages.h"
#include "wxTorviBoundaryPanel/CurveImports.h"

#include "numeric/InterpolationCurve.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;
using Builder = ci::numeric::InterpolationCurveBuilder<double>;
using Clock = std::chrono::steady_clock;

Builder hourlyYear()
{
    Builder curve;
    curve.keys.reserve(8760);
    for (int h = 0; h < 8760; ++h)
    {
        Builder::key_t key;
        key.time = h * 3600.0;
        key.value = 10.0 - 8.0 * std::cos(2.0 * M_PI * h / 8760.0) + 4.0 * std::sin(2.0 * M_PI * h / 24.0);
        key.in_tangent_type = key.out_tangent_type = Builder::TangentSmooth;
        key.in_weight = key.out_weight = 0.2;
        curve.keys.push_back(key);
    }
    curve.pre_infinity = curve.post_infinity = Builder::InfinityCycle;
    return curve;
}

double medianSeconds(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < 21; ++i)
    {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 10, times.end());
    return times[10];
}

volatile double sink = 0.0;

// Samples at from, from + step, ... as many as `count`.
double sampleDirectly(const ci::numeric::InterpolationCurve<double>& curve, double from, double step,
                      int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += curve.sample(from + step * i);
    return sum;
}

void report(const char* name, double operation, double bare)
{
    std::printf("%-34s %10.3f ms   bare sampling %8.3f ms   ratio %6.2f\n", name, operation * 1e3, bare * 1e3,
                operation / bare);
}

} // namespace

int main()
{
    const Builder stored = hourlyYear();
    Builder copy = stored;
    ci::numeric::InterpolationCurve<double> built;
    copy.buildCurve(built);

    // The editor averages the curve it already holds built; from the stored
    // keys the operations also copy and build them.
    const double monthly = medianSeconds([&] { sink = curve_averages::monthlyAverage(built).keys.size(); });
    const double monthlyKeys =
        medianSeconds([&] { sink = curve_averages::monthlyAverage(stored).keys.size(); });
    // 13 windows of 30 daily samples; sampled across the year as they are.
    const double monthlyBare = medianSeconds([&] { sink = sampleDirectly(built, -1296000.0, 80861.5, 390); });
    report("monthly average (390 samples)", monthly, monthlyBare);
    report("  from the stored keys", monthlyKeys, monthlyBare);

    const double daily =
        medianSeconds([&] { sink = curve_averages::dailyAverage(built, 0, 365).keys.size(); });
    const double dailyKeys =
        medianSeconds([&] { sink = curve_averages::dailyAverage(stored, 0, 365).keys.size(); });
    const double dailyBare = medianSeconds([&] { sink = sampleDirectly(built, -43200.0, 3600.0, 8760); });
    report("daily average (8,760 samples)", daily, dailyBare);
    report("  from the stored keys", dailyKeys, dailyBare);

    const double clip =
        medianSeconds([&] { sink = curve_imports::clippedCurve(stored, 0.0, 4.0, 14.0).keys.size(); });
    const double clipBare =
        medianSeconds([&] { sink = sampleDirectly(built, 0.0, stored.keys.back().time / 999.0, 1000); });
    report("boundary import clip (1,000 samples)", clip, clipBare);

    const double build = medianSeconds(
        [&]
        {
            Builder again = stored;
            ci::numeric::InterpolationCurve<double> curve;
            again.buildCurve(curve);
            sink = curve.sample(0.0);
        });
    std::printf("%-34s %10.3f ms\n", "copy and build of the 8,760 keys", build * 1e3);
    return 0;
}
