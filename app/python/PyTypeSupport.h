#pragma once

// Small helpers shared by the module's Python types.

#include "python/PythonApi.h"

namespace pyext
{

// A static type object with the given name, instance size and documentation
// and the default flags plus Py_TPFLAGS_BASETYPE; every other slot empty, for
// the caller to fill before the module readies it.
PyTypeObject makeStaticType(const char* name, Py_ssize_t basicSize, const char* doc);

// Raises RuntimeError for a method called on an object of `type` that was
// made without its initialiser (for instance through `T.__new__(T)`).
void raiseNotInitialised(PyTypeObject* type);

// Raises ValueError for a buffer that names no live native object of `type`.
void raiseNotAHandle(PyTypeObject* type);

// In a catch block at the border between native code and the interpreter:
// turns the exception being handled into a Python RuntimeError with its
// text, unless a Python error is already pending. Returns null for the
// caller to return.
PyObject* setErrorFromCurrentException();

} // namespace pyext
