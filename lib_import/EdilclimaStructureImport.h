#pragma once

// The structures and layers of an Edilclima exchange file ("ponteTermico"),
// read into parameter maps that the bridge generation turns into layer sets.

#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

namespace ci::image
{
class ImageLibrary;
}

namespace Veltrin
{

// What the readers need besides the XML.
struct EdilClimaImportStruct
{
    // Where the hatch pictures of the layers are registered.
    boost::shared_ptr<ci::image::ImageLibrary> imageLibrary;
    // The program's resource folder as set at start-up; the pictures are read
    // from its "Images/Edilclima". Empty: no pictures.
    std::filesystem::path resourceFolder;
    // When set, layers get "texture_id" -1 and their picture files (one entry
    // per layer read, empty when it has none) are collected in `pictures`, to
    // be registered by `registerLayerPictures` once the whole file is accepted.
    bool deferPictures = false;
    std::vector<std::filesystem::path> pictures;
};

// The picture file of a "disegno" name; empty for a name that is empty,
// absolute, holds a path separator or "..", and for anything but a regular
// file, so that the name never leads out of the pictures folder.
std::filesystem::path edilclimaPicturePath(const std::filesystem::path& resourceFolder, const char* name);

bool importLayer(EdilClimaImportStruct& record, const tinyxml2::XMLElement* layerElement,
                 ci::ParameterMap& layer);
bool importLayers(EdilClimaImportStruct& record, const tinyxml2::XMLElement* structureElement,
                  std::vector<ci::ParameterMap>& layers);
bool importStructure(EdilClimaImportStruct& record, const tinyxml2::XMLElement* structureElement,
                     ci::ParameterMap& structure);
bool importStructures(EdilClimaImportStruct& record, const tinyxml2::XMLElement* bridgeElement,
                      std::vector<ci::ParameterMap>& structures);

// Registers the pictures collected with `deferPictures` and writes their ids
// into the layers of `structures`, which must be the records read with them.
void registerLayerPictures(const EdilClimaImportStruct& record, std::vector<ci::ParameterMap>& structures);

// Stores the layers under `key` as "<key> <k>", k counting from 1 in file
// order, or from the last layer with `reversed`, and sums their thicknesses.
bool generateLayers(const std::vector<ci::ParameterMap>& layers, const std::string& key, bool reversed,
                    ci::ParameterMap& output, double& totalThickness);

} // namespace Veltrin
