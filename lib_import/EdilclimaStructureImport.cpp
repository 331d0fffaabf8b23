/*
 * Reads the structures of a bridge and their layers from XML into parameter maps, and numbers
 * layers for the generators. One template walks both lists, so a layer that is refused makes its
 * structure and then the whole reading fail. The record passed down the calls carries the picture
 * state: a layer's picture is either registered at once or its path is queued. Queued paths are
 * matched to layers later purely by position, which ties registerLayerPictures to the reading
 * order of importStructures.
 */
#include "EdilclimaStructureImport.h"

#include "EdilclimaXml.h"

#include "StringUtils.h"
#include "image/ImageLibrary.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"
#include "wx_utility/gui/AddImage.h"

#include <tinyxml2.h>

#include <cstring>
#include <system_error>

namespace Veltrin
{

namespace
{

using tinyxml2::XMLElement;

int registerPicture(const EdilClimaImportStruct& record, const std::filesystem::path& picture)
{
    // -1 stands for "no picture", so a missing file or library leaves the layer usable.
    if (picture.empty() || !record.imageLibrary)
        return -1;
    return ci::wx::addImage(wxString::FromUTF8(picture.string()), record.imageLibrary, false, false);
}

const char* layerType(int code)
{
    // Codes other than 2 and 3 do not refuse the layer; they count as "standard".
    switch (code)
    {
    case 2:
        return "pillar";
    case 3:
        return "correction";
    default:
        return "standard";
    }
}

// Reads every `item` child of the parent's `list` in document order; the first
// one refused stops the reading, the records read before it stay.
template <class Reader>
bool readEach(EdilClimaImportStruct& record, const XMLElement* parent, const char* list, const char* item,
              Reader read, std::vector<ci::ParameterMap>& records)
{
    // A missing list is a refusal, but a list without items is accepted and adds no records.
    const XMLElement* listElement = parent ? parent->FirstChildElement(list) : nullptr;
    if (!listElement)
        return false;
    for (const XMLElement* element = listElement->FirstChildElement(item); element;
         element = element->NextSiblingElement(item))
    {
        ci::ParameterMap map;
        if (!read(record, element, map))
            return false;
        records.push_back(std::move(map));
    }
    return true;
}

} // namespace

std::filesystem::path edilclimaPicturePath(const std::filesystem::path& resourceFolder, const char* name)
{
    // The name comes from the exchange file and becomes part of a path, so separators and ".." are
    // turned away; "brick" gives Images/Edilclima/brick.png. The null test must stand before the
    // string searches, which cannot take null.
    if (resourceFolder.empty() || !name || !*name || std::strchr(name, '/') || std::strchr(name, '\\') ||
        std::strstr(name, ".."))
        return {};
    std::filesystem::path picture = resourceFolder / "Images" / "Edilclima" / (std::string(name) + ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error))
        return {};
    return picture;
}

bool importLayer(EdilClimaImportStruct& record, const XMLElement* layerElement, ci::ParameterMap& layer)
{
    const char* material = xml::getElementText(layerElement, "descrizione");
    if (!material)
        return false;
    std::wstring name;
    ci::UTF8ToStdString(material, name);
    layer["material"] = name;
    layer["conductivity"] = xml::getElementDouble(layerElement, "conduttivita");
    layer["vapour_diffusion"] = xml::getElementDouble(layerElement, "resVapore");
    // The program's maps use other scales than the file: a "capTerm" of 0.84 is stored as 840, and
    // a "spessore" of 300 below as 0.3.
    layer["specific_heat"] = xml::getElementDouble(layerElement, "capTerm") * 1000.0;
    layer["volumetric_mass"] = xml::getElementDouble(layerElement, "massaVol");
    layer["thickness"] = xml::getElementDouble(layerElement, "spessore") * 0.001;
    layer["structural"] = xml::getElementBool(layerElement, "strutturale");
    layer["position"] = xml::getElementInt(layerElement, "posizione");
    layer["width"] = xml::getElementDouble(layerElement, "larghezza");
    // Wrapped in std::string so that the map holds a string object and not a character pointer,
    // which a lookup by type would miss.
    layer["type"] = std::string(layerType(xml::getElementInt(layerElement, "tipo")));
    const int family = xml::getElementInt(layerElement, "famiglia");
    // Other codes write no "family" key at all, so readers have to cope with its absence.
    if (family == 5)
        layer["family"] = std::string("plaster");
    else if (family == 7)
        layer["family"] = std::string("insole");
    layer["color"] = ci::math::vec4<float>(1.0f, 1.0f, 1.0f, 1.0f);

    const char* pictureName = xml::getElementText(layerElement, "disegno");
    if (!pictureName)
        return false;
    const std::filesystem::path picture = edilclimaPicturePath(record.resourceFolder, pictureName);
    int textureId = -1;
    // The path is queued even when it is empty. If the second of three layers has no picture,
    // skipping it would give that layer the third one's picture.
    if (record.deferPictures)
        record.pictures.push_back(picture);
    else
        textureId = registerPicture(record, picture);
    layer["texture_scale"] = 0.25;
    layer["texture_id"] = textureId;
    return true;
}

bool importLayers(EdilClimaImportStruct& record, const XMLElement* structureElement,
                  std::vector<ci::ParameterMap>& layers)
{
    return readEach(record, structureElement, "strati", "strato", importLayer, layers);
}

bool importStructure(EdilClimaImportStruct& record, const XMLElement* structureElement,
                     ci::ParameterMap& structure)
{
    const char* type = xml::getElementText(structureElement, "tipo");
    if (!type)
        return false;
    structure["type"] = xml::getElementInt(structureElement, "tipo");
    std::vector<ci::ParameterMap> layers;
    if (!importLayers(record, structureElement, layers))
        return false;
    structure["layers"] = std::move(layers);
    // The key exists only when the element does, which lets importBoundary tell a temperature of 0
    // from none given.
    if (xml::hasElement(structureElement, "tempEsterna"))
        structure["temperature"] = xml::getElementDouble(structureElement, "tempEsterna");
    return true;
}

bool importStructures(EdilClimaImportStruct& record, const XMLElement* bridgeElement,
                      std::vector<ci::ParameterMap>& structures)
{
    return readEach(record, bridgeElement, "strutture", "struttura", importStructure, structures);
}

void registerLayerPictures(const EdilClimaImportStruct& record, std::vector<ci::ParameterMap>& structures)
{
    // Runs on across structures: with 2 and 3 layers, the first takes paths 0 and 1 and the second
    // 2 to 4. The pointer obtained below refers to the stored vector, so the ids are written in
    // place.
    std::size_t next = 0;
    for (ci::ParameterMap& structure : structures)
    {
        std::vector<ci::ParameterMap>* layers = nullptr;
        if (!ci::get_param("layers", structure, layers))
            continue;
        for (ci::ParameterMap& layer : *layers)
        {
            if (next >= record.pictures.size())
                return;
            layer["texture_id"] = registerPicture(record, record.pictures[next++]);
        }
    }
}

bool generateLayers(const std::vector<ci::ParameterMap>& layers, const std::string& key, bool reversed,
                    ci::ParameterMap& output, double& totalThickness)
{
    // Set anew on each call, so the caller gets the sum of these layers alone.
    totalThickness = 0.0;
    ci::ParameterMap numbered;
    const std::size_t n = layers.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        // Numbers start at 1. With three layers, layers[0] becomes number 1, or number 3 when
        // reversed.
        const std::size_t k = reversed ? n - i : i + 1;
        numbered[key + " " + std::to_string(k)] = layers[i];
        // A layer without a thickness stored as double is still numbered but adds nothing to the
        // sum.
        const auto thickness = layers[i].find("thickness");
        if (thickness != layers[i].end())
            if (const double* value = boost::any_cast<double>(&thickness->second))
                totalThickness += *value;
    }
    output[key] = std::move(numbered);
    return true;
}

} // namespace Veltrin
