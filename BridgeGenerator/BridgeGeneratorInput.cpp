#include "BridgeGeneratorInput.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "BridgeGenerator.h"

#include "file/ReplacingFile.h"
#include "math/vec4.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"

#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "image/gl/ImageLibraryOGL.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <fstream>
#include <ostream>
#include <stdexcept>

namespace Veltrin
{

namespace
{
constexpr unsigned int bridgeGeneratorInputVersion = 2;
}

BridgeGeneratorInput::BridgeGeneratorInput() : imageLibrary(new ci::image::ImageLibraryOGL(false)) {}

BridgeGeneratorInput::BridgeGeneratorInput(const BridgeGeneratorInput& other) = default;

BridgeGeneratorInput& BridgeGeneratorInput::operator=(const BridgeGeneratorInput& other) = default;

BridgeGeneratorInput::~BridgeGeneratorInput() = default;

void BridgeGeneratorInput::clear()
{
    parameters.clear();
    materialsMap.clear();
}

bool BridgeGeneratorInput::empty() const
{
    return parameters.find("bridge_parameters") == parameters.end();
}

void BridgeGeneratorInput::syncMaterials()
{
    const auto visit = [this](boost::any& value, const std::string& key, const ci::ParameterMap& descriptor)
    {
        std::string descriptorName;
        if (!ci::get_param("__descriptor_name__", descriptor, descriptorName) ||
            descriptorName != "__layer__")
            return;
        // A layer's descriptor says it is a map; anything else is left alone.
        const ci::ParameterMap* layer = boost::any_cast<ci::ParameterMap>(&value);
        if (!layer)
            return;
        ci::heat_conduction_2d::Material& material = materialsMap[key];
        material.m_dThickness = 0.3;
        ci::get_param("material", *layer, material.m_strName);
        ci::get_param("conductivity", *layer, material.m_conductivity.x);
        ci::get_param("vapour_diffusion", *layer, material.m_dVapourDiffusion);
        ci::get_param("specific_heat", *layer, material.m_dSpecificThermalCapacity);
        ci::get_param("volumetric_mass", *layer, material.m_dVolumetricMass);
        ci::get_param("color", *layer, material.m_color);
        int textureId = -1;
        if (ci::get_param("texture_id", *layer, textureId) && textureId != -1)
        {
            material.m_iTextureID = textureId;
            material.m_iTextureLibraryID = 0;
            ci::get_param("texture_scale", *layer, material.m_dTextureSize);
        }
    };
    // Only the node type's own list describes the node map's layers: the
    // other node types' lists would walk the same layers again.
    ci::ParameterMap* node = nullptr;
    std::string type;
    if (!ci::get_param("bridge_parameters", parameters, node) ||
        !ci::get_param("__descriptor_name__", *node, type))
        return;
    if (const ci::DescriptorList* descriptors = BridgeGenerator::getNodeDescriptors(type))
        ci::enumerateParameters(*node, *descriptors, visit, false);
}

bool BridgeGeneratorInput::hasMoldFeature() const
{
    std::wstring source;
    if (ci::get_param("source", parameters, source) && source == L"Edilclima")
        return true;
    const ci::ParameterMap* node = nullptr;
    const ci::ParameterMap* external = nullptr;
    if (!ci::get_param("bridge_parameters", parameters, node) ||
        !ci::get_param("external_boundary", *node, external))
        return false;
    const ci::ParameterMap* library = nullptr;
    if (ci::get_param("library_boundary", *external, library) && !library->empty())
        return false;
    int country = -1;
    ci::get_param("air_temperature_climatic_country", *external, country);
    return country != -1;
}

bool BridgeGeneratorInput::loadFromFile(const std::string& path, std::string* error)
{
    const auto fail = [error](const std::string& why)
    {
        if (error)
            *error = why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail("Can't open file");
    // A version 0 or 1 file has no library: the scratch copy shares ours.
    BridgeGeneratorInput scratch(*this);
    try
    {
        ci::serialization::CheckedBinaryIArchive ar(in, 0);
        ar >> boost::serialization::make_nvp("bridge_generator_input", scratch);
    }
    catch (const std::exception& e)
    {
        return fail(e.what());
    }
    if (in.bad() || in.peek() != std::ifstream::traits_type::eof())
        return fail("Unsupported file format");
    *this = scratch;
    return true;
}

bool BridgeGeneratorInput::saveToFile(const std::string& path) const
{
    ci::ReplacingFile target(path, ci::ReplacingFile::Permissions::KeepTarget);
    if (path.empty() || !target.open())
        return false;
    ci::ReplacingFileBuffer buffer(target);
    std::ostream out(&buffer);
    try
    {
        boost::archive::binary_oarchive ar(out, 0);
        ar << boost::serialization::make_nvp("bridge_generator_input", *this);
    }
    catch (const std::exception&)
    {
        return false;
    }
    return out && buffer.flushed() && target.commit();
}

template <class Archive> void BridgeGeneratorInput::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > bridgeGeneratorInputVersion)
        throw std::runtime_error("Obsolete software");
    ar& make_nvp("parameters", parameters);
    ar& make_nvp("materials_map", materialsMap);
    // Versions 0 and 1 have no library: the input keeps the one it has.
    if (version >= 2)
    {
        ar& make_nvp("imageLibrary", imageLibrary);
        // Every input has a library; a stored empty pointer would leave none.
        if (Archive::is_loading::value && !imageLibrary)
            imageLibrary.reset(new ci::image::ImageLibraryOGL(false));
    }
}

template void BridgeGeneratorInput::serialize(boost::archive::binary_oarchive&, unsigned int);
template void BridgeGeneratorInput::serialize(boost::archive::binary_iarchive&, unsigned int);
template void BridgeGeneratorInput::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin
