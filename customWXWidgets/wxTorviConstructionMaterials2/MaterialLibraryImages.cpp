#include "wxTorviConstructionMaterials2/MaterialLibraryImages.h"

#include <map>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;
using ci::image::ImageLibrary;

int imageLibraryOfPage(int page)
{
    switch (page)
    {
    case 0:
        return UserLibraryImages;
    case 2:
        return PhiLibraryImages;
    default:
        return DefaultLibraryImages;
    }
}

ImageLibrary* imageLibraryAt(const MaterialImageLibraries& libraries, int id)
{
    if (id < 0 || std::size_t(id) >= libraries.size())
        return nullptr;
    return libraries[std::size_t(id)].second.get();
}

ImageLibrary::ImagePair imagePairAt(const ImageLibrary& library, int index)
{
    const auto& images = library.getImages();
    if (index < 0 || std::size_t(index) >= images.size())
        return ImageLibrary::ImagePair();
    return images[std::size_t(index)];
}

namespace
{
// Copies the material's texture from its library into `target` and points the
// material at the copy.
void moveTexture(Material& material, const MaterialImageLibraries& libraries, int targetId)
{
    const ImageLibrary* source = imageLibraryAt(libraries, material.m_iTextureLibraryID);
    ImageLibrary* target = imageLibraryAt(libraries, targetId);
    if (!source || !target)
        return;
    const ImageLibrary::ImagePair pair = imagePairAt(*source, material.m_iTextureID);
    material.m_iTextureID = target->addImage(pair.first, pair.second, false);
    material.m_iTextureLibraryID = targetId;
}
} // namespace

void moveTextureToProject(Material& material, const MaterialImageLibraries& libraries)
{
    const int id = material.m_iTextureLibraryID;
    if (id == DefaultLibraryImages || id == UserLibraryImages || id == PhiLibraryImages)
        moveTexture(material, libraries, ProjectImages);
}

void moveTextureToUserLibrary(Material& material, const MaterialImageLibraries& libraries)
{
    if (material.m_iTextureLibraryID == ProjectImages)
        moveTexture(material, libraries, UserLibraryImages);
}

void mergeLoadedImages(const std::vector<Material*>& materials, const ImageLibrary& loaded,
                       ImageLibrary& page, int pageLibraryId)
{
    std::map<int, int> added;
    for (Material* material : materials)
    {
        if (material->m_iTextureID == -1)
            continue;
        auto found = added.find(material->m_iTextureID);
        if (found == added.end())
        {
            const ImageLibrary::ImagePair pair = imagePairAt(loaded, material->m_iTextureID);
            found =
                added.emplace(material->m_iTextureID, page.addImage(pair.first, pair.second, false)).first;
        }
        material->m_iTextureID = found->second;
        material->m_iTextureLibraryID = pageLibraryId;
    }
}

void adoptLoadedImages(const std::vector<Material*>& materials, ImageLibrary& loaded, ImageLibrary& page,
                       int pageLibraryId)
{
    page.swapImages(loaded);
    for (Material* material : materials)
        if (material->m_iTextureLibraryID != -1)
            material->m_iTextureLibraryID = pageLibraryId;

    ImageLibrary compacted(false);
    std::map<int, int> moved;
    for (Material* material : materials)
    {
        if (material->m_iTextureID == -1)
            continue;
        auto found = moved.find(material->m_iTextureID);
        if (found == moved.end())
        {
            const ImageLibrary::ImagePair pair = imagePairAt(page, material->m_iTextureID);
            found = moved.emplace(material->m_iTextureID, compacted.addImage(pair.first, pair.second, false))
                        .first;
        }
        material->m_iTextureID = found->second;
        material->m_iTextureLibraryID = pageLibraryId;
    }
    const auto& images = page.getImages();
    for (std::size_t slot = 0; slot < images.size(); ++slot)
        if (page.isSlotUsed(int(slot)))
            compacted.addImage(images[slot].first, images[slot].second, false);
    page.swapImages(compacted);
}

} // namespace TorviKastelworksWidgets
