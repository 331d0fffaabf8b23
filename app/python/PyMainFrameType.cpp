#include "python/PyMainFrameType.h"

#include "python/NativeHandles.h"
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

} // namespace pyext
