#pragma once

// The GL state that the text and material functions promise to leave as they
// found it, captured for comparison before and after a call.

#include <GL/glew.h>

#include <array>
#include <ostream>

namespace rendering_test
{

struct GLStateSnapshot
{
    GLboolean blend = GL_FALSE;
    GLboolean texture2D = GL_FALSE;
    GLboolean depthMask = GL_FALSE;
    GLint blendSrc = 0;
    GLint blendDst = 0;
    GLint matrixMode = 0;
    GLint modelViewDepth = 0;
    GLint projectionDepth = 0;
    GLint textureDepth = 0;
    std::array<GLfloat, 16> modelView{};
    std::array<GLfloat, 16> projection{};
    std::array<GLint, 2> polygonMode{};
    GLint boundTexture = 0;

    static GLStateSnapshot capture()
    {
        GLStateSnapshot s;
        s.blend = glIsEnabled(GL_BLEND);
        s.texture2D = glIsEnabled(GL_TEXTURE_2D);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDst);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelViewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &s.textureDepth);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView.data());
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
        glGetIntegerv(GL_POLYGON_MODE, s.polygonMode.data());
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
        return s;
    }

    bool operator==(const GLStateSnapshot& o) const
    {
        return blend == o.blend && texture2D == o.texture2D && depthMask == o.depthMask &&
               blendSrc == o.blendSrc && blendDst == o.blendDst && matrixMode == o.matrixMode &&
               modelViewDepth == o.modelViewDepth && projectionDepth == o.projectionDepth &&
               textureDepth == o.textureDepth && modelView == o.modelView && projection == o.projection &&
               polygonMode == o.polygonMode && boundTexture == o.boundTexture;
    }
};

inline std::ostream& operator<<(std::ostream& out, const GLStateSnapshot& s)
{
    return out << "blend " << int(s.blend) << " texture " << int(s.texture2D) << " depth mask "
               << int(s.depthMask) << " blend func " << s.blendSrc << "/" << s.blendDst << " matrix mode "
               << s.matrixMode << " stacks " << s.modelViewDepth << "/" << s.projectionDepth << "/"
               << s.textureDepth << " polygon mode " << s.polygonMode[0] << "/" << s.polygonMode[1]
               << " texture " << s.boundTexture;
}

} // namespace rendering_test
