#pragma once

// Conversion between parameter values and Python objects. Every function
// needs the interpreter lock and answers true on success; a failure coming
// from the interpreter leaves its error pending.

#include "python/PyObjectPtr.h"

#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <vector>

namespace Veltrin
{

// To Python: `module` is the module "Veltrin" (values without a Python
// counterpart become its AnyHolder objects); `result` receives a new reference.
bool convert(PyObject* module, const boost::any& value, PyObjectPtr& result);
bool convert(PyObject* module, const ci::ParameterMap& value, PyObjectPtr& result);
bool convert(PyObject* module, const std::vector<boost::any>& value, PyObjectPtr& result);
bool convert(PyObject* module, const ci::DescriptorList& value, PyObjectPtr& result);

// From Python: `object` is read only; the destination changes only on success
// (apart from the empty containers some failures leave).
bool convert(const PyObjectPtr& object, boost::any& value);
bool convert(const PyObjectPtr& object, ci::ParameterMap& value);
bool convert(const PyObjectPtr& object, std::vector<boost::any>& value);
bool convert(const PyObjectPtr& object, ci::DescriptorList& value);
bool convert(const PyObjectPtr& object, std::vector<int>& value);

// Appends to `list` the items `other` holds when the call begins.
void PyList_AppendList(const PyObjectPtr& list, const PyObjectPtr& other);
// Sets every key of `other` into `dict`, replacing existing values.
void PyDict_InsertDict(const PyObjectPtr& dict, const PyObjectPtr& other);

} // namespace Veltrin
