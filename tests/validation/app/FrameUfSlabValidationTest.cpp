// Frame Uf of EN ISO 10077-2 (Uf = (L2D − Up·bp) / bf, the glazing replaced by a panel
// of λ 0.035 W/(m·K)) on a section whose answer is known: a slab of one thickness d, its "frame"
// part a standard material of λ 0.035 W/(m·K), 0.1 m high, beside a 0.2 m panel drawn in an
// insulation-panel group and run with configuration 1, so that the whole slab conducts like the
// panel. Its adiabatic ends let the heat flow in one dimension, and the frame's transmittance is
// that of the plane slab, EN ISO 6946 clause 6: Uf = 1 / (Rsi + d/0.035 + Rse), with the surface
// resistances of EN ISO 6946 table 7 for horizontal heat flow (Rsi 0.13, Rse 0.04 m²K/W). The run
// is driven as a script runs it; L2D is the heat flow through the inside boundary over ΔT, as the
// results script takes it, and the frame and panel are marked by explicit section elements.

#include "FrameUf.h"

#include "../lib_core/SpecialElementsProjectFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltrin::test::frame_uf_slab_validation_test
{
namespace
{

using namespace special_elements_project;

TEST(FrameUfSlabValidationTest, FrameOfPanelConductivityGivesThePlaneSlabTransmittance)
{
    constexpr double d = 0.05, bf = 0.1, bp = 0.2, rsi = 0.13, rse = 0.04;
    constexpr double insideAir = 20.0, outsideAir = 0.0;
    DriverProject project;
    project.drawRectangle(0, 0, d, bf);
    project.drawRectangle(0, bf, d, bf + bp);
    project.fill(Vec(d / 2, bf / 2), solidMaterial(L"frame", 0.035));
    project.fill(Vec(d / 2, bf + bp / 2), solidMaterial(L"glass", 1.0, 2500.0, 750.0));
    const int inside = project.environmentAir(L"Internal", insideAir, rsi);
    const int outside = project.environmentAir(L"External", outsideAir, rse);
    const int cut = project.adiabatic(L"Cut");
    project.assign(Vec(0, 0), Vec(0, bf + bp), inside);
    project.assign(Vec(d, 0), Vec(d, bf + bp), outside);
    project.assign(Vec(0, 0), Vec(d, 0), cut);
    project.assign(Vec(0, bf + bp), Vec(d, bf + bp), cut);

    setGroupKind(project, kInsulationPanelKind, false);
    drawGroupElement(project, {Vec(0, bf), Vec(d, bf), Vec(d, bf + bp), Vec(0, bf + bp)});
    const SectionElementList elements{
        sectionElement(Vec(d / 2, 0), Vec(d / 2, bf), d + 0.02, "10077_frame"),
        sectionElement(Vec(d / 2, bf), Vec(d / 2, bf + bp), d + 0.02, "10077_insulation_glazing")};
    setSectionElements(project, elements);
    useGroupModes(project, {1});
    ASSERT_TRUE(project.simulate()) << project.lastRun().lastError << ' '
                                    << project.lastRun().lastErrorString;

    const ParameterMap& output = project.lastRun().output;
    boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysis2D> analysis;
    ASSERT_TRUE(ci::get_param("simulation_analysis", output, analysis) && analysis);
    const double l2d = analysis->getBoundaryAnalysis().at(std::size_t(inside)).q / (insideAir - outsideAir);
    ParameterMap results{{"lf2d", l2d}, {"simulation_1", output}};

    double uf = 0, utj = 0, bfOut = 0, bpOut = 0, psi = 0, psij = 0;
    std::vector<double> dp;
    ASSERT_TRUE(solveUf(results, sectionElements(project), nullptr, uf, utj, bfOut, bpOut, dp, psi, psij));
    const double expected = 1.0 / (rsi + d / 0.035 + rse);
    EXPECT_NEAR(uf, expected, 1e-3 * expected);
    EXPECT_NEAR(bfOut, bf, 1e-12);
    EXPECT_NEAR(bpOut, bp, 1e-12);
    ASSERT_EQ(dp.size(), 1u);
    EXPECT_NEAR(dp[0], d, 1e-9);
}

} // namespace
} // namespace Veltrin::test::frame_uf_slab_validation_test
