#pragma once

// One step of the interstitial condensation balance (Glaser method, EN ISO 13788) on the solved
// temperatures of a run, added to the history of a Glaser-simulation record: a steady run makes one
// step over the record's period, every run of a dynamic series one more step of the series' time step.

#include "heat_conduction_2d/SectionElementResultsInput.h"

#include <vector>

namespace ci::heat_conduction_2d
{

// The climate of the two boundaries the record's section runs between, at the start of its cut.
struct GlaserStepClimate
{
    double insideTemperature = 0.0;  // °C
    double outsideTemperature = 0.0; // °C
    double insidePressure = 0.0;     // vapour pressure, Pa
    double outsidePressure = 0.0;    // vapour pressure, Pa
};

// Seconds the next step of the record covers: the record's period for a plain steady run, else the
// series' time step.
double glaserStepDuration(const SectionElementResultsInputGlaserSimulation& record, bool seriesRun,
                          double seriesTimeStep);

// Adds one step to the record. `layerSamples` are the temperatures sampled along the section, one
// vector per layer of the record (empty for a layer of no thickness), neighbouring layers sharing
// their end points. `seriesRun`: a run of a dynamic series (its steady start included), whose steps
// last `seriesTimeStep` seconds and whose first step marks time 0.
//
// The first step (no "relative_widths" yet) clears the history and rebuilds the record's layer list
// to one sub-layer per sample interval between two zero-thickness surface layers, so that every
// later step's profile lines up with it.
void advanceGlaserSimulation(SectionElementResultsInputGlaserSimulation& record,
                             const std::vector<std::vector<double>>& layerSamples,
                             const GlaserStepClimate& climate, bool seriesRun, double seriesTimeStep);

} // namespace ci::heat_conduction_2d
