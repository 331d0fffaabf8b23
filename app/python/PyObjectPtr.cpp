#include "python/PyObjectPtr.h"

#include "python/PythonLock.h"

namespace Veltrin
{

namespace
{

// Once finalisation has begun the interpreter may no longer be entered: a
// handle that outlives it (a static, an object freed during finalisation)
// keeps its reference instead.
bool interpreterUsable()
{
    return Py_IsInitialized() != 0;
}

void addReference(PyObject* object)
{
    if (!object || !interpreterUsable())
        return;
    PythonLock lock;
    Py_INCREF(object);
}

void dropReference(PyObject* object)
{
    if (!object || !interpreterUsable())
        return;
    PythonLock lock;
    Py_DECREF(object);
}

} // namespace

PyObjectPtr PyObjectPtr::borrowed(PyObject* borrowedRef)
{
    addReference(borrowedRef);
    return PyObjectPtr(borrowedRef);
}

PyObjectPtr::PyObjectPtr(const PyObjectPtr& other) : m_object(other.m_object)
{
    addReference(m_object);
}

PyObjectPtr& PyObjectPtr::operator=(const PyObjectPtr& other)
{
    if (this != &other)
    {
        addReference(other.m_object);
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
    dropReference(old);
}

} // namespace Veltrin
