#include "BridgeGeneratorOutput.h"

#include "heat_conduction_2d/SectionElement.h"
#include "image/gl/ImageLibraryOGL.h"

namespace Veltrin
{

BridgeGeneratorOutput::BridgeGeneratorOutput() = default;
BridgeGeneratorOutput::BridgeGeneratorOutput(const BridgeGeneratorOutput&) = default;
BridgeGeneratorOutput& BridgeGeneratorOutput::operator=(const BridgeGeneratorOutput&) = default;
BridgeGeneratorOutput::~BridgeGeneratorOutput() = default;

void BridgeGeneratorOutput::clear()
{
    lines.clear();
    areaMaterials.clear();
    boundaryPoints.clear();
    labels.clear();
    dimensionLabels.clear();
    sectionElements.clear();
    boundaries.clear();
    flowDirectionHint = -1;
    cavitiesDefaultFlowDirection = -1;
    gravityDirection = -1;
    warnings.clear();
    minimumLengths.clear();
    inputError.clear();
    areaOutlines.clear();
}

} // namespace Veltrin
