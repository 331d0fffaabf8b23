#pragma once

// The built-in module "Veltrin": no functions, the types StreamRedirector,
// AnyHolder, Simulator and MainFrame, and the exception AnalysisUnavailable.

#include "python/PythonApi.h"

namespace Veltrin
{

// The module's creation function, in the form the table of built-in
// modules expects; run on the first import of "Veltrin".
PyObject* initContextFunc();

// The module's exception class that Simulator.simulate raises when the run's
// analysis cannot be prepared for the project's conditions (a subclass of
// RuntimeError): the name of its attribute.
extern const char* const analysisUnavailableName;

} // namespace Veltrin
