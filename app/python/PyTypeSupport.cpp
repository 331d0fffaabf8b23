#include "python/PyTypeSupport.h"

#include <cstring>
#include <exception>
#include <stdexcept>

namespace pyext
{

PyTypeObject makeStaticType(const char* name, Py_ssize_t basicSize, const char* doc)
{
    PyTypeObject type;
    std::memset(static_cast<void*>(&type), 0, sizeof type);
    // What PyVarObject_HEAD_INIT(NULL, 0) gives a static type.
    Py_SET_REFCNT(&type, 1);
    type.tp_name = name;
    type.tp_basicsize = basicSize;
    type.tp_itemsize = 0;
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
    type.tp_doc = doc;
    return type;
}

void raiseNotInitialised(PyTypeObject* type)
{
    PyErr_Format(PyExc_RuntimeError,
                 "this %s object was never initialised; only objects the program makes can be used",
                 type->tp_name);
}

void raiseNotAHandle(PyTypeObject* type)
{
    PyErr_Format(PyExc_ValueError, "the buffer does not name a live native object for %s", type->tp_name);
}

PyObject* setErrorFromCurrentException()
{
    if (PyErr_Occurred())
        return nullptr;
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        // The text may quote a damaged file: ill-formed UTF-8 is replaced, so
        // that the script sees this error and not one about its decoding.
        const char* text = error.what();
        PyObject* message = PyUnicode_DecodeUTF8(text, static_cast<Py_ssize_t>(std::strlen(text)), "replace");
        if (message != nullptr)
        {
            PyErr_SetObject(PyExc_RuntimeError, message);
            Py_DECREF(message);
        }
    }
    catch (...)
    {
        PyErr_SetString(PyExc_RuntimeError, "unknown native error");
    }
    return nullptr;
}

} // namespace pyext
