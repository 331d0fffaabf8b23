#pragma once

// The safe file replacement lives in the engine library, which its STL export
// shares with the project file's save; the application names it as before.

#include "file/ReplacingFile.h"

namespace Veltrin
{
using ci::ReplacingFile;
using ci::ReplacingFileBuffer;
} // namespace Veltrin
