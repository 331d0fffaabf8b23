#include "python/PythonConvert.h"

#include "python/PyAnyHolder.h"
#include "python/PythonLock.h"
#include "python/PythonRecursionGuard.h"

#include "StringUtils.h"
#include "math/vec2.h"
#include "math/vec3.h"

#include <cstring>
#include <string>

namespace Veltrin
{

namespace
{

// Narrow texts end at their first NUL, as every reader of parameter values
// takes them. A text from a damaged file need not be UTF-8: each ill-formed
// sequence becomes U+FFFD, so that a script shows it instead of stopping.
PyObject* newStrFromUtf8UpToNul(const std::string& text)
{
    const std::size_t length = std::strlen(text.c_str());
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(length), "replace");
}

// Wide texts keep their whole length; a number that is no character (a
// surrogate, which the script could not print, or one beyond U+10FFFF, which
// Python refuses) becomes U+FFFD.
PyObject* newStrFromWide(const std::wstring& text)
{
    const std::wstring scalar = ci::withScalarValuesOnly(text);
    return PyUnicode_FromWideChar(scalar.data(), static_cast<Py_ssize_t>(scalar.size()));
}

template <class Vec> PyObject* newPyFloatList2(const Vec& v)
{
    return Py_BuildValue("[dd]", static_cast<double>(v.x), static_cast<double>(v.y));
}

template <class Vec> PyObject* newPyFloatList3(const Vec& v)
{
    return Py_BuildValue("[ddd]", static_cast<double>(v.x), static_cast<double>(v.y),
                         static_cast<double>(v.z));
}

bool storeConvertedObject(PyObject* object, PyObjectPtr& result)
{
    if (!object)
        return false;
    result.reset(object);
    return true;
}

// The element conversions of one list, each into its position; `convertOne`
// receives an element and the slot for its object.
template <class Items, class ConvertOne>
bool convertItemsToPyList(const Items& items, PyObjectPtr& result, ConvertOne convertOne)
{
    PyObjectPtr list;
    list.reset(PyList_New(static_cast<Py_ssize_t>(items.size())));
    if (!list)
        return false;
    Py_ssize_t index = 0;
    for (const auto& item : items)
    {
        PyObjectPtr element;
        if (!convertOne(item, element))
            return false;
        // PyList_SET_ITEM steals the reference.
        PyList_SET_ITEM(list.get(), index++, element.release());
    }
    result.reset(list.release());
    return true;
}

} // namespace

bool convert(PyObject* module, const boost::any& value, PyObjectPtr& result)
{
    const PythonLock lock;
    const PythonRecursionGuard depth(" while converting a parameter value to Python");
    if (!depth)
        return false;

    if (const auto* v = boost::any_cast<float>(&value))
        return storeConvertedObject(PyFloat_FromDouble(*v), result);
    if (const auto* v = boost::any_cast<double>(&value))
        return storeConvertedObject(PyFloat_FromDouble(*v), result);
    if (const auto* v = boost::any_cast<int>(&value))
        return storeConvertedObject(PyLong_FromLong(*v), result);
    if (const auto* v = boost::any_cast<unsigned long>(&value))
        return storeConvertedObject(PyLong_FromUnsignedLong(*v), result);
    if (const auto* v = boost::any_cast<unsigned int>(&value))
        return storeConvertedObject(PyLong_FromUnsignedLong(*v), result);
    if (const auto* v = boost::any_cast<long>(&value))
        return storeConvertedObject(PyLong_FromLong(*v), result);
    if (const auto* v = boost::any_cast<short>(&value))
        return storeConvertedObject(PyLong_FromLong(*v), result);
    if (const auto* v = boost::any_cast<unsigned short>(&value))
        return storeConvertedObject(PyLong_FromLong(*v), result);
    if (const auto* v = boost::any_cast<char>(&value))
        return storeConvertedObject(PyLong_FromLong(static_cast<signed char>(*v)), result);
    if (const auto* v = boost::any_cast<unsigned char>(&value))
        return storeConvertedObject(PyLong_FromLong(*v), result);
    if (const auto* v = boost::any_cast<long double>(&value))
        return storeConvertedObject(PyFloat_FromDouble(static_cast<double>(*v)), result);
    if (const auto* v = boost::any_cast<bool>(&value))
        return storeConvertedObject(PyBool_FromLong(*v ? 1 : 0), result);
    if (const auto* v = boost::any_cast<std::string>(&value))
        return storeConvertedObject(newStrFromUtf8UpToNul(*v), result);
    if (const auto* v = boost::any_cast<std::wstring>(&value))
        return storeConvertedObject(newStrFromWide(*v), result);
    if (const auto* v = boost::any_cast<ci::ParameterMap>(&value))
        return convert(module, *v, result);
    if (const auto* v = boost::any_cast<std::vector<boost::any>>(&value))
        return convert(module, *v, result);
    if (const auto* v = boost::any_cast<ci::DescriptorList>(&value))
        return convert(module, *v, result);
    if (const auto* v = boost::any_cast<ci::math::vec2<float>>(&value))
        return storeConvertedObject(newPyFloatList2(*v), result);
    if (const auto* v = boost::any_cast<ci::math::vec2<double>>(&value))
        return storeConvertedObject(newPyFloatList2(*v), result);
    if (const auto* v = boost::any_cast<ci::math::vec3<float>>(&value))
        return storeConvertedObject(newPyFloatList3(*v), result);
    if (const auto* v = boost::any_cast<ci::math::vec3<double>>(&value))
        return storeConvertedObject(newPyFloatList3(*v), result);

    PyObjectPtr holder = makeAnyHolder(module, value);
    if (!holder)
        return false;
    result.reset(holder.release());
    return true;
}

bool convert(PyObject* module, const ci::ParameterMap& map, PyObjectPtr& result)
{
    const PythonLock lock;
    const PythonRecursionGuard depth(" while converting a parameter map to Python");
    if (!depth)
        return false;

    PyObjectPtr dict;
    dict.reset(PyDict_New());
    if (!dict)
        return false;
    for (const auto& [key, value] : map)
    {
        PyObjectPtr pyValue;
        if (!convert(module, value, pyValue))
            return false;
        // Keys take the same replacement as values: two damaged keys that
        // differ only in their ill-formed bytes meet under one str, the later
        // one's value kept.
        PyObjectPtr pyKey;
        pyKey.reset(newStrFromUtf8UpToNul(key));
        if (!pyKey || PyDict_SetItem(dict.get(), pyKey.get(), pyValue.get()) != 0)
            return false;
    }
    result.reset(dict.release());
    return true;
}

bool convert(PyObject* module, const std::vector<boost::any>& values, PyObjectPtr& result)
{
    const PythonLock lock;
    const PythonRecursionGuard depth(" while converting a value list to Python");
    if (!depth)
        return false;
    return convertItemsToPyList(values, result,
                                [module](const boost::any& value, PyObjectPtr& element)
                                { return convert(module, value, element); });
}

bool convert(PyObject* module, const ci::DescriptorList& descriptors, PyObjectPtr& result)
{
    const PythonLock lock;
    const PythonRecursionGuard depth(" while converting a descriptor list to Python");
    if (!depth)
        return false;
    return convertItemsToPyList(descriptors, result,
                                [module](const ci::ParameterMap& map, PyObjectPtr& element)
                                { return convert(module, map, element); });
}

void PyList_AppendList(const PyObjectPtr& list, const PyObjectPtr& other)
{
    const PythonLock lock;
    if (!list || !other || !PyList_Check(list.get()) || !PyList_Check(other.get()))
        return;
    // Slice assignment copies `other` first when it is `list` itself, and
    // either appends everything or nothing.
    const Py_ssize_t end = PyList_GET_SIZE(list.get());
    PyList_SetSlice(list.get(), end, end, other.get());
}

void PyDict_InsertDict(const PyObjectPtr& dict, const PyObjectPtr& other)
{
    const PythonLock lock;
    if (!dict || !other || !PyDict_Check(dict.get()) || !PyDict_Check(other.get()))
        return;
    PyDict_Update(dict.get(), other.get());
}

} // namespace Veltrin
