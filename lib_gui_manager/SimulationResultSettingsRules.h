#pragma once

// The rules by which the results editor turns rendering settings into display records, as plain
// functions: the isotherm quality table, the evenly spaced sequence isotherms, the choice of the
// dew-point and mould isotherms per boundary and the value range of a dynamic step.

#include "parameter/ParameterMap.h"

#include <string>
#include <vector>

namespace ci::heat_conduction_2d::result_settings
{

// The largest sequence of isotherms built: the settings offer 2 to 50, and a count stored in a
// project file or set by a script must not make the editor build millions of records.
constexpr int kMaxSequenceIsotherms = 1000;

// Cells along the larger model extent and the 3D texture size of a quality name: "low" 150 and 256,
// "medium" 300 and 512, "high" 600 and 1024, "very_high" 1200 and 2048; any other name 200 and the
// caller's size.
void applyIsothermQuality(const std::string& quality, double& resolution, int& qualitySize);

// `count` temperatures strictly inside min .. max, evenly spaced; none for a count below 1, at most
// kMaxSequenceIsotherms.
std::vector<double> sequenceIsothermTemperatures(int count, double min, double max);

// What decides the condensation isotherms of one boundary.
struct BoundaryCondensation
{
    // Least surface temperatures against surface condensation and against mould (°C).
    double dewTemperature = 0.0;
    double moldTemperature = 0.0;
    // The boundary's analysis reports condensation or mould.
    bool hasDewOrMold = false;
};

struct CondensationChoice
{
    // "none", "every", "condensation_only" or "simulation_dependent".
    std::string mode = "every";
    // The simulation's boundary variant ("dew", "mold", ...).
    std::string boundaryVariant;
    bool showDew = true;
    bool showMold = true;
};

// The boundary indexes (into `boundaries`) that get a dew-point isotherm and those that get a mould
// isotherm, each in increasing order. A temperature outside ±10,000 °C gets none; a mould temperature
// equal to the dew temperature only the dew isotherm.
void chooseCondensationIsotherms(const CondensationChoice& choice,
                                 const std::vector<BoundaryCondensation>& boundaries, std::vector<int>& dew,
                                 std::vector<int>& mold);

// The lowest and highest temperature (°C) and heat-flux density (W/m²) of one solved step.
struct StepExtremes
{
    double minT = 0.0;
    double maxT = 0.0;
    double minFlux = 0.0;
    double maxFlux = 0.0;
};

// The value range a dynamic step is drawn over: the simulation's global-analysis map (`global`, which
// holds the range of the series' static start) with the step's own extremes written over "min_t" and
// "max_t", and over "min_flux" and "max_flux", so that the colour maps and their legend span the step
// on show. A pair that is no finite range (min above max, as in an analysis that holds no record, or
// not a number) leaves the map's pair as it was.
void takeStepExtremes(const StepExtremes& step, ParameterMap& global);

} // namespace ci::heat_conduction_2d::result_settings
