// Source: EN 12898:2019, Table 1, the ratio of the corrected (hemispherical)
// emissivity to the normal emissivity, ε/εn: 1.22 at εn 0.03, 1.18 at 0.05,
// 1.14 at 0.1, 1.10 at 0.2, 1.06 at 0.3, 1.03 at 0.4, 1.00 at 0.5, 0.98 at 0.6,
// 0.96 at 0.7, 0.95 at 0.8 and 0.94 at 0.89, linear interpolation between the
// rows. The program holds the ratio at its end rows outside the table. The
// expected values are ratio × εn computed by hand from these rows.

#include "heat_conduction_2d/EmissivityEN12898.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using ci::heat_conduction_2d::normalToCorrectEmissivity;

TEST(EmissivityEN12898ValidationTest, CorrectedEmissivityFollowsTheRatioTable)
{
    const struct
    {
        double normal;
        double corrected;
        const char* why;
    } cases[] = {
        {0.03, 0.0366, "first row: 1.22 x 0.03"},
        {0.1, 0.114, "a row: 1.14 x 0.1"},
        {0.15, 0.168, "half way between 1.14 and 1.10: 1.12 x 0.15"},
        {0.25, 0.27, "half way between 1.10 and 1.06: 1.08 x 0.25"},
        {0.84, 0.84 * (0.95 + (0.94 - 0.95) * 4.0 / 9.0), "between 0.8 and 0.89"},
        {0.89, 0.8366, "last row: 0.94 x 0.89"},
        {0.95, 0.893, "beyond the table: 0.94 x 0.95"},
        {0.01, 0.0122, "below the table: 1.22 x 0.01"},
        {1.1, 1.034, "no range check: 0.94 x 1.1, above 1"},
        {0.0, 0.0, "no emission"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(normalToCorrectEmissivity<double>(c.normal), c.corrected, 1e-12) << c.why;
    EXPECT_TRUE(std::isnan(normalToCorrectEmissivity<double>(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
