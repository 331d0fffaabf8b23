#include "image/ImageLibraryTextureColours.h"

#include "image/ImageLibrary.h"
#include "image/bmp_image.h"

namespace ci::image
{

bool ImageLibraryTextureColours::meanColour(int textureID, ci::math::vec3<float>& rgb) const
{
    // The library answers every id: a free slot with its empty image, an id
    // outside its range with its fallback image.
    const bmp_image& texture = m_library.getImage(textureID);
    const bmp_image::Format format = texture.getFormat();
    if (texture.empty() || texture.getType() != bmp_image::TYPE_UNSIGNED_BYTE ||
        (format != bmp_image::FORMAT_RGB && format != bmp_image::FORMAT_RGBA && format != bmp_image::FORMAT_GREY))
        return false;
    const bmp_image mean(texture, 1, 1);
    if (format == bmp_image::FORMAT_GREY)
    {
        const float level = mean.pixel(0, 0, 0);
        rgb = {level, level, level};
    }
    else
    {
        rgb = {mean.pixel(0, 0, 0), mean.pixel(0, 0, 1), mean.pixel(0, 0, 2)};
    }
    return true;
}

} // namespace ci::image
