// Source: EN ISO 6946:2017, annex on the surface resistances of plane surfaces:
// R_si = 1/(h_ci + h_ri) with h_ci = 2.5 W/(m²K) for a horizontal heat flow, 5.0
// upwards and 0.7 downwards, and h_ri = ε·h_r0, h_r0 = 4σ·T_mn³, T_mn the mean thermodynamic temperature of
// the surface and its surroundings (4σ = 2.268e-7 W/(m²K⁴), T = θ + 273 K as the standard's tables of h_r0
// use them); clause 6: U = 1/(R_si + Σ d_j/λ_j + R_se).
//
// A section element cut through a meshed wall whose inside boundary has the
// temperature-dependent ISO 6946 internal resistance takes that resistance at
// the mean of the air temperature and of the wall's inside surface
// temperature from the step's analysis. The warm air lies on the side x < 0,
// so the heat flows along +x: horizontal with gravity down the drawing,
// upwards with gravity along -x and downwards with gravity along +x. The
// field is linear, so the inside
// surface temperature is the field's value on the face x = 0; the expected
// resistance and U below are computed from the formulas above alone.

#include "../../lib_core/SectionCutMeshFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace section_cut_surface_resistance_validation
{
using namespace section_cut_mesh_fixture;

double iso6946Internal(double surface, double air, double emissivity, double hc)
{
    const double tmn = (surface + air) / 2.0 + 273.0;
    const double hr = emissivity * 2.268e-7 * tmn * tmn * tmn;
    return 1.0 / (hc + hr);
}

TEST(SectionCutSurfaceResistanceValidation, ISO6946InternalResistanceAtTheAnalysedSurfaceTemperature)
{
    const double air = 20.0, rse = 0.04, emissivity = 0.9;
    struct Case
    {
        const char* what;
        double surface; // inside surface temperature of the field
        std::string glaserType;
        bool glaser;
        int gravity;
        double hc;       // of the heat-flow direction
        double expected; // < 0: the ISO 6946 resistance
    };
    const std::vector<Case> cases{
        {"warm surface", 17.6, "default", false, 3, 2.5, -1.0},
        {"cold surface", 5.0, "default", false, 3, 2.5, -1.0},
        {"heat flow upwards", 17.6, "default", false, 0, 5.0, -1.0},
        {"heat flow downwards", 17.6, "default", false, 1, 0.7, -1.0},
        {"Glaser cut, Glaser resistance by default the surface resistance", 17.6, "default", true, 3, 2.5,
         -1.0},
        {"Glaser cut, EN ISO 13788 downwards", 17.6, "iso13788_down", true, 3, 2.5, 0.17},
        {"plain cut, EN ISO 13788 downwards only in Glaser cuts", 17.6, "iso13788_down", false, 3, 2.5, -1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BoundarySetting inside;
        inside.air = air;
        inside.flows = ci::ParameterMap{{"surface_resistance_type", std::string("6946_internal")},
                                        {"glaser_surface_resistance_type", c.glaserType}};
        BoundarySetting outside;
        outside.air = -5.0;
        outside.surfaceResistance = rse;
        outside.flows = ci::ParameterMap{{"glaser_surface_resistance_type", std::string("default")}};
        const double tsi = c.surface;
        const MeshedWall wall = meshWall(
            inside, outside, [&](const Vec& p) { return tsi - 60.0 * p.x; }, c.gravity);
        ASSERT_NEAR(wall.analysis->getBoundaryAnalysis()[0].av_t, tsi, 1e-12);

        const Cut cut = cutThrough(wall, c.glaser);
        ASSERT_EQ(cut.names.size(), 4u);
        EXPECT_EQ(cut.firstId, 0);
        EXPECT_EQ(cut.lastId, 1);
        const double rsi = c.expected < 0.0 ? iso6946Internal(tsi, air, emissivity, c.hc) : c.expected;
        EXPECT_NEAR(cut.resistance[0], rsi, 1e-12 * rsi);
        EXPECT_NEAR(cut.resistance[3], rse, 1e-15);

        const double expectedTotal = rsi + kD1 / kLambda1 + kD2 / kLambda2 + rse;
        EXPECT_NEAR(cut.total, expectedTotal, 1e-12 * expectedTotal);
        std::vector<double> perLength;
        double u = 0.0;
        ci::heat_conduction_2d::solveSectionElement(elementAcrossTheWall(), cut.total, perLength, u);
        EXPECT_NEAR(u, 1.0 / expectedTotal, 1e-12 / expectedTotal);
    }
}

} // namespace section_cut_surface_resistance_validation
