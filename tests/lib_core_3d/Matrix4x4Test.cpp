// The matrix operations of the 3D model against Eigen, read in the column-vector
// convention (element of row r, column c at index 4 c + r; M := X M).

#include "Archive3DTestSupport.h"

#include "math/matrix4x4.h"
#include "math/matrix4x4_serialization.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{

using Matrix = ci::math::matrix4x4<double>;


// Checks the matrix type against Eigen on random input, then against simple axis rotations, and
// finally checks its archived form. Both libraries keep the sixteen values column by column, so
// this function maps the storage directly and expectNear compares by plain index. The rotations
// change a matrix in place by multiplying from the left.
Matrix fromEigen(const Eigen::Matrix4d& e)
{
    Matrix m;
    Eigen::Map<Eigen::Matrix4d>(m.m) = e;
    return m;
}

// The angle is in radians, and the axis must have unit length for AngleAxisd to give a rotation.
Eigen::Matrix4d rotation(const Eigen::Vector3d& axis, double angle)
{
    Eigen::Matrix4d r = Eigen::Matrix4d::Identity();
    r.topLeftCorner<3, 3>() = Eigen::AngleAxisd(angle, axis).toRotationMatrix();
    return r;
}

void expectNear(const Matrix& actual, const Eigen::Matrix4d& expected, const char* what)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(actual[k], expected.data()[k], 1e-12) << what << ", element " << k;
}

TEST(Matrix4x4Test, RotationsProductAndPointTransformAgreeWithEigen)
{
    // A fixed seed repeats the same values on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (int round = 0; round < 20; ++round)
    {
        // An arbitrary matrix rather than a rigid motion, so errors in the last row are noticed
        // too.
        Eigen::Matrix4d start;
        for (int k = 0; k < 16; ++k)
            start.data()[k] = value(random);
        const double angle = value(random) * 3.0;

        // Pointers to the member functions let one loop test all three axes.
        const struct
        {
            const char* name;
            void (Matrix::*rotate)(const double&);
            Eigen::Vector3d axis;
        } rotations[] = {{"rotate_x", &Matrix::rotate_x, Eigen::Vector3d::UnitX()},
                         {"rotate_y", &Matrix::rotate_y, Eigen::Vector3d::UnitY()},
                         {"rotate_z", &Matrix::rotate_z, Eigen::Vector3d::UnitZ()}};
        for (const auto& r : rotations)
        {
            Matrix m = fromEigen(start);
            (m.*r.rotate)(angle);
            expectNear(m, rotation(r.axis, angle) * start, r.name);
        }

        Eigen::Matrix4d other;
        for (int k = 0; k < 16; ++k)
            other.data()[k] = value(random);
        // The type's product is the row-vector one: a * b applies a first.
        expectNear(fromEigen(start) * fromEigen(other), other * start, "product");

        const Eigen::Vector4d p(value(random), value(random), value(random), 1.0);
        const Eigen::Vector4d mapped = start * p;
        const ci::math::vec3<double> t = fromEigen(start).transform({p.x(), p.y(), p.z()});
        // The last row of start is random, so the fourth coordinate is generally not 1, and a
        // division by it would give different numbers.
        EXPECT_NEAR(t.x, mapped.x(), 1e-12);
        EXPECT_NEAR(t.y, mapped.y(), 1e-12);
        EXPECT_NEAR(t.z, mapped.z(), 1e-12) << "no division by w";
    }
}

TEST(Matrix4x4Test, RightHandedRotationsMoveTheAxesAsExpected)
{
    // acos(0) is a quarter turn. The turns take y to z, x to y and z to x; a reversed sense would
    // give -1 instead of 1.
    const double quarter = std::acos(0.0);
    Matrix x;
    x.rotate_x(quarter);
    const auto y = x.transform({0, 1, 0});
    EXPECT_NEAR(y.z, 1.0, 1e-15);
    Matrix z;
    z.rotate_z(quarter);
    const auto xAxis = z.transform({1, 0, 0});
    EXPECT_NEAR(xAxis.y, 1.0, 1e-15);
    Matrix yRot;
    yRot.rotate_y(quarter);
    const auto zAxis = yRot.transform({0, 0, 1});
    EXPECT_NEAR(zAxis.x, 1.0, 1e-15);
}

TEST(Matrix4x4Test, ArchiveHoldsTheSixteenValuesInStorageOrder)
{
    Matrix m;
    // Sixteen different values, all exact in binary, so a swapped pair is caught and the
    // comparisons can be exact.
    for (int k = 0; k < 16; ++k)
        m[k] = 0.5 + k;
    const std::string bytes = ci::test3d::saveRecord(m);
    // The record ends with the sixteen doubles, "11" to "44".
    ASSERT_GE(bytes.size(), 16 * sizeof(double));
    for (int k = 0; k < 16; ++k)
    {
        double stored = 0;
        // Counts back from the end, which makes the test independent of the length of the archive
        // header: value 0 starts 128 bytes before the end, value 15 starts 8 bytes before it.
        std::memcpy(&stored, bytes.data() + bytes.size() - (16 - k) * sizeof(double), sizeof(double));
        EXPECT_EQ(stored, 0.5 + k) << "member " << (k / 4 + 1) << (k % 4 + 1);
    }
    Matrix loaded;
    ci::test3d::loadRecord(bytes, loaded);
    EXPECT_EQ(loaded, m);
}

} // namespace
