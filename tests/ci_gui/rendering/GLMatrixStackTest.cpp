#include "rendering/GLMatrixStack.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

namespace
{

ci::math::matrix4x4<double> currentMatrix(GLenum which)
{
    ci::math::matrix4x4<double> matrix;
    glGetDoublev(which, matrix.data());
    return matrix;
}

ci::math::matrix4x4<double> scaled(double factor)
{
    ci::math::matrix4x4<double> matrix;
    matrix[0] = matrix[5] = matrix[10] = factor;
    matrix[12] = factor * 3.0;
    return matrix;
}

TEST(GLMatrixStackTest, PushAndPopRestoreTheMatrixOfEachMode)
{
    ci::g_glProjectionStack.clear();
    ci::g_glModelViewStack.clear();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(scaled(2.0).data());
    ci::glEmulatePushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(scaled(5.0).data());
    ci::glEmulatePushMatrix();
    EXPECT_EQ(ci::g_glProjectionStack.size(), 1u);
    EXPECT_EQ(ci::g_glModelViewStack.size(), 1u);

    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    glMatrixMode(GL_MODELVIEW);
    ci::glEmulatePopMatrix();
    EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), scaled(5.0));
    glMatrixMode(GL_PROJECTION);
    ci::glEmulatePopMatrix();
    EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX), scaled(2.0));
    EXPECT_TRUE(ci::g_glProjectionStack.empty());
    EXPECT_TRUE(ci::g_glModelViewStack.empty());

    // Nothing more to restore: the matrix stays.
    ci::glEmulatePopMatrix();
    EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX), scaled(2.0));
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

TEST(GLMatrixStackTest, DeepStacksHaveNoLimit)
{
    ci::g_glModelViewStack.clear();
    glMatrixMode(GL_MODELVIEW);
    for (int i = 1; i <= 100; ++i)
    {
        glLoadMatrixd(scaled(i).data());
        ci::glEmulatePushMatrix();
    }
    for (int i = 100; i >= 1; --i)
    {
        ci::glEmulatePopMatrix();
        EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), scaled(i));
    }
    glLoadIdentity();
}

TEST(GLMatrixStackTest, TextureModeIsLeftAlone)
{
    ci::g_glProjectionStack.clear();
    ci::g_glModelViewStack.clear();
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixd(scaled(4.0).data());
    ci::glEmulatePushMatrix();
    EXPECT_TRUE(ci::g_glProjectionStack.empty());
    EXPECT_TRUE(ci::g_glModelViewStack.empty());
    glLoadIdentity();
    // A modelview matrix saved through the emulation, then a pop in texture mode.
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(scaled(7.0).data());
    ci::glEmulatePushMatrix();
    glMatrixMode(GL_TEXTURE);
    ci::glEmulatePopMatrix();
    EXPECT_EQ(currentMatrix(GL_TEXTURE_MATRIX), ci::math::matrix4x4<double>());
    EXPECT_EQ(ci::g_glModelViewStack.size(), 1u);
    ci::g_glModelViewStack.clear();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace
