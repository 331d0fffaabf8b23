/*
 * Holds and stores the input of a bridge generator: two maps kept by value and an image library
 * held by shared pointer. Copies therefore have separate maps but work on the same library, until
 * one of them loads an archive that brings its own.
 */
#include "BridgeGeneratorInput.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "any_serialization/AnySerialization.h"
#include "heat_conduction_2d/MaterialSerialization.h"
#include "image/gl/ImageLibraryOGL.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <stdexcept>

namespace Veltrin
{

namespace
{
// Has to match BOOST_CLASS_VERSION in the header: that number is passed in when saving too, so
// raising it alone would make saving throw as well.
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
    // Only this key counts: an input that holds materials but lacks it still reads as empty.
    return parameters.find("bridge_parameters") == parameters.end();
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
        // Loading replaces the pointer, not the library behind it, so other inputs that shared the
        // old library keep it.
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
