#pragma once

// Parsing an entry point's positional arguments into a tuple of values, for
// the module's method wrappers.

#include "python/PythonApi.h"

#include <tuple>

namespace pyext
{

// The value of an "O!" argument: `type` is what the parser checks the object
// against (a TypeError names it when the check fails), `object` the borrowed
// reference it hands out.
struct TypedObjectArgument
{
    PyTypeObject* type = nullptr;
    PyObject* object = nullptr;
};

namespace detail
{

// What PyArg_ParseTuple takes for one value: its address, or for "O!" the
// type object followed by the address of the reference.
template <class Value> std::tuple<Value*> parserTargets(Value& value)
{
    return std::tuple<Value*>(&value);
}

inline std::tuple<PyTypeObject*, PyObject**> parserTargets(TypedObjectArgument& value)
{
    return std::tuple<PyTypeObject*, PyObject**>(value.type, &value.object);
}

} // namespace detail

// Parses `args` by `format` into `values`, which hold the defaults of
// optional arguments on entry; false with the parser's TypeError set.
template <class... Values>
bool parseArguments(PyObject* args, const char* format, std::tuple<Values...>& values)
{
    auto targets = std::apply([](auto&... v) { return std::tuple_cat(detail::parserTargets(v)...); }, values);
    return std::apply([&](auto... target) { return PyArg_ParseTuple(args, format, target...) != 0; },
                      targets);
}

} // namespace pyext
