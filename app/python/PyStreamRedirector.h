#pragma once

// The Python type "Veltrin.StreamRedirector": a file-like object whose
// `write` hands each text to a native sink. Contexts put two of them into
// `sys.stderr` and `sys.stdout`.

#include "python/PyObjectPtr.h"
#include "python/ScriptOutputSink.h"

#include <boost/shared_ptr.hpp>

namespace Veltrin
{

// The native side of one redirector, shared by whoever made it and the
// Python object that carries it.
struct ScriptStreamRedirector
{
    ScriptOutputSink sink;
};

// A new StreamRedirector object of `module` carrying `redirector`; null with
// the Python error pending on failure. Needs the interpreter lock.
PyObjectPtr makeStreamRedirector(PyObject* module,
                                 const boost::shared_ptr<ScriptStreamRedirector>& redirector);

} // namespace Veltrin

namespace pyext
{

struct StreamRedirector
{
    PyObject_HEAD
        // Empty until the initialiser has run.
        boost::shared_ptr<Veltrin::ScriptStreamRedirector>
            redirector;
};

PyTypeObject* streamRedirectorType();

} // namespace pyext
