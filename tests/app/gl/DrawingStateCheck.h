#pragma once

// The GL state every drawing function of the canvas must leave as it found
// it, because the frame resets nothing between them: captured before and
// after a call and compared as a whole. It holds more than the text and
// material functions promise, but not their matrices.

#include "RenderingStateSupport.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <tuple>

namespace rendering_test
{

struct DrawingState
{
    SharedGLState shared;
    std::array<GLboolean, 12> enabled{};
    std::array<GLboolean, 4> clientArrays{};
    std::array<GLboolean, 4> colorMask{};
    GLint depthFunc = 0;
    GLint frontFace = 0;
    GLfloat lineWidth = 0.0f;
    GLfloat pointSize = 0.0f;
    std::array<GLfloat, 16> textureMatrix{};

    static constexpr std::array<GLenum, 12> capabilities = {
        GL_BLEND,          GL_LIGHTING,   GL_TEXTURE_2D, GL_LINE_STIPPLE,        GL_POLYGON_STIPPLE,
        GL_ALPHA_TEST,     GL_DEPTH_TEST, GL_CULL_FACE,  GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE,
        GL_COLOR_MATERIAL, GL_NORMALIZE};
    static constexpr std::array<GLenum, 4> arrays = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY,
                                                     GL_TEXTURE_COORD_ARRAY};

    static DrawingState capture()
    {
        DrawingState s;
        s.shared = SharedGLState::capture();
        for (std::size_t i = 0; i < capabilities.size(); ++i)
            s.enabled[i] = glIsEnabled(capabilities[i]);
        for (std::size_t i = 0; i < arrays.size(); ++i)
            s.clientArrays[i] = glIsEnabled(arrays[i]);
        glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask.data());
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
        glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
        glGetFloatv(GL_POINT_SIZE, &s.pointSize);
        glGetFloatv(GL_TEXTURE_MATRIX, s.textureMatrix.data());
        return s;
    }

    auto tied() const
    {
        return std::tie(shared, enabled, clientArrays, colorMask, depthFunc, frontFace, lineWidth, pointSize,
                        textureMatrix);
    }
    bool operator==(const DrawingState& o) const { return tied() == o.tied(); }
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
               << int(s.colorMask[3]) << " depth func " << s.depthFunc << " front " << s.frontFace << " line "
               << s.lineWidth << " point " << s.pointSize << " " << s.shared;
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
