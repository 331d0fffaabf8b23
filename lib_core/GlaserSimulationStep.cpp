/*
 * Appends one time step of moisture balance to a simulation record that holds the whole history.
 * advanceGlaserSimulation turns the sampled temperatures into a point profile, derives saturation
 * pressures from it, lets glaser compute the moisture, and then updates the sums and the verdict.
 * The first step also replaces the record's layers by finer sub-layers, on which later steps
 * depend. Steps must arrive in time order, because step_condensation_balance carries the moisture
 * from one to the next.
 */
#include "GlaserSimulationStep.h"

#include "Glaser13788.h"

#include "Translation.h"
#include "heat_conduction_2d/RelativeWidths.h"
#include "heat_conduction_2d/SectionElementSolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace ci::heat_conduction_2d
{

namespace
{

// Lets the layer lists of the record be shorter than the sample list: a missing entry gives a
// default value instead of an access outside the vector.
template <class Value> Value glaserStepValueAt(const std::vector<Value>& list, std::size_t i)
{
    return i < list.size() ? list[i] : Value();
}

// Inside air, the samples of every layer without the end point that the next layer repeats, then the
// outside air. The last two vectors keep their end: the last one is the closing surface layer of a
// section that ends on a boundary, so the one before it ends the material layers.
std::vector<double> glaserTemperatureProfile(const std::vector<std::vector<double>>& layerSamples,
                                             const GlaserStepClimate& climate)
{
    std::vector<double> profile{climate.insideTemperature};
    const std::size_t layers = layerSamples.size();
    for (std::size_t j = 0; j < layers; ++j)
    {
        const std::vector<double>& samples = layerSamples[j];
        if (samples.empty())
            continue;
        // Empty vectors count in j, so an empty closing layer still makes the layer before it keep
        // its end. With 3, 4 and 0 samples the profile takes 2 + 4 + 0 values plus two air
        // temperatures, so 8 points.
        const bool keepEnd = j + 2 >= layers;
        profile.insert(profile.end(), samples.begin(), keepEnd ? samples.end() : samples.end() - 1);
    }
    profile.push_back(climate.outsideTemperature);
    return profile;
}

// One sub-layer per sample interval between a zero-thickness surface layer at each end, so that the
// profile points and the layer interfaces coincide.
void rebuildGlaserLayers(SectionElementResultsInputGlaserSimulation& record,
                         const std::vector<std::vector<double>>& layerSamples)
{
    // Copies are required, because the same lists are cleared and refilled below while the old
    // entries are still being read by layer index.
    const std::vector<double> thicknesses = record.thicknesses;
    const std::vector<double> diffusions = record.vapour_diffusions;
    const std::vector<Material> materials = record.materials;
    const std::vector<ParameterMap> parameters = record.materials_params;
    record.widths.clear();
    record.thicknesses.clear();
    record.vapour_diffusions.clear();
    record.materials.clear();
    record.materials_params.clear();

    // Appending through one function keeps the four lists at equal length, so that an index means
    // the same sub-layer in each.
    const auto append =
        [&record](double thickness, double diffusion, const Material& material, const ParameterMap& map)
    {
        record.thicknesses.push_back(thickness);
        record.vapour_diffusions.push_back(diffusion);
        record.materials.push_back(material);
        record.materials_params.push_back(map);
    };
    append(0.0, 0.0, surfacePlaceholder(), ParameterMap());
    for (std::size_t j = 0; j < layerSamples.size(); ++j)
    {
        const std::size_t points = layerSamples[j].size();
        // A layer with fewer than two samples has no interval and yields no sub-layer; this also
        // keeps the division by parts away from zero.
        if (points < 2)
            continue;
        const std::size_t parts = points - 1;
        // Only the thickness is shared out: 0.30 m with 4 samples becomes three sub-layers of 0.10
        // m. The diffusion factor, material and parameters describe the substance and are repeated
        // unchanged.
        const double thickness = glaserStepValueAt(thicknesses, j) / static_cast<double>(parts);
        const double diffusion = glaserStepValueAt(diffusions, j);
        const Material material = glaserStepValueAt(materials, j);
        const ParameterMap map = glaserStepValueAt(parameters, j);
        for (std::size_t part = 0; part < parts; ++part)
            append(thickness, diffusion, material, map);
    }
    // With the two surface layers, samples of 3 and 4 points give 2 + 3 + 2 = 7 layers, which
    // matches the 8 points of the temperature profile.
    append(0.0, 0.0, surfacePlaceholder(), ParameterMap());
    // Derives the two sd lists from the new sub-layers. Once relative_widths is filled, the next
    // call no longer counts as the first step.
    getRelativeWidths(record.thicknesses, record.vapour_diffusions, record.materials, record.relative_widths,
                      record.widths);
}

} // namespace

// For a steady run the result depends on the record's current times, so it has to be read before a
// first step sets them to zero.
double glaserStepDuration(const SectionElementResultsInputGlaserSimulation& record, bool seriesRun,
                          double seriesTimeStep)
{
    return seriesRun ? seriesTimeStep : record.end_time - record.start_time;
}

void advanceGlaserSimulation(SectionElementResultsInputGlaserSimulation& record,
                             const std::vector<std::vector<double>>& layerSamples,
                             const GlaserStepClimate& climate, bool seriesRun, double seriesTimeStep)
{
    // Taken before the first step resets the times: a steady run's step spans the record's period.
    const double duration = glaserStepDuration(record, seriesRun, seriesTimeStep);
    // An empty relative_widths marks a record without any step. Whoever wants to restart a history
    // has to empty that list; the clearing and the rebuilding of the layers both hang on this
    // flag.
    const bool first = record.relative_widths.empty();
    if (first)
    {
        record.temperatures.clear();
        record.pressures.clear();
        record.intersected_pressures.clear();
        record.humidity_content.clear();
        record.humidity_produced.clear();
        record.step_condensation_balance.clear();
        // All four per-step lists restart, so that they keep one entry per step of this history.
        record.per_step_humidity_content.clear();
        record.per_step_humidity_content_positive.clear();
        record.per_step_humidity_content_negative.clear();
        record.per_step_humidity_produced.clear();
        // The record's clock restarts at zero: a steady period from 3600 s to 7200 s ends up as 0
        // s to 3600 s once the duration is added below.
        record.start_time = 0.0;
        record.end_time = 0.0;
    }
    // Every table gets a fresh row, and the code below writes through back(). No further row may
    // be added later in this function, since that could invalidate the references taken to these
    // rows.
    for (auto* table : {&record.temperatures, &record.pressures, &record.intersected_pressures,
                        &record.humidity_content, &record.humidity_produced})
        table->emplace_back();
    for (auto* list : {&record.per_step_humidity_content, &record.per_step_humidity_content_positive,
                       &record.per_step_humidity_content_negative, &record.per_step_humidity_produced})
        list->push_back(0.0);
    // The steady start of a dynamic series is the state at time 0.
    if (!(first && seriesRun))
        record.end_time += duration;

    std::vector<double>& temperatures = record.temperatures.back();
    temperatures = glaserTemperatureProfile(layerSamples, climate);
    std::vector<double>& saturation = record.pressures.back();
    saturation.resize(temperatures.size());
    std::transform(temperatures.begin(), temperatures.end(), saturation.begin(),
                   [](double t) { return pSat(t); });

    // Must come before glaser, which needs the sd values of the sub-layers. As it happens only
    // once, later steps have to bring the same number of samples per layer, or their points no
    // longer match the stored widths.
    if (first)
        rebuildGlaserLayers(record, layerSamples);

    std::vector<double>& content = record.humidity_content.back();
    std::vector<double>& produced = record.humidity_produced.back();
    // Here widths is passed as the cumulative sd and relative_widths as the sd of the layers. The
    // balance is updated in place and is the only moisture state handed on to the next step.
    glaser(climate.insidePressure, climate.outsidePressure, saturation, record.widths, record.relative_widths,
           record.step_condensation_balance, content, record.intersected_pressures.back(), produced,
           duration);

    double condensed = 0.0;
    double evaporated = 0.0;
    // The total is restarted for every step and so describes the latest state, whereas
    // maximum_condensation keeps the highest content of a single point over the steps.
    record.total_condensation = 0.0;
    const std::size_t points = std::min(record.widths.size(), content.size());
    for (std::size_t i = 0; i < points; ++i)
    {
        const double c = content[i];
        const double q = glaserStepValueAt(produced, i);
        record.maximum_condensation = std::max(record.maximum_condensation, c);
        record.per_step_humidity_content.back() += c;
        record.per_step_humidity_produced.back() += q;
        record.total_condensation += c;
        // The sign of q separates the two sums: +0.02 adds 0.02 to condensed, -0.005 adds 0.005 to
        // evaporated.
        if (q > 0.0)
            condensed += q;
        else
            evaporated += std::fabs(q);
    }
    // Running totals over the steps.
    const auto accumulate = [](std::vector<double>& totals, double value)
    { totals.back() = value + (totals.size() > 1 ? totals[totals.size() - 2] : 0.0); };
    // Condensed amounts of 0.02 and then 0.01 are stored as 0.02 and 0.03. Evaporation is
    // accumulated as a positive magnitude, although its list is called negative.
    accumulate(record.per_step_humidity_content_positive, condensed);
    accumulate(record.per_step_humidity_content_negative, evaporated);

    // The verdict is rewritten at each step from the moisture left at its end, so a section that
    // got wet and dried out again returns to "no_condensation". The small threshold absorbs
    // rounding residue.
    if (record.total_condensation <= DBL_EPSILON)
    {
        record.result_type = "no_condensation";
        record.result = ci::Translation::getTranslation("Structure free of interstitial condensation");
    }
    else
    {
        record.result_type = "condensation";
        record.result = ci::Translation::getTranslation(
            "Structure with residual interstitial condensation: test not passed.");
    }
}

} // namespace ci::heat_conduction_2d
