#pragma once

// The Python type "Veltrin.AnyHolder": carries a parameter value that has no
// Python counterpart through a script and back unchanged. `GetHold()` answers
// a token naming the held value while the holder lives; `AnyHolder(token)`
// makes a holder with an independent copy of it.

#include "python/NativeHandles.h"
#include "python/PyObjectPtr.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

namespace Veltrin
{

// A new AnyHolder of `module` holding a copy of `value` (nothing when it is
// empty); null with the Python error pending on failure. Needs the lock.
PyObjectPtr makeAnyHolder(PyObject* module, const boost::any& value);

// True when `object` is an AnyHolder or of a subclass of it.
bool isAnyHolder(PyObject* object);

// For an initialised AnyHolder (or subclass) object: copies its value into
// `out` and answers true. The value is read from the native object itself,
// never through `GetHold`, so a subclass cannot change what is read. An
// AnyHolder that was never initialised answers false with RuntimeError
// pending; any other object answers false with nothing pending. `out` is
// unchanged on false. Needs the lock.
bool readAnyHolder(PyObject* object, boost::any& out);

} // namespace Veltrin

namespace pyext
{

struct AnyHolder
{
    PyObject_HEAD
        // Null until the initialiser has run; the value itself may be empty. It
        // is never changed in place, so a token lent for it names one value.
        boost::shared_ptr<const boost::any>
            value;
    // The token `GetHold` answered, withdrawn when the holder gets a new
    // value or dies.
    Veltrin::NativeHandleLease hold;
};

PyTypeObject* anyHolderType();

} // namespace pyext
