#pragma once

// The Python type "Veltrin.MainFrame": the scripting facade of the main
// window. Its object carries a shared pointer to the native facade; the
// methods come with the facade itself.

#include "python/PythonApi.h"

#include <boost/shared_ptr.hpp>

namespace Veltrin
{
class PyMainFrame;
}

namespace pyext
{

struct MainFrame
{
    PyObject_HEAD
        // Empty until the initialiser has run.
        boost::shared_ptr<Veltrin::PyMainFrame>
            mainFrame;
};

PyTypeObject* mainFrameType();

} // namespace pyext
