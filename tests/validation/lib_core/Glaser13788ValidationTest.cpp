// Source: EN ISO 13788:2012, clause 7 (Glaser method, monthly calculation of
// interstitial condensation). For a construction with one condensation
// interface c between an inner part of equivalent air-layer thickness s_d,i and
// an outer part of s_d,e, the condensation rate over a month of t seconds is
//     g_c = δ0 · t · [(p_i − p_sat,c)/s_d,i − (p_sat,c − p_e)/s_d,e]
// with δ0 = 2·10⁻¹⁰ kg/(m·s·Pa); a negative rate is evaporation, which only
// takes place while condensate is present (clause 7.4), so the accumulated
// amount M follows M ← max(0, M + g_c). The interface temperature comes from
// the steady profile over the thermal resistances (clause 6), saturation
// pressures from the standard's formulae (annex E). The calculation starts in
// the first month in which condensation is predicted (clause 7.3). The
// expected values below are computed month by month here from these formulae
// alone and compared with the monthly driver.

#include "Glaser13788.h"

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace glaser_13788_validation
{

namespace hc = ci::heat_conduction_2d;

double pSatStandard(double theta)
{
    return theta >= 0.0 ? 610.5 * std::exp(17.269 * theta / (237.3 + theta))
                        : 610.5 * std::exp(21.875 * theta / (265.5 + theta));
}

void expectRelative(double actual, double expected, const char* what, int month)
{
    if (expected == 0.0)
        EXPECT_EQ(actual, 0.0) << what << " month " << month;
    else
        EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what << " month " << month;
}

TEST(Glaser13788Validation, TwoLayerWallCondensingInWinterDryingInSummer)
{
    // Internal: 20 °C, 50 %; external monthly means at 85 %.
    const std::array<double, 12> te{-2.0, 0.0, 4.0, 9.0, 14.0, 18.0, 21.0, 20.0, 16.0, 11.0, 5.0, 0.0};
    const std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const double ti = 20.0;
    const double pi = 0.5 * pSatStandard(ti);
    std::array<double, 12> pe{};
    for (std::size_t m = 0; m < 12; ++m)
        pe[m] = 0.85 * pSatStandard(te[m]);

    // Rsi 0.25 (EN ISO 13788 table 1), 100 mm insulation λ 0.04, μ 15, 20 mm
    // outer board λ 0.5, μ 100, Rse 0.04.
    const double rsi = 0.25, r1 = 0.1 / 0.04, r2 = 0.02 / 0.5, rse = 0.04;
    const double sdi = 0.1 * 15.0, sde = 0.02 * 100.0;

    hc::SectionElementResultsInputGlaser13788 record;
    record.start_boundary = 0;
    record.end_boundary = 1;
    record.start = {0.0, 0.0};
    record.end = {0.12, 0.0};
    record.thicknesses = {0.0, 0.1, 0.02, 0.0};
    record.resistances = {rsi, r1, r2, rse};
    record.vapour_diffusions = {0.0, 15.0, 100.0, 0.0};
    record.materials.resize(4);
    record.extremities = {{0.0, 0.0}, {0.0, 0.1}, {0.1, 0.12}, {0.12, 0.12}};
    const hc::GlaserClimate climate = [&](int boundary, int property, int month, const ci::math::vec2<double>&)
    {
        const auto m = static_cast<std::size_t>(month);
        if (property == 0)
            return boundary == 0 ? ti : te[m];
        return boundary == 0 ? pi : pe[m];
    };

    const int code = hc::glaserMontly13788(climate, record, -1, -1);

    // Rates of every month; the first condensing month after a dry one starts the year.
    std::array<double, 12> rate{};
    for (std::size_t m = 0; m < 12; ++m)
    {
        const double thetaC = ti - (ti - te[m]) * (rsi + r1) / (rsi + r1 + r2 + rse);
        const double pc = pSatStandard(thetaC);
        rate[m] = 2e-10 * days[m] * 86400.0 * ((pi - pc) / sdi - (pc - pe[m]) / sde);
    }
    int start = -1;
    for (int m = 0; m < 12 && start < 0; ++m)
        if (rate[static_cast<std::size_t>(m)] > 0.0 && rate[static_cast<std::size_t>((m + 11) % 12)] <= 0.0)
            start = m;
    ASSERT_EQ(start, 10) << "the climate condenses from November";
    EXPECT_EQ(record.start_month, start);

    double accumulated = 0.0;
    int evaporationMonth = -1;
    for (int k = 0; k < 12; ++k)
    {
        const int m = (start + k) % 12;
        const auto mi = static_cast<std::size_t>(m);
        const double before = accumulated;
        if (accumulated > 0.0 || rate[mi] > 0.0)
            accumulated = std::max(0.0, accumulated + rate[mi]);
        const double condensed = accumulated - before; // negative: evaporated
        expectRelative(record.humidity_produced[mi][2], condensed, "condensed or evaporated", m);
        expectRelative(record.humidity_content[mi][2], accumulated, "accumulated", m);
        if (evaporationMonth < 0 && before > 0.0 && accumulated == 0.0)
            evaporationMonth = m;
    }
    EXPECT_GT(evaporationMonth, 0);
    EXPECT_EQ(record.evaporation_month, evaporationMonth);
    expectRelative(record.total_condensation, accumulated, "year's balance", 12);
    EXPECT_EQ(accumulated, 0.0);
    EXPECT_EQ(code, 2);
}

} // namespace glaser_13788_validation
