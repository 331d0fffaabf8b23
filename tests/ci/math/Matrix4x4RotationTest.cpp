// The rotations of ci::math::matrix4x4 against rotation matrices written out
// from their textbook definitions (right-handed, acting on column vectors):
//   Rx(a) = [1 0 0; 0 c -s; 0 s c], Ry(a) = [c 0 s; 0 1 0; -s 0 c],
//   Rz(a) = [c -s 0; s c 0; 0 0 1],
// and get_rotation against the unit quaternion of an axis and angle,
// (cos(a/2), sin(a/2) k), whose matrix is Rodrigues' formula
//   R = cos(a) I + sin(a) [k]x + (1 - cos(a)) k k^T.
// The storage puts row r, column c of such a matrix at element 4 c + r.

#include "math/matrix4x4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{

using Matrix = ci::math::matrix4x4<double>;
using Quat = ci::math::quat<double>;
using Dense = std::array<std::array<double, 4>, 4>;

Dense identity()
{
    Dense d{};
    for (int i = 0; i < 4; ++i)
        d[i][i] = 1.0;
    return d;
}

Dense axisRotation(int axis, double a)
{
    Dense d = identity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    const int p = (axis + 1) % 3; // the two rows and columns the rotation mixes
    const int q = (axis + 2) % 3;
    d[p][p] = c;
    d[p][q] = -s;
    d[q][p] = s;
    d[q][q] = c;
    return d;
}

Dense product(const Dense& a, const Dense& b)
{
    Dense d{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                d[r][c] += a[r][k] * b[k][c];
    return d;
}

Dense dense(const Matrix& m)
{
    Dense d{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            d[r][c] = m[4 * c + r];
    return d;
}

Matrix stored(const Dense& d)
{
    Matrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[4 * c + r] = d[r][c];
    return m;
}

void expectNear(const Dense& actual, const Dense& expected, double tolerance, const char* what)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << what << " row " << r << " column " << c;
}

// A matrix with no zero and no repeated element, translation and last row included.
Matrix general()
{
    Matrix m;
    for (int i = 0; i < 16; ++i)
        m[i] = 0.5 + 1.25 * i - 0.03 * i * i;
    return m;
}

TEST(Matrix4x4RotationTest, EachRotationMultipliesFromTheLeft)
{
    const double angles[] = {0.0, 0.3, -1.2, 2.5, 3.14159, -4.0};
    for (const double a : angles)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            Matrix m = general();
            if (axis == 0)
                m.rotate_x(a);
            else if (axis == 1)
                m.rotate_y(a);
            else
                m.rotate_z(a);
            expectNear(dense(m), product(axisRotation(axis, a), dense(general())), 1e-12,
                       axis == 0   ? "x"
                       : axis == 1 ? "y"
                                   : "z");
        }
    }
}

Quat axisAngle(double kx, double ky, double kz, double a)
{
    const double n = std::sqrt(kx * kx + ky * ky + kz * kz);
    const double s = std::sin(a / 2.0) / n;
    return {std::cos(a / 2.0), kx * s, ky * s, kz * s};
}

Matrix rodrigues(double kx, double ky, double kz, double a)
{
    const double n = std::sqrt(kx * kx + ky * ky + kz * kz);
    const double k[3] = {kx / n, ky / n, kz / n};
    const double cross[3][3] = {{0, -k[2], k[1]}, {k[2], 0, -k[0]}, {-k[1], k[0], 0}};
    Dense d = identity();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            d[r][c] =
                (r == c ? std::cos(a) : 0.0) + std::sin(a) * cross[r][c] + (1.0 - std::cos(a)) * k[r] * k[c];
    return stored(d);
}

// The sign of a quaternion is free; the rotation is not.
void expectSameRotation(const Quat& actual, const Quat& expected, const char* what)
{
    const double sign = actual.dot(expected) < 0.0 ? -1.0 : 1.0;
    EXPECT_NEAR(sign * actual.w, expected.w, 1e-12) << what;
    EXPECT_NEAR(sign * actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(sign * actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(sign * actual.z, expected.z, 1e-12) << what;
}

TEST(Matrix4x4RotationTest, GetRotationGivesTheQuaternionOfEveryBranch)
{
    struct Case
    {
        const char* what;
        double kx, ky, kz, angle;
    };
    const Case cases[] = {
        {"identity (trace 3)", 0, 0, 1, 0.0},
        {"small turn about a skew axis (trace above 0)", 1, 2, -2, 0.4},
        {"two thirds of a turn about (1, 1, 1) (trace 0)", 1, 1, 1, 2.0 * M_PI / 3.0},
        {"half turn about x (m0 largest)", 1, 0, 0, M_PI},
        {"near half turn about mostly x", 1, 0.2, -0.1, 3.0},
        {"half turn about y (m5 largest)", 0, 1, 0, M_PI},
        {"near half turn about mostly y", 0.1, -1, 0.3, 2.9},
        {"half turn about z (m10 largest)", 0, 0, 1, M_PI},
        {"near half turn about mostly z", -0.2, 0.1, 1, -2.8},
    };
    for (const Case& c : cases)
    {
        Quat q{0.0, 0.0, 0.0, 0.0};
        rodrigues(c.kx, c.ky, c.kz, c.angle).get_rotation(q);
        expectSameRotation(q, axisAngle(c.kx, c.ky, c.kz, c.angle), c.what);
        EXPECT_NEAR(q.length(), 1.0, 1e-12) << c.what;
    }
}

} // namespace
