#include "python/PyObjectPtr.h"

#include "python/PythonLock.h"

namespace Veltrin
{

namespace
{

// Once finalisation has begun the interpreter may no longer be entered: a
// handle that outlives it (a static, an object freed during finalisation)
// keeps its reference instead.
bool interpreterAcceptsReferences()
{
    return Py_IsInitialized() != 0;
}

void addObjectReference(PyObject* object)
{
    if (!object || !interpreterAcceptsReferences())
        return;
    PythonLock lock;
    Py_INCREF(object);
}

void dropObjectReference(PyObject* object)
{
    if (!object || !interpreterAcceptsReferences())
        return;
    PythonLock lock;
    Py_DECREF(object);
}

} // namespace

PyObjectPtr PyObjectPtr::borrowed(PyObject* borrowedRef)
{
    addObjectReference(borrowedRef);
    return PyObjectPtr(borrowedRef);
}

PyObjectPtr::PyObjectPtr(const PyObjectPtr& other) : m_object(other.m_object)
{
    addObjectReference(m_object);
}

PyObjectPtr& PyObjectPtr::operator=(const PyObjectPtr& other)
{
    if (this != &other)
    {
        addObjectReference(other.m_object);
        reset(other.m_object);
    }
    return *this;
}

PyObjectPtr& PyObjectPtr::operator=(PyObjectPtr&& other) noexcept
{
    if (this != &other)
        reset(std::exchange(other.m_object, nullptr));
    return *this;
}

void PyObjectPtr::reset(PyObject* newRef)
{
    // The old object's destructor may run arbitrary Python code that reads
    // this handle: it sees the new object already.
    PyObject* old = std::exchange(m_object, newRef);
    dropObjectReference(old);
}

} // namespace Veltrin
