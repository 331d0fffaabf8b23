/*
 * Replaces a curve by the means of its samples over windows centred on the month boundaries or on
 * the starts of days, and describes the dialog that offers the two. The overloads that take keys
 * first build a sampled curve, then pass it to the overloads that take samples; those compute one
 * windowMean per new key and store it through averageKey. The curve editor compares or looks up
 * the names "__monthly__", "__daily__", "start_day" and "end_day" in the dialog's answer, so they
 * must change in both places together.
 */
#include "wxTorviBoundaryPanel/CurveAverages.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "numeric/InterpolationCurve.h"

#include <string>

namespace TorviKastelworksWidgets::curve_averages
{

namespace
{

constexpr double day = 86400.0;
constexpr double hour = 3600.0;

std::wstring translatedText(const char* english)
{
    return boundary_forms::translated(english).ToStdWstring();
}

ci::ParameterMap alternative(const char* descriptorName, const char* typeName,
                             std::vector<ci::ParameterMap> nested)
{
    return ci::ParameterMap{{"__descriptor_name__", std::string(descriptorName)},
                            {"type_name", translatedText(typeName)},
                            {"name", translatedText("Average")},
                            {"bind", std::string("average")},
                            {"type", std::string("parameter_map")},
                            {"parameter_map", std::move(nested)}};
}

ci::ParameterMap dayField(const char* bind, const char* name, int value)
{
    return ci::ParameterMap{{"bind", std::string(bind)},
                            {"name", translatedText(name)},
                            {"type", std::string("int")},
                            {"default", value}};
}

// The mean of the samples at from, from + step, ... below to.
double windowMean(const Curve& curve, double from, double to, double step)
{
    // The end of the window is left out: a month at 0 is sampled from day -15 to day 14, which
    // makes 30 samples, not 31.
    double sum = 0.0;
    int count = 0;
    for (double t = from; t < to; t += step)
    {
        sum += curve.sample(t);
        ++count;
    }
    // A window without samples gives 0 instead of a division by zero.
    return count > 0 ? sum / count : 0.0;
}

Builder::key_t averageKey(double time, double value)
{
    Builder::key_t key;
    key.time = time;
    key.value = value;
    key.in_tangent_type = Builder::TangentSmooth;
    key.out_tangent_type = Builder::TangentSmooth;
    key.in_weight = 0.2;
    key.out_weight = 0.2;
    return key;
}

Curve built(const Builder& curve)
{
    // The build runs on a copy, so the caller's keys stay as they were.
    Builder copy = curve;
    Curve sampled;
    copy.buildCurve(sampled);
    return sampled;
}

} // namespace

std::vector<ci::ParameterMap> averageDescriptors()
{
    return {alternative("__monthly__", "Monthly", {}),
            alternative("__daily__", "Daily",
                        {dayField("start_day", "Start day", 0), dayField("end_day", "End day", 365)})};
}

Builder monthlyAverage(const Curve& sampled)
{
    Builder averaged;
    for (const double month : ci::heat_conduction_2d::BoundarySolver::monthsTime())
        averaged.addKey(averageKey(month, windowMean(sampled, month - 15.0 * day, month + 15.0 * day, day)));
    return averaged;
}

Builder monthlyAverage(const Builder& curve)
{
    return monthlyAverage(built(curve));
}

Builder dailyAverage(const Curve& sampled, int startDay, int endDay)
{
    Builder averaged;
    if (startDay >= endDay)
        return averaged;
    // Widened before the subtraction, because two ints can lie further apart than an int can hold.
    averaged.keys.reserve(static_cast<std::size_t>(static_cast<long long>(endDay) - startDay));
    for (long long d = startDay; d < endDay; ++d)
    {
        const double t = static_cast<double>(d) * day;
        // Day 1 has t = 86400 and averages the 24 samples from 43200 to 126000 seconds.
        averaged.keys.push_back(averageKey(t, windowMean(sampled, t - 12.0 * hour, t + 12.0 * hour, hour)));
    }
    return averaged;
}

Builder dailyAverage(const Builder& curve, int startDay, int endDay)
{
    // Tested before the build, so an empty range costs no sampling of the curve.
    if (startDay >= endDay)
        return Builder();
    return dailyAverage(built(curve), startDay, endDay);
}

} // namespace TorviKastelworksWidgets::curve_averages
