#pragma once

// Small images, image libraries and materials built in code for the
// materials browser tests.

#include "heat_conduction_2d/Material.h"
#include "image/ImageLibrary.h"
#include "wxTorviConstructionMaterials2/MaterialLibraryImages.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace materials_test
{

using Material = ci::heat_conduction_2d::Material;
using ci::image::ImageLibrary;

// A one-pixel grey image named `name`.
inline ImageLibrary::ImagePair image(const std::string& name, unsigned char grey = 100)
{
    ci::image::bmp_image picture;
    picture.set(ci::image::bmp_image::FORMAT_GREY, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 1, 1, &grey);
    return {picture, ci::image::ImageID(0, 1, name)};
}

inline int add(ImageLibrary& library, const std::string& name)
{
    const auto pair = image(name);
    return library.addImage(pair.first, pair.second, false);
}

// The names of the images in the slots, "-" for a free slot.
inline std::vector<std::string> slotNames(const ImageLibrary& library)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < library.getImages().size(); ++i)
        names.push_back(library.isSlotUsed(int(i)) ? library.getImages()[i].second.getName() : "-");
    return names;
}

inline Material textured(const std::wstring& name, int library, int texture)
{
    Material m;
    m.m_strName = name;
    m.m_iTextureLibraryID = library;
    m.m_iTextureID = texture;
    return m;
}

// The four libraries the owner hands over: project, default (locked), user, PHI.
inline TorviKastelworksWidgets::MaterialImageLibraries fourLibraries()
{
    return {{"Project images", boost::make_shared<ImageLibrary>(false)},
            {"Default material library images", boost::make_shared<ImageLibrary>(true)},
            {"User material library images", boost::make_shared<ImageLibrary>(false)},
            {"PHI library images", boost::make_shared<ImageLibrary>(false)}};
}

// The image name a material's texture shows.
inline std::string textureName(const Material& m,
                               const TorviKastelworksWidgets::MaterialImageLibraries& libraries)
{
    const ImageLibrary* library = TorviKastelworksWidgets::imageLibraryAt(libraries, m.m_iTextureLibraryID);
    if (!library)
        return "";
    return TorviKastelworksWidgets::imagePairAt(*library, m.m_iTextureID).second.getName();
}

} // namespace materials_test
