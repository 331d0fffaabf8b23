/*
 * Collects materials in two passes over the graph, regions first and then edges, which share the
 * set of materials already seen. The region pass leaves the lookup and the output to
 * getUsedMaterial; the edge pass does both itself, so an edge whose material a region already has
 * adds no row.
 */
#pragma once

// Definition of getUsedMaterials; included by the instantiation units only.

#include "heat_conduction_2d/algorithm_validator/UsedMaterials.h"

#include "heat_conduction_2d/TextureColourSource.h"
#include "image/ImageLibraryTextureColours.h"

#include <memory>
#include <utility>

namespace ci::heat_conduction_2d
{

template <class G>
void getUsedMaterials(const G& graph, std::vector<ParameterMap>& maps, std::set<Material>& used,
                      std::vector<ParameterMap>& plots, std::vector<ParameterMap>& plotDescriptors,
                      const boost::shared_ptr<ci::image::ImageLibrary>& images,
                      Material::FlowDirection defaultFlowDirection, bool mergeCavities)
{
    for (const auto* cycle : graph.getCycles())
    {
        if (cycle->isSubcycle())
            continue;
        // A copy of just the Material part of the cycle, so resetting the mask leaves the graph
        // unchanged.
        Material material = static_cast<const Material&>(*cycle);
        material.m_uiMask = Material::MaskNone;
        getUsedMaterial(material, maps, used, plots, plotDescriptors, images, defaultFlowDirection,
                        mergeCavities);
    }

    const NoTextureColours noTextures;
    // Without an image library the pointer stays empty and noTextures steps in. Both objects must
    // outlive the loop below, because textures only refers to one of them.
    const std::unique_ptr<ci::image::ImageLibraryTextureColours> libraryTextures =
        images ? std::make_unique<ci::image::ImageLibraryTextureColours>(*images) : nullptr;
    const TextureColourSource& textures =
        libraryTextures ? static_cast<const TextureColourSource&>(*libraryTextures) : noTextures;
    for (const auto* arch : graph.getArches())
    {
        if (!arch->hasProperties())
            continue;
        Material material = *arch->material;
        material.m_uiMask = Material::MaskNone;
        if (used.count(material) != 0)
            continue;
        // The row is created first so that the conversion writes straight into it.
        maps.emplace_back();
        material.convertToParameterMap(maps.back(), textures, defaultFlowDirection);
        // Inserted last, because the move empties the copy that the conversion still needs.
        used.insert(std::move(material));
    }
}

} // namespace ci::heat_conduction_2d
