// Edge cases of curve sampling on curves set up key by key: a vertical
// tangent, a horizontal linear continuation, the relative cycle of a curve
// that ends where it starts, and exact hits on keys.

#include "numeric/InterpolationCurve.h"

#include <gtest/gtest.h>

namespace interpolation_curve_edge_cases_test
{

using Curve = ci::numeric::InterpolationCurve<double>;
using Key = Curve::key_t;
using V = Curve::vector_t;

Curve curveOf(std::vector<Key> keys, int pre = 0, int post = 0)
{
    Curve c;
    c.keys = std::move(keys);
    c.constant = false;
    c.weighted = false;
    c.pre_infinity = pre;
    c.post_infinity = post;
    return c;
}

TEST(InterpolationCurveEdgeCasesTest, VerticalTangentGetsTheSteepSlope)
{
    // Hermite cubic with end slopes m1 (vertical: 5729577.948511148, the
    // tangent of 89.99999°) and m2 = 1 over a unit segment from 0 to 1:
    // value(1/2) = m1/8 + 3/8, whatever the sign of the tangent's value.
    const double m1 = 5729577.948511148;
    for (const double dv : {1.0, -1.0})
    {
        Curve c = curveOf({Key{0.0, 0.0, V(0, 0), V(0, dv)}, Key{1.0, 1.0, V(1, 1), V(1, 1)}});
        EXPECT_NEAR(c.sample(0.5), m1 / 8.0 + 3.0 / 8.0, 1e-6) << dv;
    }
}

TEST(InterpolationCurveEdgeCasesTest, LinearModeWithZeroTimeTangentStaysFlat)
{
    Curve c = curveOf({Key{0.0, 1.0, V(0, 4), V(1, 1)}, Key{1.0, 2.0, V(1, 1), V(0, 5)}}, 1, 1);
    EXPECT_EQ(c.sample(3.0), 2.0);
    EXPECT_EQ(c.sample(-3.0), 1.0);
}

TEST(InterpolationCurveEdgeCasesTest, RelativeCycleOfEqualEndsIsAPlainCycle)
{
    const std::vector<Key> keys{Key{0.0, 0.0, V(1, 2), V(1, 2)}, Key{1.0, 2.0, V(1, 0), V(1, 0)},
                                Key{2.0, 0.0, V(1, -2), V(1, -2)}};
    Curve relative = curveOf(keys, 3, 3);
    Curve cycle = curveOf(keys, 2, 2);
    for (const double x : {-3.7, -0.25, 2.5, 5.1, 9.99})
        EXPECT_DOUBLE_EQ(relative.sample(x), cycle.sample(x)) << x;
}

TEST(InterpolationCurveEdgeCasesTest, KeyTimesGiveKeyValuesExactly)
{
    Curve c = curveOf({Key{0.0, 0.1, V(1, 3), V(1, 3)}, Key{0.3, 0.7, V(1, -5), V(1, -5)},
                       Key{1.1, 0.2, V(1, 2), V(1, 2)}});
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(c.sample(0.3), 0.7);
        EXPECT_EQ(c.sample(1.1), 0.2);
        EXPECT_EQ(c.sample(0.0), 0.1);
    }
}

} // namespace interpolation_curve_edge_cases_test
