// The scale, the product and the affine inverse of ci::math::matrix4x4,
// without a display. The product is checked against the textbook product of
// the column-vector matrices (element 4 c + r holds row r, column c, so the
// row-vector product A * B is the column-vector product B A); the inverse by
// multiplying back to the identity. Tests against OpenGL's own matrices are in
// tests/ci_gui/math.

#include "math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace matrix4x4_operations_test
{

using Matrix = ci::math::matrix4x4<double>;

// Column-vector product (a b)(r, c) = sum_k a(r, k) b(k, c), with a(r, c) at 4 c + r.
Matrix columnProduct(const Matrix& a, const Matrix& b)
{
    Matrix p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + r] * b[4 * c + k];
            p[4 * c + r] = sum;
        }
    return p;
}

Matrix randomAffine(std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    Matrix m;
    for (const int i : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14})
        m[i] = value(random);
    return m;
}

void expectNear(const Matrix& actual, const Matrix& expected, double tolerance, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " element " << i;
}

TEST(Matrix4x4OperationsTest, ProductAppliesTheLeftMatrixFirst)
{
    std::mt19937 random(70);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (int trial = 0; trial < 20; ++trial)
    {
        Matrix a;
        Matrix b;
        for (int i = 0; i < 16; ++i)
        {
            a[i] = value(random);
            b[i] = value(random);
        }
        expectNear(a * b, columnProduct(b, a), 1e-14, "A * B");
    }

    // A translation followed by a scale moves, then scales: (1, 2, 3) + (1, 0, 0) scaled by (2, 3, 4).
    Matrix move;
    move[12] = 1.0;
    Matrix scale;
    scale.scale(2.0, 3.0, 4.0);
    const Matrix both = move * scale;
    EXPECT_EQ(1.0 * both[0] + 2.0 * both[4] + 3.0 * both[8] + both[12], 4.0);
    EXPECT_EQ(1.0 * both[1] + 2.0 * both[5] + 3.0 * both[9] + both[13], 6.0);
    EXPECT_EQ(1.0 * both[2] + 2.0 * both[6] + 3.0 * both[10] + both[14], 12.0);
}

TEST(Matrix4x4OperationsTest, ScaleActsAfterTheMatrix)
{
    std::mt19937 random(7);
    Matrix m = randomAffine(random);
    m[3] = 0.5; // also the fourth column of a general matrix
    Matrix diagonal;
    diagonal[0] = 2.0;
    diagonal[5] = -3.0;
    diagonal[10] = 0.25;
    Matrix scaled = m;
    scaled.scale(2.0, -3.0, 0.25);
    expectNear(scaled, m * diagonal, 0.0, "scale");
}

TEST(Matrix4x4OperationsTest, AffineMatricesInvertToTheIdentity)
{
    std::mt19937 random(12);
    for (int trial = 0; trial < 50; ++trial)
    {
        const Matrix m = randomAffine(random);
        const Matrix inverse = m.inverse();
        EXPECT_EQ(inverse[3], 0.0);
        EXPECT_EQ(inverse[7], 0.0);
        EXPECT_EQ(inverse[11], 0.0);
        EXPECT_EQ(inverse[15], 1.0);
        // Both sides, relative to the size of the factors.
        const double scale =
            std::max(1.0, std::abs(inverse[0]) + std::abs(inverse[5]) + std::abs(inverse[10]));
        expectNear(m * inverse, Matrix(), 1e-12 * scale, "M M^-1");
        expectNear(inverse * m, Matrix(), 1e-12 * scale, "M^-1 M");
    }

    // Within the tolerances the last column is taken as (0, 0, 0, 1).
    Matrix nearlyAffine;
    nearlyAffine[0] = 2.0;
    nearlyAffine[12] = 4.0;
    nearlyAffine[3] = 5e-7;
    nearlyAffine[7] = -5e-6;
    nearlyAffine[15] = 1.0 + 5e-6;
    const Matrix inverse = nearlyAffine.inverse();
    EXPECT_EQ(inverse[0], 0.5);
    EXPECT_EQ(inverse[12], -2.0);
    EXPECT_EQ(inverse[3], 0.0);
}

TEST(Matrix4x4OperationsTest, OtherMatricesGiveTheIdentity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        int element;
        double value;
    };
    const Case cases[] = {
        {"perspective element 3", 3, 2e-6},
        {"perspective element 7", 7, 2e-5},
        {"perspective element 11", 11, -1.0},
        {"homogeneous scale", 15, 2.0},
        {"singular block", 0, 0.0},
        {"nearly singular block", 5, 1e-8},
        {"NaN corner", 15, nan},
        {"NaN block", 5, nan},
    };
    for (const Case& c : cases)
    {
        Matrix m;
        m[12] = 3.0;
        m[c.element] = c.value;
        EXPECT_EQ(m.inverse(), Matrix()) << c.what;
    }
}

} // namespace matrix4x4_operations_test
