// Camera views made from angles and the blends of the camera animation.
// Rotations are checked against the product Rz(roll) Ry(theta2) Rx(theta)
// Rz(z angle) of textbook rotation matrices (right-handed, column vectors),
// stored with row r, column c at element 4 c + r; blended rotations against
// the half-angle quaternion (cos(a/2), sin(a/2) k) of a turn a about axis k.

#include "CameraView.h"
#include "CameraInterpolationData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{

using Veltrin::CameraInterpolationData;
using Veltrin::CameraView;
using Dense = std::array<std::array<double, 3>, 3>;
using Quat = ci::math::quat<double>;
using Vec3 = ci::math::vec3<double>;

// Axis 0 is x, 1 is y and 2 is z. The other two indices follow cyclically, which gives the right
// signs for each axis: for y, p = 2 and q = 0, so -sin lands in row 2, column 0 and +sin in row 0,
// column 2.
Dense rotation(int axis, double a)
{
    Dense d{};
    for (int i = 0; i < 3; ++i)
        d[i][i] = 1.0;
    const int p = (axis + 1) % 3;
    const int q = (axis + 2) % 3;
    d[p][p] = std::cos(a);
    d[p][q] = -std::sin(a);
    d[q][p] = std::sin(a);
    d[q][q] = std::cos(a);
    return d;
}

// With column vectors the right-hand factor acts first. The result has to start at zero because
// the innermost loop adds to it.
Dense product(const Dense& a, const Dense& b)
{
    Dense d{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                d[r][c] += a[r][k] * b[k][c];
    return d;
}

// The axis must have length 1, as in (0.6, 0, 0.8), or the result is not a unit quaternion.
Quat turn(double kx, double ky, double kz, double a)
{
    return {std::cos(a / 2.0), kx * std::sin(a / 2.0), ky * std::sin(a / 2.0), kz * std::sin(a / 2.0)};
}

// Compares component by component, so q and -q count as different here although they are the same
// rotation. The expected values therefore fix the sign too.
void expectQuat(const Quat& actual, const Quat& expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what;
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Sets q directly instead of going through angles, which also allows quaternions that are not of
// unit length.
CameraView viewWithRotation(const Quat& q, bool is3D = true)
{
    CameraView view;
    view.q = q;
    view.is3D = is3D;
    return view;
}

TEST(CameraViewTest, AnglesGiveTheProductOfTheFourRotations)
{
    struct Angles
    {
        double zAngle, theta, theta2, roll;
    };
    // The list goes from no rotation over single angles to all four together, with negative
    // angles, half turns and quarter turns, where a wrong sign or order of factors shows.
    const Angles cases[] = {
        {0.0, 0.0, 0.0, 0.0},    {1.0, 0.0, 0.0, 0.0},  {1.0, -1.0, 0.0, 0.0},          {0.3, 0.7, -0.4, 1.1},
        {-2.0, 2.5, 1.3, -0.6},  {3.0, 3.0, 0.0, 0.0},  {0.0, M_PI, 0.0, 0.0},          {2.2, -2.9, 2.7, 3.1},
        {-3.1, 0.2, -3.0, -2.4}, {0.0, 0.0, M_PI, 0.0}, {M_PI / 2, 0.0, 0.0, M_PI / 2},
    };
    for (const Angles& a : cases)
    {
        // Nested so that the z angle is applied first and the roll last, the order given by the
        // formula.
        const Dense expected =
            product(product(product(rotation(2, a.roll), rotation(1, a.theta2)), rotation(0, a.theta)),
                    rotation(2, a.zAngle));
        const CameraView view(Vec3(1, 2, 3), 1.5, a.zAngle, a.theta, a.theta2, a.roll, Vec3(4, 5, 6), true);
        EXPECT_NEAR(view.q.length(), 1.0, 1e-12);
        CameraView::matrix4x4 m;
        view.getRotation(m);
        CameraView::matrix4x4 direct;
        // The static overload takes the angles without a view. Both ways have to give the same
        // matrix, so a change to one needs the same change in the other.
        CameraView::getRotation(a.zAngle, a.theta, a.theta2, a.roll, direct);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
            {
                // Column-major storage: row 1, column 2 is element 4 * 2 + 1 = 9. Swapping r and c
                // would compare against the inverse rotation.
                EXPECT_NEAR(m[4 * c + r], expected[r][c], 1e-12)
                    << a.zAngle << " " << a.theta << " " << a.theta2 << " " << a.roll << " at " << r << c;
                EXPECT_NEAR(direct[4 * c + r], expected[r][c], 1e-12) << r << c;
            }
    }
}

TEST(CameraViewTest, ConstructionKeepsItsArgumentsAndTakes800Milliseconds)
{
    const CameraView view(Vec3(1, -2, 3), 0.25, 0.0, 0.0, 0.0, 0.0, Vec3(-4, 5, 0.5), true);
    EXPECT_EQ(view.center, Vec3(1, -2, 3));
    EXPECT_EQ(view.zoom, 0.25);
    EXPECT_EQ(view.rotationCenter, Vec3(-4, 5, 0.5));
    EXPECT_TRUE(view.is3D);
    EXPECT_EQ(view.interpolationTime, 800.0);
    // Exact equality holds because cos(0) is 1 and sin(0) is 0 without rounding.
    EXPECT_EQ(view.q, Quat(1, 0, 0, 0));
    EXPECT_EQ(CameraView().interpolationTime, 800.0);

    // The flat "default" view of the canvas is made with a z angle of 1 rad:
    // its rotation is that turn about z, which counts when it blends with a
    // 3D view.
    const CameraView flat(Vec3(0, 0, 0), 1.0, 1.0, 0.0, 0.0, 0.0, Vec3(0, 0, 0), false);
    expectQuat(flat.q, turn(0, 0, 1, 1.0), 1e-15, "default view");
}

TEST(CameraViewTest, GetRotationWritesOnlyTheUpperLeftBlock)
{
    const CameraView view(Vec3(), 1.0, 0.4, -0.8, 1.2, 0.1, Vec3(), true);
    CameraView::matrix4x4 m;
    // The fill values start at 100, far above any entry of a rotation matrix, so each element
    // shows whether it was written.
    for (int i = 0; i < 16; ++i)
        m[i] = 100.0 + i;
    view.getRotation(m);
    // Elements 3, 7 and 11 are the bottom row and 12 to 15 the last column. The caller has to set
    // them, since getRotation leaves them as they were.
    for (const int k : {3, 7, 11, 12, 13, 14, 15})
        EXPECT_EQ(m[k], 100.0 + k) << k;
    for (const int k : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        EXPECT_LE(std::abs(m[k]), 1.0 + 1e-12) << k;
}

TEST(CameraViewTest, BlendsPositionsLinearlyAndKeepsItsOwnDuration)
{
    CameraView a(Vec3(0, 0, 0), 1.0, 0.0, 0.0, 0.0, 0.0, Vec3(1, 1, 1), false);
    CameraView b(Vec3(10, 20, -30), 3.0, 0.0, 0.0, 0.0, 0.0, Vec3(5, -3, 9), false);
    a.interpolationTime = 800.0;
    b.interpolationTime = 50.0;
    CameraView blended;
    blended.interpolationTime = 123.0;
    // A quarter of the way, the zoom is 1 + 0.25 * 2 = 1.5 and the rotation centre's y is 1 + 0.25
    // * (-4) = 0. These numbers are exact in binary, so the comparisons need no tolerance.
    blended.interpolate(a, b, 0.25);
    EXPECT_EQ(blended.center, Vec3(2.5, 5, -7.5));
    EXPECT_EQ(blended.zoom, 1.5);
    EXPECT_EQ(blended.rotationCenter, Vec3(2, 0, 3));
    EXPECT_FALSE(blended.is3D);
    // Neither 800 nor 50 nor a mixture of them: the blend leaves the duration of the view it is
    // called on.
    EXPECT_EQ(blended.interpolationTime, 123.0);
}

TEST(CameraViewTest, ABlendWithA3DViewIs3DForEveryWeight)
{
    const CameraView flat = viewWithRotation(Quat(), false);
    const CameraView rotated = viewWithRotation(Quat(), true);
    // The end weights matter most. At t = 0 the blend from flat to rotated has the flat view's
    // position and rotation but is already marked 3D, so the flag does not depend on the weight.
    for (const double t : {0.0, 0.5, 1.0})
    {
        CameraView blended;
        blended.interpolate(flat, rotated, t);
        EXPECT_TRUE(blended.is3D) << t;
        blended.interpolate(rotated, flat, t);
        EXPECT_TRUE(blended.is3D) << t;
        blended.interpolate(flat, flat, t);
        EXPECT_FALSE(blended.is3D) << t;
    }
}

TEST(CameraViewTest, RotationsBlendAlongTheShorterArc)
{
    struct Case
    {
        const char* what;
        Quat a;
        Quat b;
        double t;
        Quat expected;
    };
    const Quat q = turn(0.6, 0.0, 0.8, 1.1);
    const Case cases[] = {
        // q and -q are the same rotation: every blend is q, never zero.
        {"q to -q at 0", q, -q, 0.0, q},
        {"q to -q at 0.5", q, -q, 0.5, q},
        {"q to -q at 1", q, -q, 1.0, q},
        // 200 degrees about z has a negative dot product with the identity:
        // the blend turns the other way, through -160 degrees, and half way
        // it is at -80 degrees.
        {"the shorter arc half way", Quat(), turn(0, 0, 1, 200.0 * M_PI / 180.0), 0.5,
         turn(0, 0, 1, -80.0 * M_PI / 180.0)},
        {"a quarter turn half way", Quat(), turn(1, 0, 0, M_PI / 2), 0.5, turn(1, 0, 0, M_PI / 4)},
        {"the ends are the views'", turn(0, 1, 0, 0.3), turn(1, 0, 0, 0.9), 1.0, turn(1, 0, 0, 0.9)},
        // Below ten double epsilons of length a blend is left as it is.
        {"a vanishing rotation stays unnormalised", Quat(1e-16, 0, 0, 0), Quat(3e-16, 0, 0, 0), 0.5,
         Quat(2e-16, 0, 0, 0)},
        {"a small one is normalised", Quat(1e-14, 0, 0, 0), Quat(3e-14, 0, 0, 0), 0.5, Quat(1, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        CameraView blended;
        blended.interpolate(viewWithRotation(c.a), viewWithRotation(c.b), c.t);
        // The vanishing result has length 2e-16, far below 1e-15, so with the usual tolerance even
        // a zero quaternion would pass. It gets 1e-30 instead. Ten double epsilons are about
        // 2.2e-15, which puts 2e-16 below the limit and the next case's 2e-14 above it.
        expectQuat(blended.q, c.expected, c.expected.length() < 1e-10 ? 1e-30 : 1e-15, c.what);
    }
}

TEST(CameraInterpolationDataTest, DynamicStepRoundsHalfUp)
{
    struct Case
    {
        int a;
        int b;
        double t;
        int expected;
    };
    // The negative cases tell half up from half away from zero: -1 to -2 at 0.5 gives -1.5, which
    // becomes -1, where std::round would give -2. From -1 to 2 the middle 0.5 becomes 1.
    const Case cases[] = {
        {2, 3, 0.0, 2}, {2, 3, 0.25, 2}, {2, 3, 0.4999, 2}, {2, 3, 0.5, 3},    {2, 3, 0.75, 3},
        {2, 3, 1.0, 3}, {-1, 2, 0.5, 1}, {-1, -2, 0.5, -1}, {-1, -2, 0.6, -2}, {0, 10, 0.33, 3},
    };
    for (const Case& c : cases)
    {
        CameraInterpolationData a;
        CameraInterpolationData b;
        a.dynamicStep = c.a;
        b.dynamicStep = c.b;
        CameraInterpolationData blended;
        blended.interpolate(a, b, c.t);
        EXPECT_EQ(blended.dynamicStep, c.expected) << c.a << " to " << c.b << " at " << c.t;
    }
}

TEST(CameraInterpolationDataTest, LightDirectionIsNormalisedUnlessZero)
{
    // Relies on a new CameraInterpolationData having a zero light direction; only the other end is
    // set.
    CameraInterpolationData dark;
    CameraInterpolationData lit;
    lit.lightDirection = {0.0f, 0.0f, 1.0f};
    CameraInterpolationData start;
    start.interpolate(dark, lit, 0.0);
    EXPECT_EQ(start.lightDirection, ci::math::vec3<float>()) << "a zero direction is left as it is";
    // Even at 1e-6 the blend (0, 0, 1e-6) is scaled up to length 1. The direction is therefore
    // complete as soon as the weight leaves zero, with no gradual change of length.
    for (const double t : {1e-6, 0.3, 0.5, 1.0})
    {
        CameraInterpolationData blended;
        blended.interpolate(dark, lit, t);
        EXPECT_EQ(blended.lightDirection.x, 0.0f) << t;
        EXPECT_EQ(blended.lightDirection.y, 0.0f) << t;
        EXPECT_NEAR(blended.lightDirection.z, 1.0f, 1e-7) << t;
    }

    CameraInterpolationData side;
    side.lightDirection = {1.0f, 0.0f, 0.0f};
    CameraInterpolationData blended;
    // The plain blend is (0.5, 0, 0.5) with length sqrt(0.5), so each component becomes 0.5 /
    // sqrt(0.5) = sqrt(0.5), about 0.7071.
    blended.interpolate(side, lit, 0.5);
    EXPECT_NEAR(blended.lightDirection.x, std::sqrt(0.5), 1e-7);
    EXPECT_EQ(blended.lightDirection.y, 0.0f);
    EXPECT_NEAR(blended.lightDirection.z, std::sqrt(0.5), 1e-7);
}

TEST(CameraInterpolationDataTest, ColoursAlphaAndGraphHeightBlendLinearly)
{
    // Fields that are not set count as zero here, so each expected colour is half of the one end
    // that was given.
    CameraInterpolationData a;
    CameraInterpolationData b;
    b.gridColor = {1.0f, 0.5f, 0.25f, 1.0f};
    b.axisColor = {0.5f, 0.5f, 0.5f, 0.5f};
    a.specularColor = {0.3f, 0.3f, 0.3f, 0.0f};
    b.textColor = {0.0f, 1.0f, 0.0f, 1.0f};
    a.alphaValue = 1.0f;
    b.alphaValue = 0.0f;
    b.graphHeight = 1.0;

    CameraInterpolationData blended;
    blended.interpolate(a, b, 0.5);
    EXPECT_EQ(blended.gridColor, ci::math::vec4<float>(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(blended.axisColor, ci::math::vec4<float>(0.25f, 0.25f, 0.25f, 0.25f));
    // Halving a float changes only its exponent, so 0.3f * 0.5f is exactly 0.15f and can be
    // compared without a tolerance.
    EXPECT_EQ(blended.specularColor, ci::math::vec4<float>(0.15f, 0.15f, 0.15f, 0.0f));
    EXPECT_EQ(blended.textColor, ci::math::vec4<float>(0.0f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(blended.alphaValue, 0.5f);
    EXPECT_EQ(blended.graphHeight, 0.5);

    // The weights are single precision: 0.1 becomes 0.100000001490116119384765625.
    blended.interpolate(a, b, 0.1);
    // The ends are 0 and 1, so the blended height is the weight itself and shows its rounding to
    // single precision although graphHeight is a double.
    EXPECT_EQ(blended.graphHeight, 0.100000001490116119384765625);
    EXPECT_NE(blended.graphHeight, 0.1);
}

} // namespace
