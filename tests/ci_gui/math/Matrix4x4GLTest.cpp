// The matrix operations of ci::math::matrix4x4 against OpenGL's own: a matrix
// loaded with glLoadMatrixd and changed by glRotated, glScaled and
// glMultMatrixd, read back with glGetDoublev. OpenGL multiplies column
// vectors and post-multiplies the current matrix (C := C M, M acting first);
// in the row-vector reading of the same memory, M.rotate_x(a) is
// glLoadIdentity; glRotated(a); glMultMatrixd(M), and A * B is glLoadMatrixd(B);
// glMultMatrixd(A). The affine inverse is checked against GLU's general
// inverse inside gluUnProject.

#include "math/matrix4x4.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace matrix4x4_gl_test
{

using Matrix = ci::math::matrix4x4<double>;

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

Matrix readModelView()
{
    Matrix m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

Matrix randomMatrix(std::mt19937& random, bool affine)
{
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    Matrix m;
    for (int i = 0; i < 16; ++i)
        m[i] = value(random);
    if (affine)
    {
        m[3] = m[7] = m[11] = 0.0;
        m[15] = 1.0;
    }
    return m;
}

void expectNear(const Matrix& actual, const Matrix& expected, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " element " << i;
}

class Matrix4x4GLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    void TearDown() override
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(Matrix4x4GLTest, RotationsScaleAndProductMatchOpenGL)
{
    std::mt19937 random(1970);
    std::uniform_real_distribution<double> angle(-3.0, 3.0);
    for (int trial = 0; trial < 10; ++trial)
    {
        const Matrix m = randomMatrix(random, trial % 2 == 0);
        const double a = angle(random);
        struct Axis
        {
            void (Matrix::*rotate)(const double&);
            double x, y, z;
        };
        for (const Axis& axis : {Axis{&Matrix::rotate_x, 1, 0, 0}, Axis{&Matrix::rotate_y, 0, 1, 0},
                                 Axis{&Matrix::rotate_z, 0, 0, 1}})
        {
            Matrix rotated = m;
            (rotated.*axis.rotate)(a);
            glLoadIdentity();
            glRotated(a * kDegrees, axis.x, axis.y, axis.z);
            glMultMatrixd(m.data());
            expectNear(rotated, readModelView(), "rotation");
        }

        Matrix scaled = m;
        scaled.scale(1.5, -0.5, 3.0);
        glLoadIdentity();
        glScaled(1.5, -0.5, 3.0);
        glMultMatrixd(m.data());
        expectNear(scaled, readModelView(), "scale");

        const Matrix b = randomMatrix(random, false);
        glLoadMatrixd(b.data());
        glMultMatrixd(m.data());
        expectNear(m * b, readModelView(), "product");
    }
}

TEST_F(Matrix4x4GLTest, AffineInverseMatchesGluUnProject)
{
    // gluUnProject maps window coordinates through the inverse of
    // projection * model-view; with the identity projection and a 2 x 2
    // viewport at the origin, window (x, y, z) is normalised (x - 1, y - 1, 2 z - 1).
    std::mt19937 random(57);
    std::uniform_real_distribution<double> coordinate(0.0, 2.0);
    const GLint viewport[4] = {0, 0, 2, 2};
    const Matrix identity;
    for (int trial = 0; trial < 20; ++trial)
    {
        const Matrix m = randomMatrix(random, true);
        const Matrix inverse = m.inverse();
        const double wx = coordinate(random);
        const double wy = coordinate(random);
        const double wz = coordinate(random) / 2.0;
        GLdouble expected[3] = {};
        ASSERT_EQ(gluUnProject(wx, wy, wz, m.data(), identity.data(), viewport, &expected[0], &expected[1],
                               &expected[2]),
                  GLint(GL_TRUE));
        const double p[3] = {wx - 1.0, wy - 1.0, 2.0 * wz - 1.0};
        for (int j = 0; j < 3; ++j)
        {
            const double mapped =
                p[0] * inverse[j] + p[1] * inverse[4 + j] + p[2] * inverse[8 + j] + inverse[12 + j];
            EXPECT_NEAR(mapped, expected[j], 1e-9 * (1.0 + std::abs(expected[j]))) << trial << " " << j;
        }
    }
}

} // namespace matrix4x4_gl_test
