#pragma once

// The method table of the scripts' `Veltrin.MainFrame` type: one thin
// wrapper per method that parses the arguments and calls the facade
// (PyMainFrame). Only wrong arguments raise; every other failure answers
// False.

#include "python/PythonApi.h"

namespace pyext
{

// The 32 methods and the end marker; lives for the whole process.
PyMethodDef* mainFrameMethods();

} // namespace pyext
