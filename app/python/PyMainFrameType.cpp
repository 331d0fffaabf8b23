/*
 * Gives the interpreter a type whose objects share ownership of a native facade. MainFrame_init
 * resolves the token in its bytes argument to that facade, and the pointer stays empty until it
 * succeeds. The type is a single static object built on first use. It must be readied before
 * addMainFrameMethods, which writes method descriptors straight into its dictionary.
 */
#include "python/PyMainFrameType.h"

#include "python/NativeHandles.h"
#include "python/PyObjectPtr.h"
#include "python/PyTypeSupport.h"

#include <new>

namespace pyext
{

namespace
{

MainFrame* asMainFrame(PyObject* self)
{
    return reinterpret_cast<MainFrame*>(self);
}

PyObject* MainFrame_new(PyTypeObject* type, PyObject*, PyObject*)
{
    PyObject* self = type->tp_alloc(type, 0);
    // tp_alloc only hands out zeroed memory. The assignment in MainFrame_init and the destructor
    // call in MainFrame_dealloc both need a constructed pointer.
    if (self)
        new (&asMainFrame(self)->mainFrame) boost::shared_ptr<Veltrin::PyMainFrame>();
    return self;
}

void MainFrame_dealloc(PyObject* self)
{
    asMainFrame(self)->mainFrame.~shared_ptr();
    Py_TYPE(self)->tp_free(self);
}

int MainFrame_init(PyObject* self, PyObject* args, PyObject* kwds)
{
    static const char* keywords[] = {"buffer", nullptr};
    const char* bytes = nullptr;
    Py_ssize_t size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "y#", const_cast<char**>(keywords), &bytes, &size))
        return -1;
    auto mainFrame = Veltrin::resolveHandle<Veltrin::PyMainFrame>(bytes, size);
    if (!mainFrame)
    {
        raiseNotAHandle(Py_TYPE(self));
        return -1;
    }
    asMainFrame(self)->mainFrame = std::move(mainFrame);
    return 0;
}

PyTypeObject makeMainFrameType()
{
    PyTypeObject type = makeStaticType("Veltrin.MainFrame", sizeof(MainFrame), "MainFrame objects");
    type.tp_new = MainFrame_new;
    type.tp_init = MainFrame_init;
    type.tp_dealloc = MainFrame_dealloc;
    return type;
}

} // namespace

PyTypeObject* mainFrameType()
{
    static PyTypeObject type = makeMainFrameType();
    return &type;
}

bool addMainFrameMethods(PyMethodDef* table)
{
    PyTypeObject* type = mainFrameType();
    if (type->tp_dict == nullptr)
    {
        PyErr_SetString(PyExc_RuntimeError, "The type Veltrin.MainFrame is not ready");
        return false;
    }
    bool changed = false;
    for (PyMethodDef* method = table; method->ml_name != nullptr; ++method)
    {
        // A name that is already present is kept, so a second call with the same table adds
        // nothing.
        if (PyDict_GetItemString(type->tp_dict, method->ml_name) != nullptr)
            continue;
        // The descriptor stores the address of the table entry, not a copy, so `table` must live
        // as long as the type.
        Veltrin::PyObjectPtr descriptor(PyDescr_NewMethod(type, method));
        if (!descriptor || PyDict_SetItemString(type->tp_dict, method->ml_name, descriptor.get()) < 0)
            return false;
        changed = true;
    }
    // The type's attribute cache must see the new entries.
    if (changed)
        PyType_Modified(type);
    return true;
}

} // namespace pyext
