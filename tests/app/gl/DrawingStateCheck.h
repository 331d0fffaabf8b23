#pragma once

// The GL state every drawing function of the canvas must leave as it found
// it, because the frame resets nothing between them: captured before and
// after a call and compared as a whole.

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace rendering_test
{

struct DrawingState
{
    std::array<GLboolean, 12> enabled{};
    std::array<GLboolean, 4> clientArrays{};
    std::array<GLboolean, 4> colorMask{};
    std::array<GLint, 2> polygonMode{};
    GLint blendSrc = 0;
    GLint blendDst = 0;
    GLint depthFunc = 0;
    GLint frontFace = 0;
    GLboolean depthMask = GL_FALSE;
    GLfloat lineWidth = 0.0f;
    GLfloat pointSize = 0.0f;
    GLint matrixMode = 0;
    std::array<GLint, 3> stackDepths{};
    std::array<GLfloat, 16> textureMatrix{};
    GLint boundTexture = 0;

    static constexpr std::array<GLenum, 12> capabilities = {
        GL_BLEND,          GL_LIGHTING,   GL_TEXTURE_2D, GL_LINE_STIPPLE,        GL_POLYGON_STIPPLE,
        GL_ALPHA_TEST,     GL_DEPTH_TEST, GL_CULL_FACE,  GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE,
        GL_COLOR_MATERIAL, GL_NORMALIZE};
    static constexpr std::array<GLenum, 4> arrays = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY,
                                                     GL_TEXTURE_COORD_ARRAY};

    static DrawingState capture()
    {
        DrawingState s;
        for (std::size_t i = 0; i < capabilities.size(); ++i)
            s.enabled[i] = glIsEnabled(capabilities[i]);
        for (std::size_t i = 0; i < arrays.size(); ++i)
            s.clientArrays[i] = glIsEnabled(arrays[i]);
        glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask.data());
        glGetIntegerv(GL_POLYGON_MODE, s.polygonMode.data());
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDst);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
        glGetFloatv(GL_POINT_SIZE, &s.pointSize);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.stackDepths[0]);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.stackDepths[1]);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &s.stackDepths[2]);
        glGetFloatv(GL_TEXTURE_MATRIX, s.textureMatrix.data());
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
        return s;
    }

    bool operator==(const DrawingState& o) const
    {
        return enabled == o.enabled && clientArrays == o.clientArrays && colorMask == o.colorMask &&
               polygonMode == o.polygonMode && blendSrc == o.blendSrc && blendDst == o.blendDst &&
               depthFunc == o.depthFunc && frontFace == o.frontFace && depthMask == o.depthMask &&
               lineWidth == o.lineWidth && pointSize == o.pointSize && matrixMode == o.matrixMode &&
               stackDepths == o.stackDepths && textureMatrix == o.textureMatrix &&
               boundTexture == o.boundTexture;
    }
};

inline std::ostream& operator<<(std::ostream& out, const DrawingState& s)
{
    out << "enabled";
    for (const GLboolean b : s.enabled)
        out << ' ' << int(b);
    out << " arrays";
    for (const GLboolean b : s.clientArrays)
        out << ' ' << int(b);
    return out << " mask " << int(s.colorMask[0]) << int(s.colorMask[1]) << int(s.colorMask[2])
               << int(s.colorMask[3]) << " polygon " << s.polygonMode[0] << " blend " << s.blendSrc << '/'
               << s.blendDst << " depth " << s.depthFunc << '/' << int(s.depthMask) << " front "
               << s.frontFace << " line " << s.lineWidth << " point " << s.pointSize << " matrix "
               << s.matrixMode << " stacks " << s.stackDepths[0] << '/' << s.stackDepths[1] << '/'
               << s.stackDepths[2];
}

// Runs a drawing call and expects the state above unchanged by it.
template <class F> void expectStateKept(F draw)
{
    const DrawingState before = DrawingState::capture();
    draw();
    const DrawingState after = DrawingState::capture();
    EXPECT_EQ(after, before);
}

} // namespace rendering_test
