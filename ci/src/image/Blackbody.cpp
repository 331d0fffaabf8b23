#include "image/Blackbody.h"

#include <algorithm>

namespace ci::image
{

namespace
{

double limitedTemperature(double temperature)
{
    // Written so that a NaN fails the first test and takes the lower limit.
    if (!(temperature >= blackbodyMinTemperature))
        return blackbodyMinTemperature;
    return std::min(temperature, blackbodyMaxTemperature);
}

// The cubics of the locus, in powers of 1000 / T and of x.
double chromaticityX(double t)
{
    const double k = 1000.0 / t;
    if (t <= 4000.0)
        return ((-0.2661239 * k - 0.234358) * k + 0.8776956) * k + 0.17991;
    return ((-3.0258469 * k + 2.1070379) * k + 0.2226347) * k + 0.24039;
}

double chromaticityY(double t, double x)
{
    if (t <= 2222.0)
        return ((-1.1063814 * x - 1.3481102) * x + 2.18555832) * x - 0.20219683;
    if (t <= 4000.0)
        return ((-0.9549476 * x - 1.37418593) * x + 2.09137015) * x - 0.16748867;
    return ((3.081758 * x - 5.8733867) * x + 3.75112997) * x - 0.37001483;
}

template <class T> T unitInterval(T value)
{
    return std::clamp(value, T(0), T(1));
}

} // namespace

template <class T> void blackbodyChromaticity(T temperature, T& x, T& y)
{
    const double t = limitedTemperature(static_cast<double>(temperature));
    const double cx = chromaticityX(t);
    x = static_cast<T>(cx);
    y = static_cast<T>(chromaticityY(t, cx));
}

template <class T> void blackbodyToRGB(T temperature, T& r, T& g, T& b, bool clamp)
{
    T x = 0;
    T y = 0;
    blackbodyChromaticity(temperature, x, y);
    // Over the whole range y lies between 0.25 and 0.42: no division by zero.
    const T X = x / y;
    const T Z = (T(1) - x - y) / y;
    r = T(3.24156) * X - T(1.53767) - T(0.4987) * Z;
    g = T(-0.9692) * X + T(1.87589) + T(0.04155) * Z;
    b = T(0.05562) * X - T(0.20396) + T(1.05686) * Z;
    if (clamp)
    {
        r = unitInterval(r);
        g = unitInterval(g);
        b = unitInterval(b);
    }
}

template void blackbodyChromaticity<float>(float, float&, float&);
template void blackbodyChromaticity<double>(double, double&, double&);
template void blackbodyToRGB<float>(float, float&, float&, float&, bool);
template void blackbodyToRGB<double>(double, double&, double&, double&, bool);

} // namespace ci::image
