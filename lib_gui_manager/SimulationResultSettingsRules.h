#pragma once

// The rules by which the results editor turns rendering settings into display records, as plain
// functions: the isotherm quality table, the evenly spaced sequence isotherms and the choice of the
// dew-point and mould isotherms per boundary.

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

} // namespace ci::heat_conduction_2d::result_settings
