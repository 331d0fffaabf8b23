#pragma once

// The bracket around the drawing of one filled area: translucency through the
// constant blend colour, the material's texture, and the lit material.

#include "RenderingContext.h"

namespace ci::heat_conduction_2d
{
class Material;
}

namespace Veltrin
{

// An opacity at or above 1 - 2^-52 counts as opaque.
constexpr double opaqueOpacity = 0.9999999999999998;

// Before one area: translucency (only with GL_EXT_blend_color; without it a
// translucent area is drawn opaque) and the texture of the material from the
// project's image library, mapped with texCoords (2 doubles per vertex) under
// the current matrix, which the caller has set to the texture matrix: one
// repeat per "textureSize" with v flipped. textureOn carries the texture state
// from one area to the next; an area without texture switches it off.
void preRenderMaterial(const RenderingObjects& objects, const ci::heat_conduction_2d::Material& material,
                       bool ignoreOpacity, bool& textureOn, bool& translucent, const double* texCoords);
// After one area: undoes the translucency set up by preRenderMaterial.
void postRenderMaterial(const RenderingObjects& objects, bool translucent);
// The lit material of one area, front and back: diffuse the material colour,
// specular (0.3, 0.3, 0.3, 1), ambient the colour x 0.1.
void setupRenderMaterial(const ci::heat_conduction_2d::Material& material);

} // namespace Veltrin
