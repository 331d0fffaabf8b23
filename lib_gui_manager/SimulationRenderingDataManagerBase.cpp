#include "SimulationRenderingDataManagerBase.h"

namespace ci::heat_conduction_2d
{

namespace
{

// Components are worked out in double precision and stored as float.
ci::math::vec4<float> colour(double r, double g, double b, double a)
{
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

} // namespace

template <class T>
void SimulationRenderingDataManagerBase<T>::getTemperatureGradientColor(double x,
                                                                        ci::math::vec4<float>& color)
{
    if (x < 0.25)
        color = colour(0.0, 4.0 * x, 1.0, 1.0);
    else if (x < 0.42)
        color = colour(0.0, 1.0, 1.0 - (x - 0.25) / 0.34, 1.0);
    else if (x < 0.5)
        color = colour(0.0, 1.0, 1.0 - ((x - 0.42) / 0.16 + 0.5), 1.0);
    else if (x < 0.58)
        color = colour((x - 0.5) / 0.16, 1.0, 0.0, 1.0);
    else if (x < 0.75)
        color = colour((x - 0.58) / 0.34 + 0.5, 1.0, 0.0, 1.0);
    else
        color = colour(1.0, 1.0 - 4.0 * (x - 0.75), 0.0, 1.0);
}

template <class T>
void SimulationRenderingDataManagerBase<T>::getFlowGradientColor(double x, ci::math::vec4<float>& color)
{
    if (x < 0.2)
        color = colour(0.0, x / 0.2, 1.0, x);
    else if (x < 0.4)
        color = colour(0.0, 1.0, 1.0 - (x - 0.2) / 0.2, x);
    else if (x < 0.6)
        color = colour((x - 0.4) / 0.2, 1.0, 0.0, x);
    else if (x < 0.8)
        color = colour(1.0, 1.0 - (x - 0.6) / 0.2, 0.0, x);
    else
        color = colour(1.0, 0.0, (x - 0.8) / 0.2, x);
}

template class SimulationRenderingDataManagerBase<double>;

} // namespace ci::heat_conduction_2d
