#include "BridgeGeneratorInput.h"

#include "image/gl/ImageLibraryOGL.h"

namespace Veltrin
{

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

} // namespace Veltrin
