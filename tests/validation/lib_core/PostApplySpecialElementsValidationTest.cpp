// Source: EN ISO 6946:2017, clauses 6.7.1 and 6.7.2: a plane construction of
// thermally homogeneous layers has the total thermal resistance
// R_T = R_si + d_1/λ_1 + d_2/λ_2 + R_se and the thermal transmittance
// U = 1/R_T; per metre of the element's length the coupling is L_2D = U·l.
// With R_si = 0.13 and R_se = 0.04 m²K/W (clause 6.8, horizontal heat flow)
// and the wall of the meshed run (0.2 m of λ 0.8 and 0.1 m of λ 0.04 W/(m·K)):
// R_T = 0.13 + 0.25 + 2.5 + 0.04 = 2.92 m²K/W, U = 0.342466 W/(m²K). The
// group evaluation after the run must publish these for a section element
// laid across the wall, 1 m long.

#include "../../lib_core/PostApplySpecialElementsTestSupport.h"

#include <gtest/gtest.h>

namespace post_apply_special_elements_validation
{
using namespace post_apply_test_support;

TEST(PostApplySpecialElementsValidation, PlaneWallElementUAndCouplingPerLength)
{
    const double rT = kRsi + kD1 / kLambda1 + kD2 / kLambda2 + kRse;
    ASSERT_NEAR(rT, 2.92, 1e-12);
    const double u = 1.0 / rT;

    const Fixture fixture;
    const auto group = groupOf(kSectionElements, {wallElement(L"Wall", "default")});
    ParameterMap outputs;
    DescriptorList descriptors;
    Records results;
    fixture.call(group, 1, "flows", 0, 1, outputs, descriptors, results);
    const auto& element = boost::any_cast<const ParameterMap&>(
        boost::any_cast<const ParameterMap&>(outputs.at("elements_1")).at("element_0"));
    EXPECT_NEAR(ci::dparam("r", element), rT, 1e-9 * rT);
    EXPECT_NEAR(ci::dparam("u", element), u, 1e-9 * u);
    EXPECT_NEAR(ci::dparam("length", element), 1.0, 1e-12);
    EXPECT_NEAR(ci::dparam("l2d", element), u * 1.0, 1e-9 * u);
    EXPECT_NEAR(ci::dparam("section_width", element), kD1 + kD2, 1e-12);
    EXPECT_EQ(ci::iparam("start_boundary", element), 0);
    EXPECT_EQ(ci::iparam("end_boundary", element), 1);
}

} // namespace post_apply_special_elements_validation
