#include "python/PythonConvert.h"

#include "python/PyAnyHolder.h"
#include "python/PythonLock.h"
#include "python/PythonRecursionGuard.h"

#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace Veltrin
{

namespace
{

// Integers beyond the range of int keep their value as a long, the native
// 64-bit integer of the parameter values.
static_assert(sizeof(long) == 8, "parameter values carry 64-bit integers as long");

bool readPythonInteger(PyObject* object, boost::any& value)
{
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(object, &overflow);
    if (overflow != 0)
    {
        PyErr_SetString(
            PyExc_OverflowError,
            "int does not fit in a parameter value (signed 64 bits); pass it as a float or a str");
        return false;
    }
    if (number == -1 && PyErr_Occurred())
        return false;
    if (number >= INT_MIN && number <= INT_MAX)
        value = static_cast<int>(number);
    else
        value = static_cast<long>(number);
    return true;
}

// The UTF-8 form of a str, up to its first NUL: the native side treats texts
// as C strings. A str with lone surrogates has no UTF-8 form and fails with
// UnicodeEncodeError pending.
bool readPythonUtf8(PyObject* object, std::string& text)
{
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(object, &size);
    if (!data)
        return false;
    const void* nul = std::memchr(data, '\0', static_cast<std::size_t>(size));
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : static_cast<std::size_t>(size);
    text.assign(data, length);
    return true;
}

} // namespace

bool convert(const PyObjectPtr& object, boost::any& value)
{
    const PythonLock lock;
    if (!object)
        return false;
    const PythonRecursionGuard depth(" while converting a Python object to a parameter value");
    if (!depth)
        return false;

    PyObject* const o = object.get();
    if (PyFloat_Check(o))
    {
        value = PyFloat_AS_DOUBLE(o);
        return true;
    }
    if (PyBool_Check(o))
    {
        value = (o == Py_True);
        return true;
    }
    if (PyLong_Check(o))
        return readPythonInteger(o, value);
    if (PyUnicode_Check(o))
    {
        std::string text;
        if (!readPythonUtf8(o, text))
            return false;
        value = std::move(text);
        return true;
    }
    if (isAnyHolder(o))
    {
        // Read from the native object: an uninitialised holder fails with
        // RuntimeError pending.
        boost::any held;
        if (!readAnyHolder(o, held))
            return false;
        value = std::move(held);
        return true;
    }
    // A failing dict or list leaves its empty container behind, so that the
    // caller sees which kind of value the script meant.
    if (PyDict_Check(o))
    {
        value = ci::ParameterMap();
        return convert(object, *boost::any_cast<ci::ParameterMap>(&value));
    }
    if (PyList_Check(o))
    {
        value = std::vector<boost::any>();
        return convert(object, *boost::any_cast<std::vector<boost::any>>(&value));
    }
    return false;
}

bool convert(const PyObjectPtr& object, ci::ParameterMap& map)
{
    const PythonLock lock;
    if (!object || !PyDict_Check(object.get()))
        return false;
    const PythonRecursionGuard depth(" while converting a dict to a parameter map");
    if (!depth)
        return false;

    // A snapshot of the items, each pair kept alive by the list.
    PyObjectPtr items;
    items.reset(PyDict_Items(object.get()));
    if (!items)
        return false;
    ci::ParameterMap converted;
    const Py_ssize_t count = PyList_GET_SIZE(items.get());
    for (Py_ssize_t i = 0; i < count; ++i)
    {
        PyObject* const pair = PyList_GET_ITEM(items.get(), i);
        PyObject* const key = PyTuple_GET_ITEM(pair, 0);
        if (!PyUnicode_Check(key))
        {
            PyErr_Format(PyExc_TypeError, "parameter map keys must be str, not %.200s",
                         Py_TYPE(key)->tp_name);
            return false;
        }
        std::string name;
        if (!readPythonUtf8(key, name))
            return false;
        boost::any value;
        if (!convert(PyObjectPtr::borrowed(PyTuple_GET_ITEM(pair, 1)), value))
            return false;
        // Keys equal after the cut at NUL: the later item wins.
        converted[name] = std::move(value);
    }
    map.swap(converted);
    return true;
}

bool convert(const PyObjectPtr& object, std::vector<boost::any>& values)
{
    const PythonLock lock;
    if (!object || !PyList_Check(object.get()))
        return false;
    const PythonRecursionGuard depth(" while converting a list to a value list");
    if (!depth)
        return false;

    PyObject* const list = object.get();
    std::vector<boost::any> converted;
    converted.reserve(static_cast<std::size_t>(PyList_GET_SIZE(list)));
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list); ++i)
    {
        boost::any value;
        if (!convert(PyObjectPtr::borrowed(PyList_GET_ITEM(list, i)), value))
            return false;
        converted.push_back(std::move(value));
    }
    values.swap(converted);
    return true;
}

bool convert(const PyObjectPtr& object, ci::DescriptorList& descriptors)
{
    const PythonLock lock;
    std::vector<boost::any> values;
    if (!convert(object, values))
        return false;
    ci::DescriptorList converted;
    converted.reserve(values.size());
    for (auto& value : values)
    {
        auto* const map = boost::any_cast<ci::ParameterMap>(&value);
        if (!map)
            return false;
        converted.push_back(std::move(*map));
    }
    descriptors.swap(converted);
    return true;
}

bool convert(const PyObjectPtr& object, std::vector<int>& indices)
{
    const PythonLock lock;
    std::vector<boost::any> values;
    if (!convert(object, values))
        return false;
    std::vector<int> converted;
    converted.reserve(values.size());
    for (const auto& value : values)
    {
        const auto* const index = boost::any_cast<int>(&value);
        if (!index)
            return false;
        converted.push_back(*index);
    }
    indices.swap(converted);
    return true;
}

} // namespace Veltrin
