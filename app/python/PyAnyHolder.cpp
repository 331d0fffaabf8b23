#include "python/PyAnyHolder.h"

#include "python/PyTypeSupport.h"

#include <new>

namespace pyext
{

namespace
{

AnyHolder* asHolder(PyObject* self)
{
    return reinterpret_cast<AnyHolder*>(self);
}

PyObject* AnyHolder_new(PyTypeObject* type, PyObject*, PyObject*)
{
    PyObject* self = type->tp_alloc(type, 0);
    if (self)
    {
        new (&asHolder(self)->value) boost::shared_ptr<const boost::any>();
        new (&asHolder(self)->hold) Veltrin::NativeHandleLease();
    }
    return self;
}

void AnyHolder_dealloc(PyObject* self)
{
    asHolder(self)->hold.~NativeHandleLease();
    asHolder(self)->value.~shared_ptr();
    Py_TYPE(self)->tp_free(self);
}

int AnyHolder_init(PyObject* self, PyObject* args, PyObject* kwds)
{
    static const char* keywords[] = {"buffer", nullptr};
    const char* bytes = nullptr;
    Py_ssize_t size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "y#", const_cast<char**>(keywords), &bytes, &size))
        return -1;
    const auto source = Veltrin::resolveHandle<const boost::any>(bytes, size);
    if (!source)
    {
        raiseNotAHandle(Py_TYPE(self));
        return -1;
    }
    try
    {
        auto copy = boost::shared_ptr<const boost::any>(new boost::any(*source));
        AnyHolder* holder = asHolder(self);
        holder->hold = Veltrin::NativeHandleLease();
        holder->value = std::move(copy);
    }
    catch (...)
    {
        setErrorFromCurrentException();
        return -1;
    }
    return 0;
}

PyObject* AnyHolder_GetHold(PyObject* self, PyObject*)
{
    AnyHolder* holder = asHolder(self);
    if (!holder->value)
    {
        raiseNotInitialised(Py_TYPE(self));
        return nullptr;
    }
    try
    {
        if (!holder->hold)
            holder->hold = Veltrin::lendHandle(holder->value);
    }
    catch (...)
    {
        return setErrorFromCurrentException();
    }
    return PyBytes_FromStringAndSize(holder->hold.data(), static_cast<Py_ssize_t>(holder->hold.size()));
}

PyMethodDef AnyHolder_methods[] = {
    {"GetHold", AnyHolder_GetHold, METH_VARARGS, "Gets the hold memory."},
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject makeAnyHolderType()
{
    PyTypeObject type = makeStaticType("Veltrin.AnyHolder", sizeof(AnyHolder), "AnyHolder objects");
    type.tp_new = AnyHolder_new;
    type.tp_init = AnyHolder_init;
    type.tp_dealloc = AnyHolder_dealloc;
    type.tp_methods = AnyHolder_methods;
    return type;
}

} // namespace

PyTypeObject* anyHolderType()
{
    static PyTypeObject type = makeAnyHolderType();
    return &type;
}

} // namespace pyext

namespace Veltrin
{

PyObjectPtr makeAnyHolder(PyObject* module, const boost::any& value)
{
    NativeHandleLease lease;
    try
    {
        lease = lendHandle(boost::shared_ptr<const boost::any>(new boost::any(value)));
    }
    catch (...)
    {
        pyext::setErrorFromCurrentException();
        return PyObjectPtr();
    }
    return PyObjectPtr(
        PyObject_CallMethod(module, "AnyHolder", "y#", lease.data(), static_cast<Py_ssize_t>(lease.size())));
}

bool isAnyHolder(PyObject* object)
{
    return object && PyObject_TypeCheck(object, pyext::anyHolderType());
}

bool readAnyHolder(PyObject* object, boost::any& out)
{
    if (!isAnyHolder(object))
        return false;
    const auto& value = reinterpret_cast<pyext::AnyHolder*>(object)->value;
    if (!value)
    {
        pyext::raiseNotInitialised(Py_TYPE(object));
        return false;
    }
    try
    {
        out = *value;
    }
    catch (...)
    {
        pyext::setErrorFromCurrentException();
        return false;
    }
    return true;
}

} // namespace Veltrin
