#pragma once

// What the user chose for a generated thermal-bridge detail: the generator's
// parameters, the materials of its layers and the textures they use. Every
// project keeps one so that the detail can be reopened.

#include "heat_conduction_2d/Material.h"
#include "parameter/ParameterMap.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace ci::image
{
class ImageLibraryOGL;
}

namespace Veltrin
{

class BridgeGeneratorInput
{
public:
    using MaterialsMap = std::map<std::string, ci::heat_conduction_2d::Material>;

    // Empty maps and a new, empty image library of its own.
    BridgeGeneratorInput();
    // Copies both maps and shares the image library.
    BridgeGeneratorInput(const BridgeGeneratorInput& other);
    BridgeGeneratorInput& operator=(const BridgeGeneratorInput& other);
    virtual ~BridgeGeneratorInput();

    // Empties both maps; the image library stays.
    void clear();
    // True when no detail is stored ("bridge_parameters" is missing).
    bool empty() const;

    // Gives every layer of the parameters its material under the layer's key
    // (0.3 m thick, the layer's material fields copied in); materials of
    // removed layers stay.
    void syncMaterials();
    // Whether the detail carries what the mould evaluation needs: an input
    // from an Edilclima import, or an external boundary whose air temperature
    // comes from a climatic country rather than the boundary library.
    bool hasMoldFeature() const;

    // The ".brg" parameter file: this input's archive alone. Reading goes into
    // a scratch copy that replaces this input only when the whole file was
    // read; on false the input is unchanged and `error`, when given, says why
    // ("Obsolete software" for a file of a newer program).
    bool loadFromFile(const std::string& path, std::string* error = nullptr);
    // Replaces the file only by a complete new one; false when it could not
    // be written, the previous file then kept as it was.
    bool saveToFile(const std::string& path) const;

    ci::ParameterMap parameters;
    MaterialsMap materialsMap;
    boost::shared_ptr<ci::image::ImageLibraryOGL> imageLibrary;

private:
    friend class boost::serialization::access;
    // Version 2 adds the image library; versions 0 and 1 keep the one held.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::BridgeGeneratorInput, 2)
