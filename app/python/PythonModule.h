#pragma once

// The built-in module "Veltrin": no functions, the types StreamRedirector,
// AnyHolder, Simulator and MainFrame.

#include "python/PythonApi.h"

namespace Veltrin
{

// The module's creation function, in the form the table of built-in
// modules expects; run on the first import of "Veltrin".
PyObject* initContextFunc();

} // namespace Veltrin
