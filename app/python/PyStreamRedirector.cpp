#include "python/PyStreamRedirector.h"

#include "python/NativeHandles.h"
#include "python/PyTypeSupport.h"

#include <new>

namespace pyext
{

namespace
{

using Veltrin::ScriptStreamRedirector;

StreamRedirector* asRedirector(PyObject* self)
{
    return reinterpret_cast<StreamRedirector*>(self);
}

PyObject* StreamRedirector_new(PyTypeObject* type, PyObject*, PyObject*)
{
    PyObject* self = type->tp_alloc(type, 0);
    if (self)
        new (&asRedirector(self)->redirector) boost::shared_ptr<ScriptStreamRedirector>();
    return self;
}

void StreamRedirector_dealloc(PyObject* self)
{
    asRedirector(self)->redirector.~shared_ptr();
    Py_TYPE(self)->tp_free(self);
}

int StreamRedirector_init(PyObject* self, PyObject* args, PyObject* kwds)
{
    static const char* keywords[] = {"buffer", nullptr};
    const char* bytes = nullptr;
    Py_ssize_t size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "y#", const_cast<char**>(keywords), &bytes, &size))
        return -1;
    auto redirector = Veltrin::resolveHandle<ScriptStreamRedirector>(bytes, size);
    if (!redirector)
    {
        raiseNotAHandle(Py_TYPE(self));
        return -1;
    }
    asRedirector(self)->redirector = std::move(redirector);
    return 0;
}

PyObject* StreamRedirector_write(PyObject* self, PyObject* args)
{
    PyObject* text = nullptr;
    if (!PyArg_ParseTuple(args, "U", &text))
        return nullptr;
    const auto& redirector = asRedirector(self)->redirector;
    if (!redirector)
    {
        raiseNotInitialised(Py_TYPE(self));
        return nullptr;
    }
    // Lone surrogates become escapes: writing a traceback must not fail on
    // the text it reports.
    const Veltrin::PyObjectPtr encoded(PyUnicode_AsEncodedString(text, "utf-8", "backslashreplace"));
    if (!encoded)
        return nullptr;
    if (redirector->sink)
    {
        try
        {
            redirector->sink(std::string(PyBytes_AS_STRING(encoded.get()),
                                         static_cast<std::size_t>(PyBytes_GET_SIZE(encoded.get()))));
        }
        catch (...)
        {
            return setErrorFromCurrentException();
        }
    }
    Py_RETURN_NONE;
}

PyObject* StreamRedirector_flush(PyObject* self, PyObject*)
{
    if (!asRedirector(self)->redirector)
    {
        raiseNotInitialised(Py_TYPE(self));
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyMethodDef StreamRedirector_methods[] = {
    {"write", StreamRedirector_write, METH_VARARGS, "Redirects messages."},
    {"flush", StreamRedirector_flush, METH_VARARGS, "Flush messages."},
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject makeStreamRedirectorType()
{
    PyTypeObject type =
        makeStaticType("Veltrin.StreamRedirector", sizeof(StreamRedirector), "Stream redirector objects");
    type.tp_new = StreamRedirector_new;
    type.tp_init = StreamRedirector_init;
    type.tp_dealloc = StreamRedirector_dealloc;
    type.tp_methods = StreamRedirector_methods;
    return type;
}

} // namespace

PyTypeObject* streamRedirectorType()
{
    static PyTypeObject type = makeStreamRedirectorType();
    return &type;
}

} // namespace pyext

namespace Veltrin
{

PyObjectPtr makeStreamRedirector(PyObject* module,
                                 const boost::shared_ptr<ScriptStreamRedirector>& redirector)
{
    const NativeHandleLease lease = lendHandle(redirector);
    return PyObjectPtr(PyObject_CallMethod(module, "StreamRedirector", "y#", lease.data(),
                                           static_cast<Py_ssize_t>(lease.size())));
}

} // namespace Veltrin
