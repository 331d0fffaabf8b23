// The linear thermal transmittances ψ of the default L corner, T junction and eaves (a slab on an
// outer wall, "Ceiling 1"), generated through the dialog and simulated by the headless runner with
// the default scripts, against a hand computation.
//
// EN ISO 10211 clause 10 / EN ISO 14683: ψ = L2D − Σ Uk·lk over the walls k that the ψ section
// elements stand for, with lk the internal lengths for ψi and the external lengths for ψe.
// Every wall and slab of the three details is two layers of 0.1 m with λ = 0.5 W/(mK)
// (R = 0.4 m²K/W) between the internal air at 20 °C and the external air at 0 °C. Its
// one-dimensional transmittance is U = 1 / (Rsi + 0.4 + Rse) with Rse = 0.04 m²K/W (EN ISO 6946
// table 7) and the internal surface resistance the conditions of the generated details compute
// (EN ISO 6946:2017 annex C): Rsi = 1 / (hci + ε·4σ·Tmn³), hci = 2.5 W/(m²K) on the vertical
// faces, ε = 0.9, σ = 5.67e-8 W/(m²K⁴), Tmn the mean of surface and air temperature in kelvin,
// the surface temperature θsi = θi − U·ΔT·Rsi (a fixed point): Rsi = 0.132959 m²K/W,
// U = 1.745326 W/(m²K).
//
// The L corner: two walls 0.2 m thick, each 1.0 m beyond the corner square (0.2 × 0.2 m), the
// internal environment inside the corner. Internal lengths 1.0 m each (the free parts between the
// internal faces and the cuts), external lengths 1.2 m each (to the outer faces):
//   ψi = L2D − 2·U·1.0,   ψe = L2D − 2·U·1.2.
// The T junction: an outer wall 0.2 m thick with a floor 0.2 m thick, the rooms above and below
// both internal, the walls 1.0 m high above and below the floor. The floor separates two rooms at
// one temperature and gets no element; the wall's internal lengths run from the floor's faces to
// the cuts (1.0 m each), its external ones from the floor's middle (1.1 m each):
//   ψi = L2D − 2·U·1.0,   ψe = L2D − 2·U·1.1.
// The eaves: a wall 0.2 m thick, 1.0 m high below a slab 0.2 m thick pitched at a = 30°, the slab
// reaching h2 = 1.0 m inside the wall's outer face (measured along it) and 0.5 m beyond it. Only
// the wall and the slab's inner part bound the heated room; the projecting slab lies outside the
// envelope and counts in no length. The slab's underside has heat flowing upwards within 30° of
// the vertical: hci = 5.0 W/(m²K), Rsi = 0.099544 m²K/W, U = 1.853416 W/(m²K). Internal lengths
// along the inner faces: the slab's underside from the wall's inner face to the slab's inner
// cut, h2 − 0.2/cos a = 0.769060 m, and the wall's inner face from the lower cut up to the
// slab's underside, 1.0 + 0.2·tan a = 1.115470 m; external lengths along the outer faces: the
// slab's upper face from the wall's outer face to the inner cut, h2 = 1.0 m, and the wall's
// outer face up to the slab's upper face, 1.0 + 0.2/cos a = 1.230940 m:
//   ψi = L2D − Us·0.769060 − Uw·1.115470,   ψe = L2D − Us·1.0 − Uw·1.230940.
// The program takes a temperature-dependent Rsi at the mean temperature of the whole internal
// boundary, which the floor's warm faces raise: the junction runs with the fixed Rsi 0.13 m²K/W
// of EN ISO 6946 table 7 instead, U = 1 / (0.13 + 0.4 + 0.04) = 1.754386 W/(m²K).
// L2D itself comes from the run: the check is on U, which the elements measure, and on the
// lengths and signs. An element's U lies within 0.1 % of the hand value (the sections lie where
// the field is one-dimensional), so ψ lies within 2·l·0.001·U of the hand ψ. Refining the mesh to
// the finest preset changes the corner's L2D by less than 0.5 %.

#include "BridgeEndToEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bridge_psi_validation
{

using bridge_end_to_end::confirmAndSimulate;
using bridge_end_to_end::setSimulationOption;

struct Wall
{
    double rsi = 0.13;
    double u = 0.0;
};

Wall fixedRsiWall()
{
    Wall wall;
    wall.u = 1.0 / (0.13 + 0.4 + 0.04);
    EXPECT_NEAR(wall.u, 1.754386, 1e-6);
    return wall;
}

// hci 2.5 W/(m²K) for a vertical face, 5.0 for heat flowing upwards.
Wall oneDimensionalWall(double hci = 2.5)
{
    constexpr double inside = 20.0, outside = 0.0, r = 0.4, rse = 0.04;
    Wall wall;
    for (int i = 0; i < 100; ++i)
    {
        wall.u = 1.0 / (wall.rsi + r + rse);
        const double surface = inside - wall.u * (inside - outside) * wall.rsi;
        const double tmn = 0.5 * (surface + inside) + 273.15;
        wall.rsi = 1.0 / (hci + 0.9 * 4.0 * 5.67e-8 * tmn * tmn * tmn);
    }
    return wall;
}

// The flows run alone: the condensation runs add nothing to ψ.
void flowsOnly(Veltrin::ProjectData& project)
{
    setSimulationOption(project, "flows", "compute_dew", false);
    setSimulationOption(project, "flows", "compute_mold", false);
}

double number(const boost::property_tree::ptree& results, const std::string& path)
{
    return results.get<double>(path, std::nan(""));
}

void expectPsi(const boost::property_tree::ptree& results, const Wall& wall, double internalLength,
               double externalLength)
{
    for (const char* element : {"element_0", "element_1"})
        EXPECT_NEAR(number(results, std::string("simulation_1.advanced_results.elements_1.") + element + ".u"),
                    wall.u, 1e-3 * wall.u)
            << element;
    const double l2d = number(results, "simulation_1.l2d");
    EXPECT_NEAR(number(results, "simulation_1.psi_i"), l2d - 2.0 * wall.u * internalLength,
                2.0 * internalLength * 1e-3 * wall.u);
    EXPECT_NEAR(number(results, "simulation_1.psi_e"), l2d - 2.0 * wall.u * externalLength,
                2.0 * externalLength * 1e-3 * wall.u);
    EXPECT_TRUE(std::isnan(number(results, "simulation_1.psi")));
}

TEST(BridgePsiValidationTest, TheDefaultCornerGivesPsiOfItsInternalAndExternalLengths)
{
    const boost::property_tree::ptree results = confirmAndSimulate("__l1__", flowsOnly);
    const Wall wall = oneDimensionalWall();
    EXPECT_NEAR(wall.rsi, 0.132959, 1e-6);
    EXPECT_NEAR(wall.u, 1.745326, 1e-6);
    expectPsi(results, wall, 1.0, 1.2);
    // The convex corner loses less heat than its walls measured to the outer faces.
    EXPECT_LT(number(results, "simulation_1.psi_e"), 0.0);
    EXPECT_GT(number(results, "simulation_1.psi_i"), 0.0);

    const boost::property_tree::ptree finest = confirmAndSimulate(
        "__l1__",
        [](Veltrin::ProjectData& project)
        {
            flowsOnly(project);
            setSimulationOption(project, "simulation_settings", "quality", std::string("very_high"));
        });
    const double l2d = number(results, "simulation_1.l2d");
    EXPECT_NEAR(number(finest, "simulation_1.l2d"), l2d, 5e-3 * l2d);
}

TEST(BridgePsiValidationTest, TheDefaultJunctionGivesPsiOfItsInternalAndExternalLengths)
{
    // Rsi fixed at 0.13 m²K/W: the temperature-dependent one is taken at the mean temperature of
    // the whole internal boundary, which the floor's faces (between two rooms at 20 °C) warm.
    const boost::property_tree::ptree results = confirmAndSimulate(
        "__t1__",
        [](Veltrin::ProjectData& project)
        {
            flowsOnly(project);
            bridge_end_to_end::setFlowsSurfaceResistance(project, 0, 0.13);
        });
    expectPsi(results, fixedRsiWall(), 1.0, 1.1);
}

TEST(BridgePsiValidationTest, TheDefaultEavesGivePsiOverTheHeatedEnvelope)
{
    const boost::property_tree::ptree results = confirmAndSimulate("__ceiling1__", flowsOnly);
    const Wall wall = oneDimensionalWall();
    const Wall slab = oneDimensionalWall(5.0);
    EXPECT_NEAR(slab.rsi, 0.099544, 1e-6);
    EXPECT_NEAR(slab.u, 1.853416, 1e-6);
    const std::string elements = "simulation_1.advanced_results.elements_1.";
    // The slab's element: length 0 external, length 1 internal; the wall's the other way round.
    // Each names its internal and external length.
    const double internalSlab = 0.769060, internalWall = 1.115470, externalSlab = 1.0, externalWall = 1.230940;
    EXPECT_NEAR(number(results, elements + "element_0.length_0"), externalSlab, 1e-9);
    EXPECT_NEAR(number(results, elements + "element_0.length_1"), internalSlab, 1e-6);
    EXPECT_NEAR(number(results, elements + "element_1.length_0"), internalWall, 1e-6);
    EXPECT_NEAR(number(results, elements + "element_1.length_1"), externalWall, 1e-6);
    EXPECT_NEAR(number(results, elements + "element_0.length_internal"), internalSlab, 1e-6);
    EXPECT_NEAR(number(results, elements + "element_0.length_external"), externalSlab, 1e-9);
    EXPECT_NEAR(number(results, elements + "element_1.length_internal"), internalWall, 1e-6);
    EXPECT_NEAR(number(results, elements + "element_1.length_external"), externalWall, 1e-6);
    EXPECT_NEAR(number(results, elements + "element_0.u"), slab.u, 1e-3 * slab.u);
    EXPECT_NEAR(number(results, elements + "element_1.u"), wall.u, 1e-3 * wall.u);

    const double l2d = number(results, "simulation_1.l2d");
    EXPECT_NEAR(number(results, "simulation_1.psi_i"), l2d - slab.u * internalSlab - wall.u * internalWall,
                1e-3 * (slab.u * internalSlab + wall.u * internalWall));
    EXPECT_NEAR(number(results, "simulation_1.psi_e"), l2d - slab.u * externalSlab - wall.u * externalWall,
                1e-3 * (slab.u * externalSlab + wall.u * externalWall));
    // The eaves lose less than their parts measured to the outer faces, more than to the inner.
    EXPECT_GT(number(results, "simulation_1.psi_i"), 0.0);
    EXPECT_LT(number(results, "simulation_1.psi_e"), 0.0);
    EXPECT_TRUE(std::isnan(number(results, "simulation_1.psi")));
}

} // namespace bridge_psi_validation
