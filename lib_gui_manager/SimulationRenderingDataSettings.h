#pragma once

// The display settings of one simulation's rendering data: the look of labels, the colour-scale
// extents of the temperature and heat-flux maps, one record per isotherm line and the colours of the
// condensation and mould display. Plain values; the results editor fills them from the project's
// rendering settings and the rendering-data manager keeps copies.

#include "math/vec4.h"

namespace ci::heat_conduction_2d
{

template <class T> struct SimulationRenderingDataLabelsSettings
{
    ci::math::vec4<float> color{0.0f, 0.0f, 0.0f, 1.0f};
    ci::math::vec4<float> backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool background = false;
    T distance = 0;
    // Font number as the rendering settings name them ("regular" 0 ... "very_large_italic" 11).
    int fontId = 0;
};

// The colour scale of the temperature or the heat-flux map.
template <class T> struct SimulationRenderingDataSettings
{
    // True: the scale spans the result's own range; false: extentMin to extentMax.
    bool autoExtent = true;
    // Temperature record only: draw the points of minimum surface temperature.
    bool minTemperaturePoints = true;
    T extentMin = 0;
    T extentMax = 0;
    // Temperature record only.
    SimulationRenderingDataLabelsSettings<T> labels;
};

// One isotherm line: an ordinary isotherm, or the dew-point or mould isotherm of a boundary.
template <class T> struct SimulationRenderingDataIsothermSettings
{
    enum Style : int
    {
        SOLID = 0,
        DOT = 1,
        DOT_LINE = 2,
    };

    // Boundary of a dew-point or mould isotherm; -1 for an ordinary one.
    int boundary = -1;
    T temperature = 0; // °C
    ci::math::vec4<float> color{0.0f, 0.0f, 0.0f, 1.0f};
    T width = 1.0;
    Style style = SOLID;
    // 0 ordinary, 1 dew point, 2 mould.
    int kind = 0;
    bool showLabels = true;
    SimulationRenderingDataLabelsSettings<T> labels;
};

template <class T> struct SimulationRenderingDataCondensationSettings
{
    ci::math::vec4<float> dewColor{0.0f, 0.8f, 0.8f, 1.0f};
    ci::math::vec4<float> moldColor{0.2f, 0.8f, 0.0f, 1.0f};
    SimulationRenderingDataLabelsSettings<T> labels;
};

} // namespace ci::heat_conduction_2d
