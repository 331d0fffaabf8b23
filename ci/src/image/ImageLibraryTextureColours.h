#pragma once

#include "heat_conduction_2d/TextureColourSource.h"

namespace ci::image
{

class ImageLibrary;

// The mean texture colours of a material, read from an image library: the
// texture, the image the library gives for the id (its fallback image for an
// id outside its range), is reduced to one pixel (the mean of all its pixels).
// A grey texture gives its level on all three channels; an image without
// pixels gives no colour.
class ImageLibraryTextureColours final : public heat_conduction_2d::TextureColourSource
{
public:
    explicit ImageLibraryTextureColours(const ImageLibrary& library) : m_library(library) {}

    bool meanColour(int textureID, ci::math::vec3<float>& rgb) const override;

private:
    const ImageLibrary& m_library;
};

} // namespace ci::image
