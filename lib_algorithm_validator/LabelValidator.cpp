/*
 * Defines the label base class's virtual destructor out of line.
 */
#include "LabelValidator.h"

namespace Veltrin
{

LabelValidator::~LabelValidator() = default;

} // namespace Veltrin
