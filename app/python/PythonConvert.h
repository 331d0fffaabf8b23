#pragma once

// Conversions between parameter values and Python objects, for the data that
// scripts exchange with the application: single values, parameter maps,
// descriptor lists, value lists and index lists.
//
// Interpreter lock: every function here takes the interpreter lock itself
// (PythonLock) for its whole duration. The lock is re-entrant on one thread,
// so callers that already hold it (a native method called from a script, a
// task running its scripts) call in unchanged, and a native caller on any
// other thread needs no lock of its own. Using a result object afterwards
// needs the lock, as every use of a PyObjectPtr does. The interpreter must be
// running.
//
// Results: every convert returns true on success. A failure the interpreter
// reports (an object that cannot be made, a key that is not a str, a str that
// cannot be encoded, an integer beyond 64 bits, an AnyHolder that was never
// initialised, nesting deeper than the recursion limit) leaves its
// Python error pending for the caller to print or clear. An object that simply
// has no native counterpart (None, a tuple, bytes, ...) fails with no error
// pending.
//
// To Python: int, long, short, char, their unsigned forms, float, double and
// long double become int and float (long long and signed char do not: they
// travel as AnyHolder); bool becomes bool; std::string and std::wstring
// become str, never failing: each ill-formed UTF-8 sequence of a narrow text
// (keys included) and each wide character that is no Unicode scalar value
// becomes U+FFFD; maps, value lists and descriptor lists become dict and
// list; vec2/vec3 become lists of floats; any other value, and an empty one,
// travels as a Veltrin.AnyHolder holding a copy. The result is stored into
// `result` only on success (releasing what it held); on failure it is left as
// it was.
//
// From Python: float -> double, bool -> bool, int -> int, or long when it is
// outside the range of int but fits 64 bits (beyond that: OverflowError),
// str -> UTF-8 std::string cut at the first NUL, AnyHolder -> a copy of its
// value, dict -> parameter map, list -> value list. Subclasses are accepted.
// Input objects are never changed.

#include "python/PyObjectPtr.h"

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <vector>

namespace Veltrin
{

// Native to Python. `module` is the "Veltrin" module, through which values
// without a Python counterpart become AnyHolder objects.
bool convert(PyObject* module, const boost::any& value, PyObjectPtr& result);
bool convert(PyObject* module, const ci::ParameterMap& map, PyObjectPtr& result);
bool convert(PyObject* module, const std::vector<boost::any>& values, PyObjectPtr& result);
bool convert(PyObject* module, const ci::DescriptorList& descriptors, PyObjectPtr& result);

// Python to native.
//
// Into a boost::any the destination is replaced on success. An unsupported
// object, an integer beyond 64 bits or a text that cannot be encoded leaves it
// unchanged; a dict or list that fails inside leaves an empty parameter map or
// empty value list in it.
bool convert(const PyObjectPtr& object, boost::any& value);

// Into a container the result is built aside and replaces the destination's
// whole content only on success (never merged); on failure the destination
// keeps what it held.
bool convert(const PyObjectPtr& object, ci::ParameterMap& map);
bool convert(const PyObjectPtr& object, std::vector<boost::any>& values);
// A list whose every element is a dict.
bool convert(const PyObjectPtr& object, ci::DescriptorList& descriptors);
// A list whose every element is an int within the range of int (not a bool,
// not a float).
bool convert(const PyObjectPtr& object, std::vector<int>& indices);

// Appends to `list` the items that `other` holds when the call begins (so a
// list may be appended to itself). Nothing happens unless both are lists; a
// failure of the interpreter leaves `list` as it was with the error pending.
void PyList_AppendList(const PyObjectPtr& list, const PyObjectPtr& other);

// Sets every key of `other` into `dict`, replacing the value of a key that is
// already there. Nothing happens unless both are dicts; a failure of the
// interpreter leaves its error pending.
void PyDict_InsertDict(const PyObjectPtr& dict, const PyObjectPtr& other);

} // namespace Veltrin
