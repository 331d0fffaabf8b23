/*
 * Builds complete result records from a few lists of numbers, so that a chart test states only the
 * layers and curves it cares about. One helper fills thicknesses, materials, colours and the
 * section line together, and the record builders run it on a fresh record before adding their own
 * data. The two Glaser builders also derive the width lists from the sd values. List lengths are
 * not checked here: a curve needs one value more than there are layers.
 */
#pragma once

// Section-element result records built in code for the chart tests.

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "math/vec4.h"

#include <wx/gdicmn.h>

#include <string>
#include <vector>

namespace section_lines_test
{

namespace hc = ci::heat_conduction_2d;

// The drawing rectangle of a 600 × 400 window: its client area less the 10-pixel margin.
inline const wxRect kRect(10, 10, 580, 380);
// Its graph rectangle for the Glaser charts at font size 10.
inline const wxRect kTallGraph(25, 75, 550, 230);

inline hc::Material namedMaterial(const std::wstring& name, double conductivity = 0.5)
{
    hc::Material material;
    material.m_strName = name;
    material.m_conductivity = ci::math::vec3<double>(conductivity, conductivity, conductivity);
    return material;
}

inline ci::ParameterMap colourParameters(float r, float g, float b)
{
    return ci::ParameterMap{{"color", ci::math::vec4<float>(r, g, b, 1.0f)}};
}

// Distinct materials with distinct colours, one per thickness; the line runs
// along x over the sum of the thicknesses.
template <class Record> void giveLayers(Record& record, const std::vector<double>& thicknesses)
{
    // Six colours, picked by i % 6: a seventh layer gets the first colour again, while its name M6
    // is still its own.
    static const float palette[][3] = {{0.8f, 0.4f, 0.2f}, {1.0f, 1.0f, 0.0f}, {0.2f, 0.6f, 1.0f},
                                       {0.5f, 0.9f, 0.5f}, {0.9f, 0.5f, 0.9f}, {0.3f, 0.3f, 0.7f}};
    record.thicknesses = thicknesses;
    double length = 0.0;
    for (std::size_t i = 0; i < thicknesses.size(); ++i)
    {
        // Appends, whereas the thicknesses above are assigned. A second call on the same record
        // would leave more materials than thicknesses.
        record.materials.push_back(namedMaterial(L"M" + std::to_wstring(i), 0.1 + 0.1 * double(i)));
        const float* c = palette[i % 6];
        record.materials_params.push_back(colourParameters(c[0], c[1], c[2]));
        length += thicknesses[i];
    }
    record.start = hc::SectionElementResultsInput::Point(0.0, 0.0);
    record.end = hc::SectionElementResultsInput::Point(length, 0.0);
}

inline hc::SectionElementResultsInputSample sampleRecord(const std::vector<double>& thicknesses,
                                                         const hc::SectionElementResultsInput::Table& samples,
                                                         const std::string& type = "temperature")
{
    hc::SectionElementResultsInputSample record;
    giveLayers(record, thicknesses);
    record.samples = samples;
    record.result_type = type;
    return record;
}

// A monthly record whose layers have equivalent air-layer thicknesses `sd`;
// every month holds the given per-interface lists, month m's saturation
// pressures raised by 10·m Pa so that months draw differently.
inline hc::SectionElementResultsInputGlaser13788 monthlyRecord(const std::vector<double>& sd,
                                                               const std::vector<double>& temperatures,
                                                               const std::vector<double>& saturation,
                                                               const std::vector<double>& partial)
{
    hc::SectionElementResultsInputGlaser13788 record;
    // The geometric thickness is the same 0.1 for each layer, so layers differ in width only
    // through sd.
    std::vector<double> thicknesses(sd.size(), 0.1);
    giveLayers(record, thicknesses);
    record.relative_widths = {0.0};
    record.widths = {0.0};
    for (double v : sd)
    {
        // The relative list keeps the single widths and the other their running sum, both led by 0
        // for the first interface: sd {1, 2} gives {0, 1, 2} and {0, 1, 3}.
        record.relative_widths.push_back(v);
        record.widths.push_back(record.widths.back() + v);
    }
    const std::size_t points = sd.size() + 1;
    for (int m = 0; m < 12; ++m)
    {
        record.temperatures.push_back(temperatures);
        std::vector<double> s = saturation;
        for (double& v : s)
            v += 10.0 * m;
        record.pressures.push_back(s);
        record.intersected_pressures.push_back(partial);
        record.humidity_produced.emplace_back(points, 0.0);
        record.humidity_content.emplace_back(points, 0.0);
        // Grows with the month so that a title shows which month was drawn: month 6 gives 0.06.
        record.per_month_humidity_content.push_back(0.01 * m);
    }
    record.condensation_balance.assign(points, 0.0);
    record.condensation_maximum.assign(points, 0.0);
    // Months count from 0, so 6 is July.
    record.worst_month = 6;
    record.result_type = "no_condensation";
    record.result = L"No condensation";
    record.condensation_unit = L"kg/m²";
    return record;
}

// A record with one step per row of `saturation`; `partial` needs as many rows. Temperatures are a
// constant 10 at each interface.
inline hc::SectionElementResultsInputGlaserSimulation
simulationRecord(const std::vector<double>& sd, const hc::SectionElementResultsInput::Table& saturation,
                 const hc::SectionElementResultsInput::Table& partial)
{
    hc::SectionElementResultsInputGlaserSimulation record;
    std::vector<double> thicknesses(sd.size(), 0.1);
    giveLayers(record, thicknesses);
    record.relative_widths = {0.0};
    record.widths = {0.0};
    for (double v : sd)
    {
        record.relative_widths.push_back(v);
        record.widths.push_back(record.widths.back() + v);
    }
    record.pressures = saturation;
    record.intersected_pressures = partial;
    for (std::size_t t = 0; t < saturation.size(); ++t)
    {
        record.temperatures.emplace_back(sd.size() + 1, 10.0);
        // Three different factors keep the amounts apart in the drawn text: step 1 has 0.2, 0.4
        // and 0.1.
        record.per_step_humidity_content.push_back(0.1 * double(t + 1));
        record.per_step_humidity_content_positive.push_back(0.2 * double(t + 1));
        record.per_step_humidity_content_negative.push_back(0.05 * double(t + 1));
    }
    record.start_time = 0.0;
    record.end_time = 2.0 * 86400.0;
    record.result_type = "condensation";
    record.result = L"Condensation";
    record.condensation_unit = L"kg/m²";
    return record;
}

} // namespace section_lines_test
