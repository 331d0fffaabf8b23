#pragma once

// The owning handle of one Python object reference. It may be released on any
// thread, with or without the interpreter lock held: releasing takes the lock
// itself. Every other use of the object it holds needs the lock (PythonLock).

#include "python/PythonApi.h"

#include <utility>

namespace Veltrin
{

class PyObjectPtr
{
public:
    PyObjectPtr() = default;
    // Takes over `newRef`, a new reference (may be null).
    explicit PyObjectPtr(PyObject* newRef) : m_object(newRef) {}
    // Adds a reference to `borrowedRef` (may be null).
    static PyObjectPtr borrowed(PyObject* borrowedRef);

    // Copying adds a reference and therefore needs the interpreter lock.
    PyObjectPtr(const PyObjectPtr& other);
    PyObjectPtr(PyObjectPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    PyObjectPtr& operator=(const PyObjectPtr& other);
    PyObjectPtr& operator=(PyObjectPtr&& other) noexcept;
    ~PyObjectPtr() { reset(); }

    PyObject* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Gives the reference to the caller; the handle becomes null.
    PyObject* release() { return std::exchange(m_object, nullptr); }
    // Releases the old reference and takes over `newRef`, a new reference.
    void reset(PyObject* newRef = nullptr);

private:
    PyObject* m_object = nullptr;
};

} // namespace Veltrin
