#pragma once

// Small profiles and month tables for the Glaser tests: a climate given as
// twelve month-start values per side, and records holding a layer profile.

#include "Glaser13788.h"

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace glaser_test
{

namespace hc = ci::heat_conduction_2d;

inline double pSatReference(double t)
{
    return t >= 0.0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t));
}

inline constexpr std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Month-start air temperature and vapour pressure of the start side (boundary
// 0) and the end side (boundary 1).
struct MonthTable
{
    std::array<double, 12> ti{};
    std::array<double, 12> te{};
    std::array<double, 12> pi{};
    std::array<double, 12> pe{};

    hc::GlaserClimate climate() const
    {
        const MonthTable copy = *this;
        return [copy](int boundary, int property, int month, const ci::math::vec2<double>&)
        {
            if (month < 0 || month > 11 || (boundary != 0 && boundary != 1))
                return 0.0;
            const auto m = static_cast<std::size_t>(month);
            if (property == 0)
                return boundary == 0 ? copy.ti[m] : copy.te[m];
            if (property == 3)
                return boundary == 0 ? copy.pi[m] : copy.pe[m];
            return 0.0;
        };
    }
};

// Internal air at ti and relative humidity phiI, external air at the given
// monthly temperatures and relative humidity phiE.
inline MonthTable climateOf(double ti, double phiI, const std::array<double, 12>& te, double phiE)
{
    MonthTable table;
    for (std::size_t m = 0; m < 12; ++m)
    {
        table.ti[m] = ti;
        table.te[m] = te[m];
        table.pi[m] = phiI * pSatReference(ti);
        table.pe[m] = phiE * pSatReference(te[m]);
    }
    return table;
}

struct Layer
{
    double thickness;
    double resistance;
    double mu;
    hc::Material::Type type = hc::Material::Standard;
};

// A record whose profile is the given entries, on boundaries 0 and 1, along
// x from the origin.
inline hc::SectionElementResultsInputGlaser13788 recordOf(const std::vector<Layer>& layers)
{
    hc::SectionElementResultsInputGlaser13788 record;
    record.start_boundary = 0;
    record.end_boundary = 1;
    record.start = {0.0, 0.0};
    double x = 0.0;
    for (const Layer& layer : layers)
    {
        record.thicknesses.push_back(layer.thickness);
        record.original_thicknesses.push_back(layer.thickness);
        record.resistances.push_back(layer.resistance);
        record.vapour_diffusions.push_back(layer.mu);
        hc::Material material;
        material.m_type = layer.type;
        record.materials.push_back(material);
        record.extremities.emplace_back(x, x + layer.thickness);
        x += layer.thickness;
    }
    record.end = {x > 0.0 ? x : 1.0, 0.0};
    return record;
}

// Surface entry, an insulating inner layer of low sd, a thin outer layer of
// high sd, surface entry: the one possible condensation interface is point 2.
inline std::vector<Layer> twoLayerWall()
{
    return {{0.0, 0.25, 0.0}, {0.1, 2.5, 15.0}, {0.02, 0.04, 100.0}, {0.0, 0.04, 0.0}};
}

} // namespace glaser_test
