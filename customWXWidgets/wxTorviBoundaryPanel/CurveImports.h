#pragma once

// The curves that replace a boundary value's curve in the curve editor, as
// plain functions: a one-year curve of twelve monthly temperatures or of a
// climatic city's monthly relative humidities, and another boundary's curve
// shifted and held within a value range.

#include "numeric/InterpolationCurveBuilder.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{
class ClimaticCity;
}

namespace TorviKastelworksWidgets::curve_imports
{

using Builder = ci::numeric::InterpolationCurveBuilder<double>;

// The relative humidity of air at `temperature` (°C) holding the vapour
// pressure `pressure` (Pa): p / pSat(T), at most 1, and 0 where the
// saturation pressure is within the double epsilon of 0.
double relativeHumidity(double pressure, double temperature);

// The site of a city's monthly values: the altitude correction is applied
// (T raised by the correction for the city's altitude minus the site's)
// when `affectedByAltitude` is set; `useWinterProjectT` takes the winter
// design temperature for every month where the city has one.
struct CitySite
{
    float altitude = 0.0f;
    bool affectedByAltitude = false;
    bool useWinterProjectT = false;
};

// One key per month start with the month's value, and a closing key at the
// end of the year repeating January, "Cycle" at both ends, so that the curve
// runs on from year to year. An empty list gives an empty curve.
Builder monthlyTemperatureCurve(const std::vector<float>& temperatures);
Builder monthlyHumidityCurve(const ci::heat_conduction_2d::ClimaticCity& city, const CitySite& site);

// The air-temperature and humidity curves of every boundary, as offered for
// a curve of `curveType` (1 temperature: "air_temperature" curves only; 2
// humidity: "humidity" curves only; others both, labelled as humidity).
struct Candidates
{
    std::vector<Builder> curves;
    // (label "name - variant - quantity", key "<index><variant><curve key>").
    ci::ChoiceList choices;
};
Candidates boundaryCurveCandidates(const std::vector<ci::ParameterMap>& boundaries, int curveType);

// The descriptors of the boundary import's parameter dialog.
std::vector<ci::ParameterMap> boundaryImportDescriptors(const ci::ChoiceList& choices, int curveType);

// `source` shifted by `offset` and held within [low, high]: a key at each of
// 1000 samples over its key range where it crosses a limit, and every key
// outside the range pulled onto the nearer limit with a "Step" out tangent.
// The caller makes sure that low <= high.
Builder clippedCurve(Builder source, double offset, double low, double high);

} // namespace TorviKastelworksWidgets::curve_imports
