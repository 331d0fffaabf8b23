/*
 * Reads GL state into plain structs that compare by value and print themselves, so that a test can
 * capture once before a call, once after it, and let gtest report a difference. The larger
 * snapshot nests the smaller one and builds its own capture, comparison and printing on it.
 * Capturing needs a current context that still has the fixed-function matrix stacks, as their
 * depths, mode and contents are queried.
 */
#pragma once

// The GL state that the text and material functions promise to leave as they
// found it, captured for comparison before and after a call; the part of it
// that the drawing functions promise as well (DrawingStateCheck.h) is
// `SharedGLState`.

#include <GL/glew.h>

#include <array>
#include <ostream>
#include <tuple>

namespace rendering_test
{

struct SharedGLState
{
    GLint blendSrc = 0;
    GLint blendDst = 0;
    GLboolean depthMask = GL_FALSE;
    GLint matrixMode = 0;
    // Model-view, projection and texture.
    std::array<GLint, 3> stackDepths{};
    // Two elements because GL answers this query with a front and a back mode; a single GLint
    // would be overrun.
    std::array<GLint, 2> polygonMode{};
    GLint boundTexture = 0;

    static SharedGLState capture()
    {
        SharedGLState s;
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDst);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.stackDepths[0]);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.stackDepths[1]);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &s.stackDepths[2]);
        glGetIntegerv(GL_POLYGON_MODE, s.polygonMode.data());
        // GL answers for the active texture unit, so a binding changed on another unit does not
        // show up here.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
        return s;
    }

    // Holds references to the members, not copies, so the tuple must not outlive the object. A new
    // field takes part in the comparison only once it is listed here.
    auto tied() const
    {
        return std::tie(blendSrc, blendDst, depthMask, matrixMode, stackDepths, polygonMode, boundTexture);
    }
    bool operator==(const SharedGLState& o) const { return tied() == o.tied(); }
};

inline std::ostream& operator<<(std::ostream& out, const SharedGLState& s)
{
    // GLboolean is a character type: without the cast the mask would print as an unreadable
    // character.
    return out << "blend func " << s.blendSrc << "/" << s.blendDst << " depth mask " << int(s.depthMask)
               << " matrix mode " << s.matrixMode << " stacks " << s.stackDepths[0] << "/" << s.stackDepths[1]
               << "/" << s.stackDepths[2] << " polygon mode " << s.polygonMode[0] << "/" << s.polygonMode[1]
               << " texture " << s.boundTexture;
}

struct GLStateSnapshot
{
    SharedGLState shared;
    GLboolean blend = GL_FALSE;
    GLboolean texture2D = GL_FALSE;
    std::array<GLfloat, 16> modelView{};
    std::array<GLfloat, 16> projection{};

    static GLStateSnapshot capture()
    {
        GLStateSnapshot s;
        s.shared = SharedGLState::capture();
        s.blend = glIsEnabled(GL_BLEND);
        s.texture2D = glIsEnabled(GL_TEXTURE_2D);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView.data());
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
        return s;
    }

    bool operator==(const GLStateSnapshot& o) const
    {
        // The matrices are compared float by float without tolerance, so they must be restored,
        // not recomputed.
        return std::tie(shared, blend, texture2D, modelView, projection) ==
               std::tie(o.shared, o.blend, o.texture2D, o.modelView, o.projection);
    }
};

inline std::ostream& operator<<(std::ostream& out, const GLStateSnapshot& s)
{
    // The matrices are left out: two snapshots that print alike but compare unequal differ in one
    // of them.
    return out << "blend " << int(s.blend) << " texture 2D " << int(s.texture2D) << " " << s.shared;
}

} // namespace rendering_test
