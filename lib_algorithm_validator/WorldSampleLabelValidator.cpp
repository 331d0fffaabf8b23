#include "WorldSampleLabelValidator.h"

namespace Veltrin
{

WorldSampleLabelValidator::~WorldSampleLabelValidator() = default;

} // namespace Veltrin
