/*
 * Chooses the cavity formula from the material's cavity type and returns the equivalent
 * conductivity, scaled by the material's own factors for convection and radiation. The ISO 6946,
 * ISO 15099 and slightly ventilated cases hand over to one function and leave ha and hr alone. The
 * radiosity types choose again by heat transmission, and there ha and hr can carry values in as
 * well as out.
 */
#include "heat_conduction_2d/simulation_analysis_util/CavityConductivity.h"

#include "heat_conduction_2d/CavityISO10077_2.h"
#include "heat_conduction_2d/CavityISO15099.h"
#include "heat_conduction_2d/CavityISO6946.h"

namespace ci::heat_conduction_2d
{

template <class T>
T computeCavityConductivity(const Material* m, GravityDirection g, Material::FlowDirection fd, T b, T d, T e1, T e2,
                            T tMin, T tMax, T tMean, T* ha, T* hr, bool /*radiative*/)
{
    const double ka = m->m_dCavityHaFactor;
    const double kr = m->m_dCavityHrFactor;
    const int flow = static_cast<int>(fd);
    switch (m->m_cavityType)
    {
    case Material::Cavity6946Unventilated:
        return cavityISO6946(b, d, e1, e2, tMin, tMax, tMean, g, flow, ka, kr);
    case Material::Cavity6946UnventilatedB2:
        return cavityISO6946B2(b, d, e1, e2, tMin, tMax, tMean, g, flow, ka, kr);
    case Material::Cavity10077SlightlyVentilated:
    case Material::Cavity10077RsbSlightlyVentilated:
        return cavitySlightlyVentilatedISO10077_2(b, d, e1, e2, tMin, tMax, tMean, ka, kr);
    case Material::Cavity10077Unventilated:
        return cavityUnventilatedISO10077_2(b, d, e1, e2, tMin, tMax, tMean, ka, kr, ha, hr);
    case Material::Cavity15099Unventilated:
        // The ISO 15099 functions are handed tMax before tMin and e2 before e1, the reverse of the
        // calls above.
        return cavityUnventilatedISO15099(b, d, m->m_dJambHeight, tMax, tMin, tMean, e2, e1, g, flow, ka, kr);
    case Material::Cavity15099SlightlyVentilated:
        return cavitySlightlyVentilatedISO15099(b, d, m->m_dJambHeight, tMax, tMin, tMean, e2, e1, g, flow, ka, kr);
    case Material::Cavity10077Radiosity:
    case Material::Cavity10077UnventilatedRadiosity:
    {
        const int t = m->m_cavityHeatTransmission;
        if (t == Material::ConvectionRadiation2 || t == Material::IsotropicConvectionRadiation2)
        {
            // A nonzero hr from the caller is kept as the radiative coefficient and only the
            // convective one is computed: with h 2, hr 3, both factors 1 and d 0.01 the result is
            // 0.05.
            if (hr != nullptr && *hr != 0)
            {
                const T h = cavityUnventilatedISO10077_2_2012_ha(b, d, tMin, tMax);
                if (ha != nullptr)
                    *ha = h;
                return (h * ka + *hr * kr) * d;
            }
            return cavityUnventilatedISO10077_2(b, d, e1, e2, tMin, tMax, tMean, ka, kr, ha, hr);
        }
        if (t == Material::Radiation)
            return cavityUnventilatedISO10077_2(b, d, e1, e2, tMin, tMax, tMean, 0.0, kr, ha, hr);
        if (hr != nullptr)
        {
            // The convective part alone: the radiosity pass handles the radiation.
            const T h = t == Material::HeatTransmissionDefault ? T(0) : cavityUnventilatedISO10077_2_2012_ha(b, d, tMin, tMax);
            if (ha != nullptr)
                *ha = h;
            *hr = 0;
            return h * d * ka;
        }
        // Without hr nothing is computed: the convective coefficient is read from ha, so ha 1.5, d
        // 0.02 and ka 1 give 0.03, and a null ha gives 0.
        return (ha != nullptr ? *ha : T(0)) * d * ka;
    }
    default:
        return 0;
    }
}

template double computeCavityConductivity<double>(const Material*, GravityDirection, Material::FlowDirection, double,
                                                  double, double, double, double, double, double, double*, double*,
                                                  bool);

} // namespace ci::heat_conduction_2d
