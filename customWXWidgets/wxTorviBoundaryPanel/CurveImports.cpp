/*
 * Curves come here from monthly climate data or from boundaries that already hold some, and can be
 * shifted and limited afterwards. The monthly builders place one key at each month start, close
 * the year with January's value and repeat it in both directions. Candidates pair each curve found
 * with a choice entry; the descriptors offer those choices together with an offset and limits, the
 * quantities clippedCurve works with.
 */
#include "wxTorviBoundaryPanel/CurveImports.h"

#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"
#include "numeric/InterpolationCurve.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

namespace TorviKastelworksWidgets::curve_imports
{

namespace
{

using ci::heat_conduction_2d::BoundarySolver;

// Both sides get the same weight; the angles are not set and keep the key type's defaults.
Builder::key_t monthKey(double time, double value, double weight)
{
    Builder::key_t key;
    key.time = time;
    key.value = value;
    key.in_tangent_type = Builder::TangentSmooth;
    key.out_tangent_type = Builder::TangentSmooth;
    key.in_weight = weight;
    key.out_weight = weight;
    return key;
}

std::wstring translatedText(const char* english)
{
    return boundary_forms::translated(english).ToStdWstring();
}

} // namespace

double relativeHumidity(double pressure, double temperature)
{
    const double saturation = ci::heat_conduction_2d::pSat(temperature);
    // The negated comparison also catches a saturation that is not a number, which would pass a
    // plain "less or equal" test. The result is a fraction capped at 1: 700 over 1000 gives 0.7,
    // 1200 over 1000 gives 1.
    if (!(std::fabs(saturation) > std::numeric_limits<double>::epsilon()))
        return 0.0;
    return std::min(pressure / saturation, 1.0);
}

Builder monthlyTemperatureCurve(const std::vector<float>& temperatures)
{
    const std::vector<double>& months = BoundarySolver::monthsTime();
    // A month's key carries the temperature from its first instant; the
    // weights are a third of January, as the key editor draws month curves.
    const double weight = months[1] / 3.0;
    Builder curve;
    // Values after the twelfth are ignored. With fewer than twelve, the curve runs from the last
    // given month straight to the closing key. An empty list gives a curve without keys and
    // without the cycle.
    const std::size_t count = std::min<std::size_t>(temperatures.size(), 12);
    if (count == 0)
        return curve;
    for (std::size_t i = 0; i < count; ++i)
        curve.addKey(monthKey(months[i], temperatures[i], weight));
    // The closing key at the end of the year repeats January, so the cycle joins without a jump.
    curve.addKey(monthKey(months[12], temperatures[0], weight));
    curve.pre_infinity = Builder::InfinityCycle;
    curve.post_infinity = Builder::InfinityCycle;
    return curve;
}

Builder monthlyHumidityCurve(const ci::heat_conduction_2d::ClimaticCity& city, const CitySite& site)
{
    const std::vector<double>& months = BoundarySolver::monthsTime();
    double correction = 0.0;
    // The altitude difference is city minus site, and the order decides the sign passed on. A site
    // not affected by altitude keeps a correction of 0.
    if (site.affectedByAltitude)
        correction = BoundarySolver::getAltitudeTemperatureCorrection(
            static_cast<double>(city.m_fAltitude - site.altitude), city.m_iGradientZone, city.m_fGradient);
    Builder curve;
    // This is the float 0.2 widened, about 0.200000003, and does not compare equal to the double
    // 0.2.
    const double weight = static_cast<double>(0.2f);
    for (int i = 0; i < 12; ++i)
    {
        // Only the temperature is corrected, not the vapour pressure, so a correction downwards
        // lowers the saturation and raises the humidity.
        const double temperature = static_cast<double>(city.getT(i, site.useWinterProjectT)) + correction;
        curve.addKey(monthKey(months[static_cast<std::size_t>(i)],
                              relativeHumidity(city.m_fPv[static_cast<std::size_t>(i)], temperature),
                              weight));
    }
    // The closing key is a copy, because adding to the curve may move the keys a reference would
    // point to. front() is valid since the loop has added twelve.
    Builder::key_t closing = curve.keys.front();
    closing.time = months[12];
    curve.addKey(closing);
    curve.pre_infinity = Builder::InfinityCycle;
    curve.post_infinity = Builder::InfinityCycle;
    return curve;
}

Candidates boundaryCurveCandidates(const std::vector<ci::ParameterMap>& boundaries, int curveType)
{
    using ci::heat_conduction_2d::Boundary;
    const std::vector<std::string>& variants = Boundary::getVariants();
    const std::vector<std::wstring>& variantNames = Boundary::getVariantNames();
    const std::wstring quantity = translatedText(curveType == 1 ? "Air temperature" : "Humidity");

    Candidates found;
    for (std::size_t j = 0; j < boundaries.size(); ++j)
    {
        std::wstring name;
        ci::get_param("name", boundaries[j], name);
        for (const auto& [variantKey, value] : boundaries[j])
        {
            const auto variant = std::find(variants.begin(), variants.end(), variantKey);
            // The pointer form of any_cast gives null for another type instead of throwing, so
            // plain parameters beside the variant maps are passed over.
            const auto* variantMap = boost::any_cast<ci::ParameterMap>(&value);
            if (variant == variants.end() || !variantMap)
                continue;
            // Variant keys and names are parallel lists: the position found in one indexes the
            // other.
            const std::wstring& variantName =
                variantNames[static_cast<std::size_t>(variant - variants.begin())];
            for (const auto& [key, entry] : *variantMap)
            {
                // Type 1 takes temperatures only and type 2 humidities only; another value takes
                // both.
                const bool wanted = (key.find("air_temperature") != std::string::npos && curveType != 2) ||
                                    (key.find("humidity") != std::string::npos && curveType != 1);
                const auto* curve = boost::any_cast<Builder>(&entry);
                if (!wanted || !curve)
                    continue;
                // Curves and choices grow together, so an index into one fits the other. The
                // boundary's index j leads the identifier and tells apart equal keys of different
                // boundaries.
                found.curves.push_back(*curve);
                found.choices.emplace_back(name + L" - " + variantName + L" - " + quantity,
                                           std::to_string(j) + variantKey + key);
            }
        }
    }
    return found;
}

std::vector<ci::ParameterMap> boundaryImportDescriptors(const ci::ChoiceList& choices, int curveType)
{
    const std::wstring unit = curveType == 1 ? L"°C" : L"%";
    const auto number = [&unit](const char* bind, const char* name, double value)
    {
        return ci::ParameterMap{{"bind", std::string(bind)},
                                {"name", translatedText(name)},
                                {"type", std::string("double")},
                                {"unit", unit},
                                {"format", std::wstring(L"%.3f")},
                                {"min", std::numeric_limits<double>::lowest()},
                                {"max", std::numeric_limits<double>::max()},
                                {"default", value}};
    };
    ci::ParameterMap curve{{"bind", std::string("curve")},
                           {"name", translatedText("Curve")},
                           {"type", std::string("choice")},
                           {"choices", choices}};
    // With no choices there is no first entry to read, so the descriptor goes without a default.
    if (!choices.empty())
        curve["default"] = choices.front().second;
    return {curve, number("offset", "Y offset", 0.0), number("min", "Y min", -1000.0),
            number("max", "Y max", 1000.0)};
}

// The source is taken by value, so the caller's curve stays as it is. The offset is applied first,
// which means the limits hold for the shifted values.
Builder clippedCurve(Builder source, double offset, double low, double high)
{
    for (Builder::key_t& key : source.keys)
        key.value += offset;
    const double t0 = source.keys.empty() ? 0.0 : source.keys.front().time;
    const double t1 = source.keys.empty() ? 0.0 : source.keys.back().time;
    ci::numeric::InterpolationCurve<double> sampled;
    // The samples come from the curve as shifted but not yet clamped, so clamping keys later does
    // not move the crossings.
    source.buildCurve(sampled);

    // The source keys are clamped in place; the keys added at the crossings
    // come in time order and are merged once at the end, so that a long curve
    // is not re-sorted at every crossing. Added keys sit on a limit and are
    // never clamped, so keeping them apart changes nothing.
    std::vector<Builder::key_t>& keys = source.keys;
    const auto byTime = [](const Builder::key_t& key, double time) { return key.time < time; };
    // Both ends of the span are included. A key already on a limit is left alone; a clamped one
    // gets a step tangent, so the curve holds the limit up to the next key. The search needs the
    // keys in time order.
    const auto clampFrom = [&](double from, double to)
    {
        for (auto it = std::lower_bound(keys.begin(), keys.end(), from, byTime);
             it != keys.end() && it->time <= to; ++it)
        {
            if (it->value < low)
                it->value = low;
            else if (it->value > high)
                it->value = high;
            else
                continue;
            it->out_tangent_type = Builder::TangentStep;
        }
    };
    const auto hasKeyAt = [&](double time)
    {
        const auto it = std::lower_bound(keys.begin(), keys.end(), time, byTime);
        return it != keys.end() && it->time == time;
    };

    constexpr int samples = 1000;
    std::vector<Builder::key_t> added;
    double previous = 0.0;
    // This stays true until a crossing is found, not just for one sample. Until then a sample on
    // or beyond a limit counts as a crossing, which covers a curve that starts outside.
    bool first = true;
    double previousTime = t0;
    for (int k = 0; k < samples; ++k)
    {
        // Dividing by samples - 1 puts the last sample at the final key, apart from rounding.
        const double t = t0 + (t1 - t0) * k / (samples - 1);
        const double v = sampled.sample(t);
        // With high = 10, samples 8, 12, 13, 9 cross at 12 going out and at 9 coming back; 13 has
        // its predecessor outside already. The key goes to the first sample after the crossing, so
        // it can be late by up to one sampling step.
        const bool upper =
            ((first || previous < high) && v >= high) || (!first && previous > high && v <= high);
        const bool lower = ((first || previous > low) && v <= low) || (!first && previous < low && v >= low);
        previous = v;
        if (!upper && !lower)
            continue;
        clampFrom(previousTime, t);
        // A source key at exactly this time already serves. The check of the last added key
        // matters when t0 equals t1 and all samples share one time.
        if (!hasKeyAt(t) && (added.empty() || added.back().time != t))
        {
            // If one sample meets both conditions, the lower limit wins.
            Builder::key_t key = monthKey(t, lower ? low : high, 0.2);
            key.out_tangent_type = Builder::TangentStep;
            added.push_back(key);
        }
        first = false;
        previousTime = t;
    }
    // The keys after the last crossing, or all keys when there was none. The open end also reaches
    // a last key that rounding put just after the final sample.
    clampFrom(previousTime, std::numeric_limits<double>::infinity());

    if (!added.empty())
    {
        std::vector<Builder::key_t> merged;
        merged.reserve(keys.size() + added.size());
        // Both lists are in time order, as std::merge requires.
        std::merge(keys.begin(), keys.end(), added.begin(), added.end(), std::back_inserter(merged),
                   [](const Builder::key_t& a, const Builder::key_t& b) { return a.time < b.time; });
        keys.swap(merged);
    }
    return source;
}

} // namespace TorviKastelworksWidgets::curve_imports
