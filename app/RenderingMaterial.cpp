// glBlendColor comes through GLEW, which must come first in this unit; the unit
// therefore stays out of the unity batches.
#include <GL/glew.h>

#include "RenderingMaterial.h"

#include "GLShaders.h"
#include "heat_conduction_2d/Material.h"
#include "image/gl/ImageLibraryOGL.h"
#include "rendering/DeviceInfoOGL.h"

#include <algorithm>

namespace Veltrin
{

namespace
{

// Sets the GL state for drawing faces of one material and takes the blending back afterwards.
// preRenderMaterial and postRenderMaterial form a pair around the draw: the second needs the
// translucent flag the first one returned, and both ask this function whether constant blending is
// available. The texture state is not undone by the pair but carried from one material to the next
// in the caller's textureOn. setupRenderMaterial sets the lighting colours independently of both.
bool hasBlendColor(const RenderingObjects& objects)
{
    return objects.shaders && objects.shaders->getDeviceInfo().m_bBlendColor;
}

} // namespace

void preRenderMaterial(const RenderingObjects& objects, const ci::heat_conduction_2d::Material& material,
                       bool ignoreOpacity, bool& textureOn, bool& translucent, const double* texCoords)
{
    // Reported to the caller even when the device has no blend colour; the faces are then drawn
    // without this blending.
    translucent = !ignoreOpacity && material.m_dOpacity < opaqueOpacity;
    if (translucent && hasBlendColor(objects))
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR);
        // Translucent faces are still tested against depth but do not write it, so they do not
        // hide what is drawn behind them later.
        glDepthMask(GL_FALSE);
        // An opacity of 0.25 mixes a quarter of the face with three quarters of the background.
        // Negative values count as 0.
        const auto o = static_cast<float>(std::max(material.m_dOpacity, 0.0));
        glBlendColor(o, o, o, o);
    }

    const unsigned int texture =
        objects.imageLibrary ? objects.imageLibrary->getTextureID(material.m_iTextureID) : 0u;
    if (texCoords != nullptr && texture != 0)
    {
        if (!textureOn)
        {
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            textureOn = true;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexCoordPointer(2, GL_DOUBLE, 0, texCoords);
        // Acts on the current matrix mode, so the caller must have selected the texture matrix;
        // any other matrix would be overwritten.
        glLoadIdentity();
        const double s = material.m_dTextureSize;
        // Coordinates are divided by the texture size and flipped vertically: with size 2, (4, 2)
        // becomes (2, -1). A size of 0 or less is not divided by and leaves the flip alone.
        if (s > 0.0)
            glScaled(1.0 / s, -1.0 / s, 1.0);
        else
            glScaled(1.0, -1.0, 1.0);
    }
    else if (textureOn)
    {
        // The coordinate array is switched off too, or the next draw would read through the
        // previous material's pointer.
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        textureOn = false;
    }
}

void postRenderMaterial(const RenderingObjects& objects, bool translucent)
{
    if (translucent && hasBlendColor(objects))
    {
        // These are fixed values, not the state found before: blending ends up off and depth
        // writing on, whatever the caller had set.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void setupRenderMaterial(const ci::heat_conduction_2d::Material& material)
{
    const ci::math::vec4<float>& c = material.m_color;
    const GLfloat diffuse[4] = {c.x, c.y, c.z, c.w};
    const GLfloat specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    // A tenth of the diffuse colour, alpha included: 0.5 becomes 0.05.
    const GLfloat ambient[4] = {c.x * 0.1f, c.y * 0.1f, c.z * 0.1f, c.w * 0.1f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
}

} // namespace Veltrin
