/*
 * Gives the picture host interface its virtual destructor, defined out of line.
 */
#include "ViewPictureHost.h"

namespace Veltrin
{

ViewPictureHost::~ViewPictureHost() = default;

} // namespace Veltrin
