// The chromaticity of a Planckian radiator through the cubic approximation of
// the Planckian locus, against the CIE's own value for such a radiator.
//
// Source: CIE 15:2004, Colorimetry, 3rd edition, Table T.3 (chromaticity
// coordinates of CIE illuminants): CIE standard illuminant A, defined as a
// Planckian radiator at about 2856 K (c2 = 1.4388e-2 m K), has
// x = 0.44757, y = 0.40745 in the CIE 1931 standard observer. The cubic
// approximation (Kim, Kim, Lee and Kang, "Design of advanced color
// temperature control system for HDTV applications", Journal of the Korean
// Physical Society 41 (2002), 865-871) follows the locus within about 1e-3
// between 1667 K and 25000 K, so the illuminant's tabulated coordinates must
// be met to that accuracy.

#include "image/Blackbody.h"

#include <gtest/gtest.h>

namespace blackbody_validation_test
{

TEST(BlackbodyChromaticityValidation, IlluminantAIsAPlanckianRadiatorAt2856K)
{
    double x = 0;
    double y = 0;
    ci::image::blackbodyChromaticity(2856.0, x, y);
    EXPECT_NEAR(x, 0.44757, 1e-3);
    EXPECT_NEAR(y, 0.40745, 1e-3);

    float xf = 0;
    float yf = 0;
    ci::image::blackbodyChromaticity(2856.0f, xf, yf);
    EXPECT_NEAR(xf, 0.44757, 1e-3) << "the control's single-precision form";
    EXPECT_NEAR(yf, 0.40745, 1e-3);
}

} // namespace blackbody_validation_test
