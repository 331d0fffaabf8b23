/*
 * Converts between temperature and saturation vapour pressure, fades the humidity-class excesses
 * with the external temperature and ranks month results. The two saturation functions undo each
 * other because they share one reference pressure and switch coefficient sets at the same point, 0
 * °C or 610.5. Nothing here keeps state between calls.
 */
#include "project_data.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float saturationAtZero = 610.5f;

struct Magnus
{
    float a;
    float b;
};
constexpr Magnus overWater{17.269f, 237.3f};
constexpr Magnus overIce{21.875f, 265.5f};

struct HumidityClass
{
    const char* name;
    float dv;
    float dp;
};
// Excesses at an external temperature of 0 °C and below (Δp = 135,000·Δv).
constexpr HumidityClass humidityClasses[] = {
    {"storages", 0.001f, 135.0f},   {"stores", 0.003f, 405.0f},    {"lohouses", 0.0055f, 742.5f},
    {"hihouses", 0.0075f, 1012.5f}, {"special", 0.0095f, 1282.5f},
};
} // namespace

float saturation_pressure(float temperature)
{
    // At exactly 0 the exponent is 0 for both sets, so the curve has no jump at the switch.
    const Magnus& m = temperature >= 0 ? overWater : overIce;
    return saturationAtZero * std::exp(m.a * temperature / (temperature + m.b));
}

float saturation_temperature(float pressure)
{
    // The pressure must be positive for the logarithm.
    const Magnus& m = pressure >= saturationAtZero ? overWater : overIce;
    const float x = std::log(pressure / saturationAtZero);
    return m.b * x / (m.a - x);
}

void delta_humidity(const std::string& humidityClass, float Te, float& dv, float& dp)
{
    const auto found = std::find_if(std::begin(humidityClasses), std::end(humidityClasses),
                                    [&](const HumidityClass& c) { return humidityClass == c.name; });
    if (found == std::end(humidityClasses))
        return;
    if (Te < 0)
    {
        dv = found->dv;
        dp = found->dp;
    }
    else if (Te <= 20)
    {
        // Linear fade to zero at 20: "stores" at Te = 10 gives 0.003 - 0.0015 = 0.0015.
        dv = found->dv - found->dv * Te / 20;
        dp = found->dp - found->dp * Te / 20;
    }
    else
    {
        dv = 0;
        dp = 0;
    }
}

namespace
{
float largestFRsi(const ci::ParameterMap& month)
{
    std::vector<ci::ParameterMap> checks;
    ci::get_param("checks", month, checks);
    float largest = 0;
    for (const ci::ParameterMap& check : checks)
        largest = std::max(largest, ci::fparam("fRsi", check));
    return largest;
}
} // namespace

bool result_compare_t::operator()(const ci::ParameterMap& a, const ci::ParameterMap& b) const
{
    // Strictly greater, so months with equal values are equivalent, as sorting requires.
    return largestFRsi(a) > largestFRsi(b);
}
