#pragma once

// Interstitial condensation of a one-dimensional layer profile by the Glaser
// method of EN ISO 13788: the one-period balance, the monthly and drying
// drivers over the climates of the profile's two boundaries, and the small
// helpers that the section-element evaluation needs around them.
//
// Profile points: a profile of L layers has n = L + 1 points; point 0 is the
// start-side air, point L the end-side air and point k lies between layers
// k - 1 and k. Units: °C, Pa, sd in m, moisture in kg/m², durations in s.

#include "heat_conduction_2d/GlaserDryingLayer.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver;
class SectionElement;

namespace glaser13788
{
constexpr double kAirPermeability = 2e-10;         // δ0, kg/(m·s·Pa)
constexpr double kNegligibleCondensation = 5e-5;   // kg/m²
constexpr double kBuiltInMoisture = 1.0;           // kg/m², drying method
constexpr double kEpsilon = 2.220446049250313e-16; // division guard
constexpr int kMonthlySteps = 12;
constexpr int kDryingSteps = 120;
} // namespace glaser13788

// Result codes of the monthly driver.
enum GlaserResultCode : int
{
    GlaserInvalidInput = -1,
    GlaserNoCondensation = 0,
    GlaserCondensation = 1,
    GlaserEvaporatedCondensation = 2,
};

// The steady temperatures at the points of a profile of thermal resistances,
// from the start-side to the end-side temperature. False, with `out` empty,
// when there is no resistance or they add up to zero.
bool getTemperatures(double startTemperature, double endTemperature, const std::vector<double>& resistances,
                     std::vector<double>& out);

// One Glaser period of `duration` seconds. The saturation pressures, the
// cumulative sd and the layer sd are per point; `balance` is the moisture
// carried from the previous period, updated in place; `content`, `pressure`
// and `produced` receive the moisture at the end of the period, the partial
// vapour pressure and the moisture condensed (positive) or evaporated
// (negative) in the period. The four output lists are sized to the number of
// saturation pressures, keeping existing entries.
void glaser(double startPressure, double endPressure, const std::vector<double>& saturationPressures,
            const std::vector<double>& cumulativeSd, const std::vector<double>& layerSd, std::vector<double>& balance,
            std::vector<double>& content, std::vector<double>& pressure, std::vector<double>& produced,
            double duration);

// The climate the drivers read: property (0 air temperature, 3 vapour
// pressure) of a boundary at the start of a calendar month, at a point.
using GlaserClimate = boost::function<double(int boundary, int property, int month, const ci::math::vec2<double>& point)>;

// The monthly method (dryingLayer -1: twelve months from the start month,
// given as 0-11 or -1 for the automatic search) or the drying method (the
// index of the profile entry holding the built-in moisture: 120 months).
// Fills the record's results and returns a GlaserResultCode. The profile
// (boundaries, thicknesses, resistances, diffusion factors, materials,
// extremities) must already be in the record.
int glaserMontly13788(const boost::shared_ptr<BoundarySolver>& solver, SectionElementResultsInputGlaser13788& record,
                      int startMonth, int dryingLayer);
int glaserMontly13788(const GlaserClimate& climate, SectionElementResultsInputGlaser13788& record, int startMonth,
                      int dryingLayer);

// Marks a record as an analysis that could not run: the status
// "invalid_input" with its message. The evaluation uses it for a drying
// analysis whose cut found no layer at the element's centre.
void setGlaserInvalidResult(SectionElementResultsInput& record);

// Copies the display choices of the "glaser_analysis" parameters into a record.
void initGlaserCommonFields(SectionElementResultsInputGlaser13788& record, const ParameterMap& parameters);
void initGlaserCommonFields(SectionElementResultsInputGlaserSimulation& record, const ParameterMap& parameters);

} // namespace ci::heat_conduction_2d
