#pragma once

// The Python type "Veltrin.MainFrame": the scripting facade of the main
// window. Its object carries a shared pointer to the native facade. The
// methods come with the facade, which lives above this library beside the
// main window: the batch context adds them to the readied type before it
// makes the first object (addMainFrameMethods).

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

// Adds the methods of `table` (ended by a null name) that the type does not
// have yet; the type keeps them across restarts of the interpreter. Needs the
// interpreter lock and a readied type; false with the Python error pending.
bool addMainFrameMethods(PyMethodDef* table);

} // namespace pyext
