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
