#pragma once

// The rendering-data manager of a simulation result: it turns a solved
// simulation into the arrays the canvas draws. So far it holds its two colour
// ramps, which the canvas's gradient textures and legends sample as well.

#include "math/vec4.h"

namespace ci::heat_conduction_2d
{

template <class T> class SimulationRenderingDataManagerBase
{
public:
    // The temperature ramp: blue at 0, cyan at 0.25, (0, 1, 0.5) at 0.42,
    // green at 0.5, (0.5, 1, 0) at 0.58, yellow at 0.75, red at 1; alpha 1.
    // Not clamped: below 0 the first piece and from 0.75 up (NaN included)
    // the last piece extend.
    static void getTemperatureGradientColor(double x, ci::math::vec4<float>& color);
    // The flow ramp: blue at 0, cyan at 0.2, green at 0.4, yellow at 0.6, red
    // at 0.8, magenta at 1; alpha x, so the value doubles as an alpha-test
    // key. Not clamped, like the temperature ramp.
    static void getFlowGradientColor(double x, ci::math::vec4<float>& color);
};

extern template class SimulationRenderingDataManagerBase<double>;

} // namespace ci::heat_conduction_2d
